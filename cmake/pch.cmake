# Precompiled headers. The layers, tools and test programs include much the same standard headers,
# and the test programs gtest on top; most of a file's compile time at -O0 goes to reading them.
# They are compiled once per configuration, each set by a small target of its own that every other
# target reuses (REUSE_FROM):
#   qxv_pch_lib   the standard headers, for the layers, tools, benchmarks and live-test programs;
#   qxv_pch_test  the same and gtest, for the test programs, which compile at -O0.
# Both with clang only (the sanitizer build), see below.
# Only standard and outside headers go in. A project header would rebuild every file whenever it
# changed, and the precompiled header is included ahead of every file of its users, so what it
# declares must not clash with anything: no POSIX or X11 headers and their global names and macros.
#
# A precompiled header is taken only by a file compiled with the flags it was made with (the
# optimisation level, the sanitizers, debug information, the threads flag, macros the headers
# test): gcc warns (-Winvalid-pch) and reads the headers again, clang stops with an error. So the
# test programs have a header of their own (made at -O0), the fuzz targets have none (their
# coverage flags differ from the libraries'), and every target that makes or takes one is compiled
# with -pthread, which GStreamer's flags would otherwise bring to some layers and not to others.
#
# With gcc no target takes one. Its libstdc++ (12 here) turns off the optimiser's false
# -Warray-bounds and -Wstringop-overflow warnings on std::string's copies with "#pragma GCC
# diagnostic" in <bits/char_traits.h>, and gcc 12 does not keep diagnostic pragmas in a precompiled
# header: layers compiled at -O2 through one warn on string concatenations that are sound. For the
# -O0 test programs gcc's header (118 MB) cost as much time in reading it as it saved in parsing.
# A file missing an include of its own is found only by a build with QXV_UNITY=OFF: in a batch it
# reads the headers the files before it included.
#
# With ccache (see the launcher below) the precompiled header is hashed as an include of every
# file: ccache needs -fpch-preprocess with gcc, clang's header made without a timestamp, and the
# sloppiness that lets it cache files that use a precompiled header.
option(QXV_PCH "Precompile the common standard headers (and gtest for the test programs)" ON)

set(QXV_PCH_STD
  <algorithm> <array> <atomic> <chrono> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <deque>
  <filesystem> <functional> <map> <memory> <mutex> <optional> <set> <span> <string>
  <string_view> <thread> <unordered_map> <utility> <vector>)
set(QXV_PCH_TEST ${QXV_PCH_STD} <fstream> <sstream> <gtest/gtest.h>)

# Flags of the targets that make or take a precompiled header.
set(QXV_PCH_OPTIONS -pthread)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND QXV_PCH_OPTIONS -fpch-preprocess)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND QXV_PCH_OPTIONS "SHELL:-Xclang -fno-pch-timestamp")
endif()

# Called before the targets are made: the launcher gets ccache's settings.
macro(qxv_pch_flags)
  if(QXV_PCH)
    if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
      set(CMAKE_CXX_COMPILER_LAUNCHER env
          CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
          ${CMAKE_CXX_COMPILER_LAUNCHER})
    endif()
  endif()
endmacro()

# A target that makes one precompiled header from an empty file, with the flags of its users.
function(qxv_pch_donor name)
  cmake_parse_arguments(D "" "" "HEADERS;LIBS;OPTIONS" ${ARGN})
  set(src ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "// Compiles the precompiled header that other targets reuse.\n")
  add_library(${name} OBJECT ${src})
  target_link_libraries(${name} PRIVATE ${D_LIBS})
  target_compile_options(${name} PRIVATE ${D_OPTIONS} ${QXV_PCH_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${D_HEADERS})
endfunction()

# Every C++ target made so far (in this folder and in tools/) takes its precompiled header: the
# test programs (test_*, compiled at -O0, except the live tests) the test one, the fuzz targets
# none, every other library and program the library one.
function(qxv_apply_pch)
  if(NOT QXV_PCH)
    return()
  endif()
  set(lib_donor "")
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    qxv_pch_donor(qxv_pch_lib HEADERS ${QXV_PCH_STD})
    set(lib_donor qxv_pch_lib)
  endif()
  set(test_donor "")
  if(TARGET qxv_testsupport AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    qxv_pch_donor(qxv_pch_test HEADERS ${QXV_PCH_TEST} LIBS GTest::gtest OPTIONS -O0)
    set(test_donor qxv_pch_test)
  endif()
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  if(EXISTS ${CMAKE_SOURCE_DIR}/tools)
    get_property(tools DIRECTORY ${CMAKE_SOURCE_DIR}/tools PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND targets ${tools})
  endif()
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR t MATCHES "^fuzz_")
      continue()
    endif()
    if(t MATCHES "^test_" AND NOT t STREQUAL "test_live")
      if(NOT test_donor)
        continue()
      endif()
      target_precompile_headers(${t} REUSE_FROM ${test_donor})
    elseif(lib_donor)
      target_precompile_headers(${t} REUSE_FROM ${lib_donor})
    else()
      continue()
    endif()
    target_compile_options(${t} PRIVATE ${QXV_PCH_OPTIONS})
  endforeach()
endfunction()

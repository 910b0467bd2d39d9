# qxv_layer(NAME DEPS ...): the static library qxv_NAME from src/NAME/**/*.cpp. The layers below it
# (qxv_*) are linked PRIVATE: what a layer includes is its own business, and scripts/check-layers
# keeps the includes going down. Outside libraries are linked PUBLIC, as the tests and tools that
# use them directly reach them through the layer that wraps them.
# A layer whose folder holds no sources becomes an interface library.
#
# A layer compiles up to 8 of its files in one compiler run (a unity build): most of a file's
# compile time goes to reading the same standard, platform and outside headers, so a layer costs
# about half the CPU time it did one file at a time. What it costs: an edit recompiles its whole
# batch, and the files of a batch share one translation unit: the names in a file's anonymous
# namespace meet the other files' (give a file's helper a name of its own; a helper that two files
# need goes once in the layer's header), and a macro or `using namespace` in a .cpp reaches the
# files after it. A developer editing one file often may turn it off with
# -DQXV_UNITY=OFF (the same build also shows a file that misses an include of its own).
option(QXV_UNITY "Compile the layers' sources in batches (unity build)" ON)
set(QXV_UNITY_BATCH 8 CACHE STRING "Source files of a layer per compiler run when QXV_UNITY is on")
add_library(qxv_all INTERFACE)

function(qxv_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  set(layers ${L_DEPS})
  set(outside ${L_DEPS})
  list(FILTER layers INCLUDE REGEX "^qxv_")
  list(FILTER outside EXCLUDE REGEX "^qxv_")
  if(srcs)
    add_library(qxv_${name} STATIC ${srcs})
    target_include_directories(qxv_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(qxv_${name} PRIVATE ${layers} PUBLIC ${outside})
    set_target_properties(qxv_${name} PROPERTIES UNITY_BUILD ${QXV_UNITY}
                          UNITY_BUILD_BATCH_SIZE ${QXV_UNITY_BATCH})
  else()
    add_library(qxv_${name} INTERFACE)
    target_include_directories(qxv_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(qxv_${name} INTERFACE ${L_DEPS})
  endif()
  target_link_libraries(qxv_all INTERFACE qxv_${name})
endfunction()

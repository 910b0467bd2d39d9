# The batched build's rule for names, as a test: every target compiled in batches (a unity build,
# cmake/layers.cmake) lists its batched sources in batch_files.txt, and tools/check_names fails when
# two files of one target keep the same name to themselves (an anonymous namespace's helper, a
# static function, a namespace-scope constant, an unscoped enum's value, a macro). Which files meet
# in a batch changes with the batch size and as files come and go, so every pair of a target counts.
# With QXV_UNITY=OFF nothing is batched, and the list is empty.
function(qxv_batch_lists out_var)
  set(lines "")
  foreach(dir ${ARGN})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(batched ${target} UNITY_BUILD)
      get_target_property(type ${target} TYPE)
      if(NOT batched OR type STREQUAL "INTERFACE_LIBRARY")
        continue()
      endif()
      get_target_property(srcs ${target} SOURCES)
      get_target_property(src_dir ${target} SOURCE_DIR)
      foreach(src ${srcs})
        if(NOT src MATCHES "\\.cpp$")
          continue()
        endif()
        get_filename_component(path ${src} ABSOLUTE BASE_DIR ${src_dir})
        get_source_file_property(alone ${path} DIRECTORY ${dir} SKIP_UNITY_BUILD_INCLUSION)
        if(alone)
          continue()
        endif()
        string(APPEND lines "${target}\t${path}\n")
      endforeach()
    endforeach()
  endforeach()
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

if(TARGET check_names AND QXV_TESTS)
  qxv_batch_lists(batch_lines ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tools)
  file(WRITE ${CMAKE_BINARY_DIR}/batch_files.txt "${batch_lines}")
  add_test(NAME batch_names_check COMMAND check_names ${CMAKE_BINARY_DIR}/batch_files.txt)
endif()

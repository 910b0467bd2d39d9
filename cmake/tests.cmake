find_package(GTest REQUIRED)
include(GoogleTest)

# The library every test program and the benchmarks link: tests/support/*.cpp, the pieces that test
# fixtures share (temporary folders, the generated program folders, the program-folder helpers:
# pictures, frame packs, the learner's database, message boxes, the gesture kit on the synthetic
# input and virtual clock), with the program's layers, gtest and the tool library (tools/lib, the
# content writers). A test folder's own fixture header builds on these; a new test is a table of
# cases over such a fixture.
file(GLOB support_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(qxv_testsupport STATIC ${support_srcs})
target_include_directories(qxv_testsupport PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
# The media tests make clips and look at GStreamer's registry themselves.
target_link_libraries(qxv_testsupport PUBLIC qxv_all GTest::gtest PkgConfig::GST)
# Compiled as one file (a unity build, see the test programs below): its files read the same headers.
set_target_properties(qxv_testsupport PROPERTIES UNITY_BUILD ${QXV_UNITY} UNITY_BUILD_BATCH_SIZE ${QXV_UNITY_BATCH})
if(TARGET qxv_toollib)
  target_link_libraries(qxv_testsupport PUBLIC qxv_toollib)
endif()
target_compile_definitions(qxv_testsupport PUBLIC QXV_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")

# The layer rule over the source tree, and the check itself over small trees of its own.
add_test(NAME layer_check COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers ${CMAKE_SOURCE_DIR})
add_test(NAME layer_check_finds_breaks
  COMMAND ${CMAKE_SOURCE_DIR}/tests/layers/check_layers_test.sh ${CMAKE_SOURCE_DIR}/scripts/check-layers)

# One test program per folder under tests/ that holds C++ sources (not support, fuzz, bench, data).
file(GLOB test_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
foreach(dir ${test_dirs})
  get_filename_component(layer ${dir} NAME)
  if(NOT IS_DIRECTORY ${dir} OR layer MATCHES "^(support|fuzz|bench|data|live)$")
    continue()
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    continue()
  endif()
  add_executable(test_${layer} ${srcs})
  target_link_libraries(test_${layer} PRIVATE qxv_testsupport GTest::gtest_main GTest::gmock)
  # Tests are compiled without optimisation: they are most of the build's compile time, and what
  # they time is the program's libraries, which keep the configuration's flags.
  target_compile_options(test_${layer} PRIVATE -O0)
  # And up to QXV_UNITY_BATCH (8) files of a folder to one compiler run (a unity build, as the
  # layers; QXV_UNITY=OFF compiles every file alone): most of a test file's
  # compile time went to reading gtest and the program's headers, which the files of a folder
  # share, so this compiles the test programs in about a third of the time. Batches of 6 or 12 or
  # a whole folder cost about the same in all; 8 keeps an edit of one test file to recompiling 8.
  # Files of a batch share one scope: a test file keeps its helpers and tests in a namespace named
  # after the file (my_case_test.cpp: namespace my_case_test), not at file scope (an anonymous
  # namespace there is one for the whole batch), and a macro it defines reaches the files after it.
  set_target_properties(test_${layer} PROPERTIES UNITY_BUILD ${QXV_UNITY} UNITY_BUILD_BATCH_SIZE ${QXV_UNITY_BATCH})
  # The tools tests that read a whole generated folder (with its lesson clips) share one: they run
  # as one test process, which makes the folder once, instead of once in each of them.
  set(exclude "")
  if(layer STREQUAL "tools")
    set(folder_tests "DataFolder.*:MakeData.SameBytesOnEveryRunAndThreadCount")
    # Opening every question's pack through the drive tool is most of the tools' sanitizer time
    # (a minute alone, three and a half on a machine three times over-busy): a process of its own
    # with the longer limit, started early, instead of the limit of a shard of fifteen tests.
    set(every_pack "DriveRun.EveryPackOpensWithTheFramesOfItsQuestion")
    set(exclude "${folder_tests}:${every_pack}")
    add_test(NAME tools.GeneratedFolder COMMAND test_tools --gtest_filter=${folder_tests})
    # The longest test of the suite: started first, so that it does not run alone at the end.
    set_tests_properties(tools.GeneratedFolder PROPERTIES TIMEOUT 600 COST 1000)
    add_test(NAME tools.EveryPack COMMAND test_tools --gtest_filter=${every_pack})
  endif()
  # The shell's runs in forked children (a killed run, a full disk, a read-only folder, two starts
  # at once, a page whose file stops growing) get a process of their own where tests share
  # processes. A child keeps only the thread that forked: a lock that a thread left by an earlier
  # test of the same process (a clip's streaming threads) held at that moment stays held in the
  # child for good, and the parent waits for the child's report until the test's limit (the
  # killed-run test did, once, in a shard that had played a clip before it).
  if(layer STREQUAL "shell" AND QXV_TEST_SHARDS)
    set(child_runs "KilledRun.*:LimitedRun.*:KilledProgram.*:TwinStart.*:ReportText.ALargePageThatStopsReachingItsFileFailsItsClose")
    set(exclude "${child_runs}")
    add_test(NAME shell.ChildRuns COMMAND test_shell --gtest_filter=${child_runs})
  endif()
  # The question walks (a gtest test for each scripted question) run ten to a process, grouped by
  # the question's number: a process starts and draws the picture menu's pictures once for ten
  # walks, which was a third of a walk's time under the sanitizers.
  if(layer STREQUAL "questions")
    file(GLOB question_tables CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/questions/bank*/CTM*.cpp)
    set(walk_groups "")
    foreach(table ${question_tables})
      get_filename_component(name ${table} NAME_WE)
      string(REGEX REPLACE "^CTM([0-9]+)[0-9]$" "\\1" group ${name})
      list(APPEND walk_groups ${group})
    endforeach()
    list(REMOVE_DUPLICATES walk_groups)
    set(exclude "Bank1/WalkTest.*")
    foreach(group ${walk_groups})
      add_test(NAME questions.Walk.Q${group}x
        COMMAND test_questions --gtest_filter=Bank1/WalkTest.EveryRowAndItsProbes/Q${group}?)
      set_tests_properties(questions.Walk.Q${group}x PROPERTIES TIMEOUT 600)
    endforeach()
  endif()
  set(test_props TIMEOUT 300)
  if(layer MATCHES "^(shell|tools|soak)$" AND TARGET mkdata)
    # These tests read one generated program folder: it is made once per test run by the content
    # generator (a test of its own that they wait for), not once in every test process.
    set(shared_data ${CMAKE_BINARY_DIR}/test-data/shared)
    if(NOT TEST shared_data)
      add_test(NAME shared_data COMMAND ${CMAKE_SOURCE_DIR}/scripts/shared-data $<TARGET_FILE:mkdata> ${shared_data})
      set_tests_properties(shared_data PROPERTIES FIXTURES_SETUP shared_data TIMEOUT 600)
    endif()
    set(test_props TIMEOUT 300 FIXTURES_REQUIRED shared_data)
    set(test_env QXV_SHARED_DATA=${shared_data})
  else()
    set(test_env "")
  endif()
  if(TEST shell.ChildRuns AND layer STREQUAL "shell")
    # Started early: under the sanitizers the killed runs alone take a minute and a half.
    set_tests_properties(shell.ChildRuns PROPERTIES ${test_props} TIMEOUT 600 COST 800 ENVIRONMENT "${test_env}")
  endif()
  if(layer STREQUAL "tools")
    set_tests_properties(tools.EveryPack PROPERTIES ${test_props} TIMEOUT 600 COST 900)
    if(test_env)
      set_tests_properties(tools.EveryPack PROPERTIES ENVIRONMENT "${test_env}")
    endif()
  endif()
  if(QXV_TEST_SHARDS)
    # A test program's tests in a few processes (gtest's shards), as many as the folder has test
    # files (the soak's runs apart): each process of the sanitizer build costs about a third of a
    # second to start and to check for leaks at its end, which was a quarter of that run's time.
    list(LENGTH srcs shards)
    if(layer STREQUAL "soak")
      set(shards 4)
    endif()
    set(filter_arg "")
    if(exclude)
      set(filter_arg "--gtest_filter=-${exclude}")
    endif()
    foreach(shard RANGE 1 ${shards})
      math(EXPR index "${shard} - 1")
      add_test(NAME ${layer}.shard${shard}of${shards} COMMAND test_${layer} ${filter_arg})
      set(shard_env GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index} ${test_env})
      set_tests_properties(${layer}.shard${shard}of${shards} PROPERTIES ${test_props} ENVIRONMENT "${shard_env}")
    endforeach()
  else()
    set(discover_filter "")
    if(exclude)
      set(discover_filter TEST_FILTER "-${exclude}")
    endif()
    if(test_env)
      list(APPEND test_props ENVIRONMENT ${test_env})
    endif()
    gtest_discover_tests(test_${layer} DISCOVERY_TIMEOUT 60 ${discover_filter} PROPERTIES ${test_props})
  endif()
endforeach()

# A library that sends its process SIGTERM as it loads (tests/support/stop_at_load.c), for the
# shell's test of a stop in the first milliseconds of a start. Plain C without the sanitizers: it
# is loaded before the program's own runtime.
add_library(qxv_stop_at_load SHARED ${CMAKE_SOURCE_DIR}/tests/support/stop_at_load.c)
set_property(TARGET qxv_stop_at_load PROPERTY COMPILE_OPTIONS "")
set_property(TARGET qxv_stop_at_load PROPERTY LINK_OPTIONS "")
if(TARGET test_shell)
  add_dependencies(test_shell qxv_stop_at_load)
  target_compile_definitions(test_shell PRIVATE QXV_STOP_AT_LOAD="$<TARGET_FILE:qxv_stop_at_load>")
endif()

# Live tests: the real program on an X server of its own (Xvfb) under openbox (metacity and icewm
# for the tests of what differs between window managers), driven through XTest and read back from
# the server (label "live"; scripts/setup installs the server and the window managers, and a test
# fails when they are missing). Release configuration only. live_bench times
# the same program on the same kind of desktop for `make bench`.
if(NOT QXV_SANITIZE AND NOT QXV_FUZZ AND NOT QXV_TSAN AND TARGET mkdata)
  pkg_check_modules(XLIVE REQUIRED IMPORTED_TARGET x11 xext xtst)
  set(shared_data ${CMAKE_BINARY_DIR}/test-data/shared)
  if(NOT TEST shared_data)
    add_test(NAME shared_data COMMAND ${CMAKE_SOURCE_DIR}/scripts/shared-data $<TARGET_FILE:mkdata> ${shared_data})
    set_tests_properties(shared_data PROPERTIES FIXTURES_SETUP shared_data TIMEOUT 600)
  endif()
  add_library(qxv_live STATIC ${CMAKE_SOURCE_DIR}/tests/live/live_session.cpp)
  target_link_libraries(qxv_live PUBLIC PkgConfig::XLIVE PkgConfig::PNG)
  target_compile_definitions(qxv_live PRIVATE QXV_VARNOK_PATH="$<TARGET_FILE:varnok>"
                                              QXV_SHARED_DATA_PATH="${shared_data}")
  file(GLOB live_test_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/live/test_*.cpp)
  add_executable(test_live ${live_test_srcs})
  target_link_libraries(test_live PRIVATE qxv_live GTest::gtest_main)
  # The census of windows reads the program's own lists of window kinds (headers of constants).
  target_include_directories(test_live PRIVATE ${CMAKE_SOURCE_DIR}/src)
  # A unity build like the test programs', for the same reason and with the same rule for names.
  set_target_properties(test_live PROPERTIES UNITY_BUILD ${QXV_UNITY} UNITY_BUILD_BATCH_SIZE ${QXV_UNITY_BATCH})
  add_dependencies(test_live varnok)
  # Each test has a server, a window manager and a program folder of its own and waits on what the
  # server shows, never on time, so they may run side by side (`make test-live` runs two at a time:
  # most of a test's time is the program and the window manager answering, not a processor).
  gtest_discover_tests(test_live DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS live TIMEOUT 120 FIXTURES_REQUIRED shared_data)
  # The README's commands: each make target it names exists, each test filter it gives selects a
  # test, and a live one starts the program (it runs that test once).
  add_test(NAME readme_commands
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-readme ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  set_tests_properties(readme_commands PROPERTIES LABELS live TIMEOUT 300
                                                  FIXTURES_REQUIRED shared_data)
  add_executable(live_bench ${CMAKE_SOURCE_DIR}/tests/live/live_bench.cpp)
  target_link_libraries(live_bench PRIVATE qxv_live)
  add_dependencies(live_bench varnok)
endif()

# Fuzz targets: tests/fuzz/<name>.cpp each define LLVMFuzzerTestOneInput. With QXV_FUZZ they are
# libFuzzer programs over instrumented libraries, and each is tested three ways: its seed corpus
# replayed, a short fuzzing run from a fixed seed, and a check that libFuzzer sees the counters of
# the code it drives. Otherwise they are linked with a replay driver and run over their seed corpus
# and a batch of generated inputs.
file(GLOB fuzz_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
set(QXV_FUZZ_TEST_SECS 4 CACHE STRING "Seconds of fuzzing per target in the test suite")
foreach(src ${fuzz_srcs})
  get_filename_component(name ${src} NAME_WE)
  if(QXV_FUZZ)
    add_executable(${name} ${src})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${src} ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
  endif()
  target_link_libraries(${name} PRIVATE qxv_all)
  # Readers of the tools (the driver's action scripts) live in the tool library.
  if(TARGET qxv_toollib)
    target_link_libraries(${name} PRIVATE qxv_toollib)
  endif()
  set(seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
  if(QXV_FUZZ)
    set(fuzz_sh ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz.sh)
    add_test(NAME ${name} COMMAND ${fuzz_sh} replay $<TARGET_FILE:${name}> ${seeds})
    add_test(NAME ${name}_run COMMAND ${fuzz_sh} run $<TARGET_FILE:${name}> ${seeds}
      ${CMAKE_BINARY_DIR}/fuzz-test/${name} ${QXV_FUZZ_TEST_SECS})
    add_test(NAME ${name}_coverage COMMAND ${fuzz_sh} coverage $<TARGET_FILE:${name}> ${seeds})
    set_tests_properties(${name} ${name}_run ${name}_coverage PROPERTIES TIMEOUT 300)
  else()
    add_test(NAME ${name} COMMAND ${name} ${seeds})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  endif()
endforeach()

if(QXV_BENCH AND NOT QXV_FUZZ)
  find_package(benchmark REQUIRED)
  file(GLOB_RECURSE bench_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/bench/*.cpp)
  if(bench_srcs)
    add_executable(qxv_bench ${bench_srcs})
    target_link_libraries(qxv_bench PRIVATE qxv_testsupport benchmark::benchmark)
  endif()
endif()
# live_bench writes its histories and takes its in-process figures through the benchmark program.
if(TARGET live_bench)
  if(TARGET qxv_bench)
    target_compile_definitions(live_bench PRIVATE QXV_BENCH_PROGRAM_PATH="$<TARGET_FILE:qxv_bench>")
    add_dependencies(live_bench qxv_bench)
  else()
    target_compile_definitions(live_bench PRIVATE QXV_BENCH_PROGRAM_PATH="")
  endif()
endif()

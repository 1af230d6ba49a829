include(CTest)
if(NOT TARGET GTest::gtest)
  find_package(GTest REQUIRED)
endif()

# Off, a change to one test file recompiles only that file: handy while
# working on one test, slower for a whole build.
option(MORVANE_UNITY_TESTS "Compile each test program's files a few at a time" ON)
set(MORVANE_UNITY_TEST_BATCH 8 CACHE STRING "Test files compiled together in one unit")

# Under ASan a test program, which holds every library it tests, carries
# millions of relative relocations as a position-independent executable, and
# applying them at each start took about half of a short test's time. The
# test programs need no address randomisation, and their objects stay -fPIC,
# as Qt requires.
option(MORVANE_TESTS_NO_PIE "Link the test programs at a fixed address" OFF)

# Outside the sanitizers the tests' freed memory is overwritten at once and
# kept in no thread's cache for reuse: a use after free in code ASan does not
# see (Qt's own libraries) then fails every run, not only when a loaded
# machine happens to hand the memory on. It costs the suite about 3 %.
set(_MORVANE_TEST_FREED_MEMORY_CHECK "")
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=" AND NOT CMAKE_CROSSCOMPILING)
  set(_MORVANE_TEST_FREED_MEMORY_CHECK ENVIRONMENT_MODIFICATION
      "GLIBC_TUNABLES=set:glibc.malloc.tcache_count=0:glibc.malloc.perturb=165")
endif()

# morvane_add_test(NAME <target> SOURCES ... LIBS ... [QT_FREE] [RUNS_NIMBREL] [LOCK <name>])
# QT_FREE tests carry the label "qtfree": the tsan build runs exactly those.
# RUNS_NIMBREL tests start the stand-in core, built with them, from the path
# MORVANE_NIMBREL_PATH, and the core's supervisor beside it
# (MORVANE_CORE_SUPERVISOR_PATH). Tests with the same LOCK never run at the
# same time (they change one thing of the machine's, such as a registry value).
function(morvane_add_test)
  cmake_parse_arguments(T "QT_FREE;RUNS_NIMBREL" "NAME;LOCK" "SOURCES;LIBS" ${ARGN})
  if(NOT BUILD_TESTING)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  # Test code is not what users run: unoptimised, it compiles about a quarter
  # faster, and the code under test keeps the build type's optimisation.
  target_compile_options(${T_NAME} PRIVATE -O0)
  set_target_properties(${T_NAME} PROPERTIES MORVANE_TEST_PROGRAM ON)
  # Test files share most of their headers and template instances (GoogleTest,
  # Qt, QCoro): compiled eight at a time they take less than half the CPU.
  set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD ${MORVANE_UNITY_TESTS}
                                             UNITY_BUILD_BATCH_SIZE ${MORVANE_UNITY_TEST_BATCH})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest)
  if(MORVANE_TESTS_NO_PIE)
    target_link_options(${T_NAME} PRIVATE -no-pie)
  endif()
  if(T_QT_FREE)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
    set(labels qtfree)
  else()
    target_link_libraries(${T_NAME} PRIVATE morvane_qt_test_main)
    set(labels qt)
  endif()
  if(T_RUNS_NIMBREL)
    add_dependencies(${T_NAME} nimbrel quorlin-core-supervisor)
    target_compile_definitions(${T_NAME} PRIVATE MORVANE_NIMBREL_PATH="$<TARGET_FILE:nimbrel>"
                               MORVANE_CORE_SUPERVISOR_PATH="$<TARGET_FILE:quorlin-core-supervisor>")
  endif()
  set(lock)
  if(T_LOCK)
    set(lock RESOURCE_LOCK ${T_LOCK})
  endif()
  _morvane_add_test_shards(${T_NAME} LABELS ${labels} ENVIRONMENT QT_QPA_PLATFORM=offscreen
                           ${_MORVANE_TEST_FREED_MEMORY_CHECK} ${lock})
endfunction()

# Each test program's tests are listed once it is linked, and ctest runs up to
# this many consecutive tests of one suite in one process
# (cmake/MorvaneTestShards.cmake).
set(MORVANE_TEST_SHARD_SIZE 4 CACHE STRING "Tests of one suite run in one test process")
set(_MORVANE_TEST_SHARDS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/MorvaneTestShards.cmake)

function(_morvane_add_test_shards target)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_shards_include.cmake)
  set(properties "")
  foreach(word IN LISTS ARGN)
    string(APPEND properties " [==[${word}]==]")
  endforeach()
  set(emulator "")
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    string(APPEND emulator " [==[${word}]==]")
  endforeach()
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(SHARD_TARGET [==[${target}]==])
set(SHARD_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(SHARD_EMULATOR${emulator})
set(SHARD_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(SHARD_SIZE ${MORVANE_TEST_SHARD_SIZE})
set(SHARD_TIMEOUT 120)
set(SHARD_PROPERTIES${properties})
set(SHARD_LIST_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_shards.cmake]==])
set(SHARD_INCLUDE_FILE [==[${include_file}]==])
include([==[${_MORVANE_TEST_SHARDS_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
  # Listed once the program is linked, beside the build's other steps: left
  # to ctest, every program is listed one after another before any test
  # starts (a minute of one core under the sanitizers). A cross-compiled
  # program is listed by ctest, in the emulator its test run sets up.
  if(NOT CMAKE_CROSSCOMPILING)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DSHARD_LIST_ONLY=ON -P ${include_file}
      VERBATIM)
  endif()
endfunction()

# morvane_add_fuzzer(NAME <target> SOURCES ... LIBS ... SEEDS <folder>
#                    [SEEDS_TEST <test target>]): a libFuzzer target in fuzz/
# of the build, built by the target `fuzzers` (MORVANE_FUZZ builds only).
# Its seed corpus, a folder of the repository, is linked beside it as
# <target>.seeds, where scripts/test takes a copy of it to start from. The
# test program that checks the seeds finds their folder in
# MORVANE_FUZZ_SEEDS (toolkit/testing/fuzz_seed.h reads them).
if(MORVANE_FUZZ)
  add_custom_target(fuzzers)
endif()
function(morvane_add_fuzzer)
  cmake_parse_arguments(F "" "NAME;SEEDS;SEEDS_TEST" "SOURCES;LIBS" ${ARGN})
  if(NOT F_SEEDS OR NOT IS_DIRECTORY "${F_SEEDS}")
    message(FATAL_ERROR "fuzzer ${F_NAME}: SEEDS must name its seed folder")
  endif()
  if(F_SEEDS_TEST AND BUILD_TESTING)
    target_compile_definitions(${F_SEEDS_TEST} PRIVATE MORVANE_FUZZ_SEEDS="${F_SEEDS}")
  endif()
  if(NOT MORVANE_FUZZ)
    return()
  endif()
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  file(CREATE_LINK "${F_SEEDS}" ${CMAKE_BINARY_DIR}/fuzz/${F_NAME}.seeds SYMBOLIC)
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers ${F_NAME})
endfunction()

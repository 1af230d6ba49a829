# Run by ctest as it starts, once for each test program (its folder's
# TEST_INCLUDE_FILES): lists the program's tests and gives ctest a few
# consecutive tests of one suite per process. Starting a test process costs
# more than most tests take (loading Qt and resolving its symbols; under the
# sanitizers their start and the leak check at exit; under Wine a whole
# process start), so one process per test spent more of a suite's time on
# starting programs than on testing.
#
# Set by the including file: SHARD_TARGET, SHARD_PROGRAM, SHARD_EMULATOR (a
# list, empty unless cross-compiled), SHARD_WORKING_DIR, SHARD_SIZE,
# SHARD_TIMEOUT (seconds for each test of a shard), SHARD_PROPERTIES (further
# test properties, as name and value pairs), SHARD_LIST_FILE (the tests as
# last listed) and SHARD_INCLUDE_FILE (the including file). With
# SHARD_LIST_ONLY set it only brings that list up to date, as the build does
# right after linking the program.

if(NOT EXISTS "${SHARD_PROGRAM}" AND NOT SHARD_LIST_ONLY)
  add_test("${SHARD_TARGET}_NOT_BUILT" "${SHARD_TARGET}_NOT_BUILT")
  return()
endif()

# Gives ctest the shards of one suite's tests.
function(_morvane_write_suite_shards suite tests out)
  list(LENGTH tests count)
  set(shards "")
  set(first 0)
  while(first LESS count)
    math(EXPR last "${first} + ${SHARD_SIZE} - 1")
    if(last GREATER_EQUAL count)
      math(EXPR last "${count} - 1")
    endif()
    set(filter "")
    foreach(index RANGE ${first} ${last})
      list(GET tests ${index} test)
      list(APPEND filter "${suite}.${test}")
    endforeach()
    list(LENGTH filter size)
    math(EXPR timeout "${SHARD_TIMEOUT} * ${size}")
    set(properties WORKING_DIRECTORY "${SHARD_WORKING_DIR}" TIMEOUT ${timeout} ${SHARD_PROPERTIES})
    if(size EQUAL 1)
      set(name "${filter}")
      # A process of several tests is not skipped because one of them was.
      list(APPEND properties SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    else()
      math(EXPR from "${first} + 1")
      math(EXPR to "${last} + 1")
      set(name "${suite}.${from}-${to}")
    endif()
    string(REPLACE ";" ":" filter "${filter}")
    set(command "")
    foreach(word IN LISTS SHARD_EMULATOR ITEMS "${SHARD_PROGRAM}" "--gtest_filter=${filter}")
      string(APPEND command " [==[${word}]==]")
    endforeach()
    string(APPEND shards "add_test([==[${name}]==]${command})\n")
    set(quoted "")
    foreach(word IN LISTS properties)
      string(APPEND quoted " [==[${word}]==]")
    endforeach()
    string(APPEND shards "set_tests_properties([==[${name}]==] PROPERTIES${quoted})\n")
    math(EXPR first "${last} + 1")
  endwhile()
  set(${out} "${${out}}${shards}" PARENT_SCOPE)
endfunction()

if(NOT EXISTS "${SHARD_LIST_FILE}" OR NOT "${SHARD_LIST_FILE}" IS_NEWER_THAN "${SHARD_PROGRAM}"
   OR NOT "${SHARD_LIST_FILE}" IS_NEWER_THAN "${SHARD_INCLUDE_FILE}"
   OR NOT "${SHARD_LIST_FILE}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
  # Listing a sanitizer build's tests can take seconds on a loaded machine.
  execute_process(
    COMMAND ${SHARD_EMULATOR} "${SHARD_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${SHARD_WORKING_DIR}"
    TIMEOUT 60
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "listing the tests of ${SHARD_PROGRAM} failed (${result}):\n${listing}\n${errors}")
  endif()
  # A typed or parameterised test's description follows a "#": it may hold
  # what splits a CMake list (semicolons, square brackets), test names never.
  string(REGEX REPLACE "[ ]*#[^\n]*" "" listing "${listing}")
  string(REPLACE "\r" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(text "")
  set(suite "")
  set(tests "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+)\\.$")
      if(tests)
        _morvane_write_suite_shards("${suite}" "${tests}" text)
      endif()
      set(suite "${CMAKE_MATCH_1}")
      set(tests "")
    elseif(suite AND line MATCHES "^  ([^ ]+)$")
      # Each MATCHES sets CMAKE_MATCH_1 anew, so the name is taken first.
      set(test "${CMAKE_MATCH_1}")
      if(NOT "${suite}.${test}" MATCHES "(^|\\.)DISABLED_")
        list(APPEND tests "${test}")
      endif()
    endif()
  endforeach()
  if(tests)
    _morvane_write_suite_shards("${suite}" "${tests}" text)
  endif()
  if(text STREQUAL "")
    message(FATAL_ERROR "${SHARD_PROGRAM} lists no tests:\n${listing}")
  endif()
  file(WRITE "${SHARD_LIST_FILE}" "${text}")
endif()
if(NOT SHARD_LIST_ONLY)
  include("${SHARD_LIST_FILE}")
endif()

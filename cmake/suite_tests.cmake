# Writes the ctest entries of one test program: one entry per test suite, so ctest starts a
# process per suite instead of per test (under the sanitizers starting a test program costs
# more than most of its tests). With -D SPLIT_PARAMETERS=ON each instance of a parameterised
# test gets its own entry: in the play-through programs those are the long runs that two
# cores should share.
# Run as a post-build step: cmake -D TEST_EXECUTABLE=... -D CTEST_FILE=... -P suite_tests.cmake
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Could not list the tests of ${TEST_EXECUTABLE} (${result}):\n${errors}")
endif()

set(environment "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
set(script "")
function(add_entry name filter cost)
  set(script "${script}add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n")
  set(script "${script}set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[${environment}]==] COST ${cost}")
  # A suite with one skipped test still ran the others: only a lone test may count as skipped.
  if(NOT filter MATCHES "\\*$")
    set(script "${script} SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
  endif()
  set(script "${script})\n" PARENT_SCOPE)
endfunction()

function(flush_suite)
  if(suite STREQUAL "")
    return()
  endif()
  list(LENGTH suite_tests count)
  if(SPLIT_PARAMETERS AND (suite MATCHES "/" OR suite_tests MATCHES "/"))
    foreach(test IN LISTS suite_tests)
      add_entry("${suite}.${test}" "${suite}.${test}" 10)
    endforeach()
  else()
    add_entry("${suite}" "${suite}.*" ${count})
  endif()
  set(script "${script}" PARENT_SCOPE)
endfunction()

set(suite "")
set(suite_tests "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line MATCHES "^  ([^ ]+)$")
    list(APPEND suite_tests "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^([^ ]+)\\.$")
    flush_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(suite_tests "")
  endif()
endforeach()
flush_suite()

file(WRITE "${CTEST_FILE}" "${script}")

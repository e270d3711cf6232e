# SPDX-License-Identifier: GPL-3.0-or-later
# A skip never hides a failure. A scratch CTest project runs
# skip_rows_probe with the skip settings every test of the tree gets (read
# from this test's own entry) and must report a run with a failing row as
# Failed, whatever skipped beside it; Skipped only when nothing but skips
# ran. And no Qt Test program of the tree bypasses the main of test_main.h,
# whose exit code alone says "skipped".
#   cmake -D CTEST=<ctest> -D BUILD_DIR=<build folder> -D PROBE=<skip_rows_probe>
#         -D SOURCE_DIR=<tests folder> -D WORK=<scratch folder> -P check_skips.cmake
cmake_minimum_required(VERSION 3.25)
set(failures 0)
macro(fail text)
  message(SEND_ERROR "${text}")
  math(EXPR failures "${failures} + 1")
endmacro()

# --- The skip settings of this test, as the tree gives them ---
execute_process(COMMAND "${CTEST}" --test-dir "${BUILD_DIR}" -N --show-only=json-v1
  OUTPUT_VARIABLE json RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N --show-only=json-v1 failed (${status})")
endif()
string(JSON all GET "${json}" tests)
string(JSON count LENGTH "${all}")
math(EXPR last "${count} - 1")
set(skip_properties)
foreach(index RANGE ${last})
  string(JSON name GET "${all}" ${index} name)
  if(NOT name STREQUAL "harness.skips_are_exit_codes")
    continue()
  endif()
  string(JSON property_count LENGTH "${all}" ${index} properties)
  math(EXPR last_property "${property_count} - 1")
  foreach(p RANGE ${last_property})
    string(JSON property GET "${all}" ${index} properties ${p} name)
    if(property MATCHES "^(SKIP_RETURN_CODE|SKIP_REGULAR_EXPRESSION|PASS_REGULAR_EXPRESSION|FAIL_REGULAR_EXPRESSION|WILL_FAIL)$")
      string(JSON type TYPE "${all}" ${index} properties ${p} value)
      set(values)
      if(type STREQUAL "ARRAY")
        string(JSON value_count LENGTH "${all}" ${index} properties ${p} value)
        math(EXPR last_value "${value_count} - 1")
        foreach(v RANGE ${last_value})
          string(JSON value GET "${all}" ${index} properties ${p} value ${v})
          list(APPEND values "${value}")
        endforeach()
      else()
        string(JSON values GET "${all}" ${index} properties ${p} value)
      endif()
      string(APPEND skip_properties " ${property} [==[${values}]==]")
    endif()
  endforeach()
endforeach()
if(NOT skip_properties MATCHES "SKIP_RETURN_CODE \\[==\\[77\\]==\\]")
  fail("the tree's tests do not get SKIP_RETURN_CODE 77:${skip_properties}")
endif()

# --- A scratch project: name, what the run must show, the probe's arguments ---
set(cases
  "skip_then_fail|Failed|rows:skips|rows:fails"
  "fail_then_skip|Failed|rows:fails|rows:skips"
  "every_row|Failed"
  "only_skips|Skipped|rows:skips"
  "whole_case_skipped|Skipped|SKIP_CASE"
  "skip_and_pass|Passed|rows:skips|rows:passes"
  "expected_failure|Passed|rows:fails as expected"
  "seventy_seven_failures|Failed|manyFailures"
  "silent_skip_then_fail|Failed|-silent|rows:skips|rows:fails"
  "silent_skip_and_pass|Passed|-silent|rows:skips|rows:passes")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/source")
set(text "cmake_minimum_required(VERSION 3.25)\nproject(skip_check NONE)\nenable_testing()\n")
set(expected)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(POP_FRONT fields name outcome)
  set(environment)
  if(fields STREQUAL "SKIP_CASE")
    set(fields)
    set(environment " ENVIRONMENT SKIP_ROWS_PROBE_SKIP_CASE=1")
  endif()
  set(arguments)
  foreach(argument IN LISTS fields)
    string(APPEND arguments " [==[${argument}]==]")
  endforeach()
  string(APPEND text "add_test(NAME ${name} COMMAND [==[${PROBE}]==]${arguments})\n"
    "set_tests_properties(${name} PROPERTIES${skip_properties}${environment})\n")
  list(APPEND expected "${name}=${outcome}")
endforeach()
file(WRITE "${WORK}/source/CMakeLists.txt" "${text}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/source" -B "${WORK}/build"
  OUTPUT_VARIABLE configure_output ERROR_VARIABLE configure_output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE_RECURSE "${WORK}")
  message(FATAL_ERROR "the scratch project did not configure:\n${configure_output}")
endif()
execute_process(COMMAND "${CTEST}" --test-dir "${WORK}/build" --output-on-failure
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
file(REMOVE_RECURSE "${WORK}")

# "1/9 Test #1: skip_then_fail ...........***Failed    0.02 sec"
string(REGEX MATCHALL "Test +#[0-9]+: [a-z_]+ [^\n]*" lines "${output}")
set(seen)
foreach(line IN LISTS lines)
  if(line MATCHES "Test +#[0-9]+: ([a-z_]+) [ .]*(\\*\\*\\*)?([A-Za-z]+)")
    list(APPEND seen "${CMAKE_MATCH_1}=${CMAKE_MATCH_3}")
  endif()
endforeach()
foreach(want IN LISTS expected)
  if(NOT want IN_LIST seen)
    string(REGEX REPLACE "=.*" "" name "${want}")
    string(REGEX REPLACE ".*=" "" outcome "${want}")
    fail("CTest does not report ${name} as ${outcome}")
  endif()
endforeach()
if(failures GREATER 0)
  message(SEND_ERROR "What CTest reported of the scratch project:\n${output}")
endif()

# --- Every Qt Test program ends through test_main.h ---
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.cpp")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" qt_mains REGEX "^[ \t]*QTEST_(GUILESS_|APPLESS_)?MAIN[ \t]*\\(")
  if(qt_mains)
    fail("${source} ends with Qt's own ${qt_mains}: use DARADAZEV_TEST_MAIN and its kin (test_main.h), "
      "whose exit code tells CTest a skip from a pass")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) failed")
endif()
list(LENGTH expected checked)
message(STATUS "${checked} runs reported as they ran: a failing row fails its test whatever skipped beside it")

# Run by ctest before the tests (see SuiteTests.cmake): lists the cases of one test program and
# adds a test for each of its suites, or for each case of the suites that run one by one. A
# program that cannot list its cases becomes one failing test that shows why.
execute_process(COMMAND ${suite_cmake} -E env ${suite_environment} ${suite_program} --gtest_list_tests
                WORKING_DIRECTORY ${suite_folder} OUTPUT_VARIABLE listed ERROR_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT listed MATCHES "\n  ")
  add_test(${suite_target}.listing ${suite_program} --gtest_list_tests)
  set_tests_properties(${suite_target}.listing PROPERTIES ENVIRONMENT "${suite_environment}"
                       FAIL_REGULAR_EXPRESSION ".*" WORKING_DIRECTORY ${suite_folder})
  return()
endif()

string(REPLACE ";" "\\;" listed "${listed}")
string(REPLACE "\n" ";" lines "${listed}")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.$")
    # A suite's line: "Suite." or "Instances/Suite."
    set(suite ${CMAKE_MATCH_1})
    string(REGEX REPLACE "^.*/" "" bare ${suite})
    list(FIND suite_one_by_one "${bare}" found) # ctest reads this file under the oldest policies
    if(found GREATER -1)
      set(one_by_one TRUE)
    else()
      set(one_by_one FALSE)
      set(name ${suite})
      add_test(${name} ${suite_program} --gtest_filter=${suite}.*)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${suite_environment}" WORKING_DIRECTORY ${suite_folder})
    endif()
  elseif(suite AND one_by_one AND line MATCHES "^  ([^ ]+)")
    # A case's line: "  Case" or "  Case/Param  # GetParam() = ..."
    set(name ${suite}.${CMAKE_MATCH_1})
    add_test(${name} ${suite_program} --gtest_filter=${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${suite_environment}" WORKING_DIRECTORY ${suite_folder}
                         SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  endif()
endforeach()

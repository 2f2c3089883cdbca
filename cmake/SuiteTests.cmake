# Registers a test program with CTest one test suite to a process. Most of a window test's time
# is the start of a process that loads Qt, so the suites of the window tests each run in one
# process; the suites named ONE_BY_ONE run each case in a process of its own (cases that are long
# and run side by side, or that leave something for the whole process behind them).
# The cases are listed when ctest runs, so a new case needs no new configure.
function(avix_add_suite_tests target)
  cmake_parse_arguments(arg "" "" "ONE_BY_ONE;ENVIRONMENT" ${ARGN})
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  file(GENERATE OUTPUT ${listing} CONTENT
"set(suite_program [==[$<TARGET_FILE:${target}>]==])
set(suite_target [==[${target}]==])
set(suite_one_by_one [==[${arg_ONE_BY_ONE}]==])
set(suite_environment [==[${arg_ENVIRONMENT}]==])
set(suite_folder [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(suite_cmake [==[${CMAKE_COMMAND}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/SuiteTestsList.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${listing})
endfunction()

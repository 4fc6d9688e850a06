# Run by ctest (through a test-include file that vl_discover_tests writes): registers every
# test of one test program as a test of its own. The list is made again whenever the program
# is newer than it.
#   VL_TEST_PROGRAM, VL_TEST_NAME, VL_TEST_LIST, VL_TEST_WORKING_DIR, VL_TEST_LABEL,
#   VL_TEST_TIMEOUT: set by the include file.

if(NOT EXISTS "${VL_TEST_PROGRAM}")
  add_test("${VL_TEST_NAME}_NOT_BUILT" "${VL_TEST_NAME}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${VL_TEST_LIST}" OR "${VL_TEST_PROGRAM}" IS_NEWER_THAN "${VL_TEST_LIST}")
  execute_process(
    COMMAND "${VL_TEST_PROGRAM}" --vl_list_tests
    WORKING_DIRECTORY "${VL_TEST_WORKING_DIR}"
    TIMEOUT 60
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${VL_TEST_PROGRAM} --vl_list_tests failed (${result}):\n${errors}")
  endif()
  set(script "")
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    string(FIND "${line}" "\t" tab)
    string(SUBSTRING "${line}" 0 ${tab} name)
    math(EXPR rest "${tab} + 1")
    string(SUBSTRING "${line}" ${rest} -1 filter)
    string(APPEND script
      "add_test([==[${name}]==] [==[${VL_TEST_PROGRAM}]==] [==[--gtest_filter=${filter}]==]"
      " --gtest_also_run_disabled_tests)\n"
      "set_tests_properties([==[${name}]==] PROPERTIES"
      " WORKING_DIRECTORY [==[${VL_TEST_WORKING_DIR}]==]"
      " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]"
      " LABELS [==[${VL_TEST_LABEL}]==] TIMEOUT ${VL_TEST_TIMEOUT})\n")
    if(filter MATCHES "(^|\\.)DISABLED_")
      string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES DISABLED TRUE)\n")
    endif()
  endforeach()
  file(WRITE "${VL_TEST_LIST}" "${script}")
endif()

include("${VL_TEST_LIST}")

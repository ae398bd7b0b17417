# Read by CTest, not by the configure step: registers each GoogleTest suite
# of one test program as one test that runs the whole suite in one process.
# Starting a sanitized Qt program costs far more than most single cases, so
# a process per case would spend most of the run starting programs.
#
# The program is asked for its suites when CTest starts and again only after
# it was rebuilt (the list is kept beside it). A program that cannot list its
# suites (it crashes, hangs or lists none) registers one failing test that
# shows what it printed, so a broken program never passes by having no tests.
#
# The generated include file of each program sets, before including this:
#   KORVALE_SUITE_PROGRAM     path of the test program
#   KORVALE_SUITE_NAME        its target name (names the listing's files)
#   KORVALE_SUITE_WORKDIR     working directory of listing and tests
#   KORVALE_SUITE_LIST        file keeping the last good listing
#   KORVALE_SUITE_ENVIRONMENT ENVIRONMENT property of every suite's test
#   KORVALE_SUITE_TIMEOUT     seconds the listing may take
#   KORVALE_SUITE_EXTRA       triples suite;property;value set on one suite
#   KORVALE_SUITE_CMAKE       the cmake program (for its "-E env")
cmake_policy(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/KorvaleSuiteListing.cmake)

# One test that fails, printing Log: how a program that could not be asked
# for its suites shows up in CTest's report.
function(korvale_add_failing_test name log)
  message(WARNING "${name}: see ${log}")
  add_test("${name}" sh -c "cat \"$1\"; exit 1" sh "${log}")
endfunction()

function(korvale_add_suite_tests)
  set(program "${KORVALE_SUITE_PROGRAM}")
  set(name "${KORVALE_SUITE_NAME}")
  if(NOT EXISTS "${program}")
    # CTest reports a test whose program does not exist as "Not Run".
    add_test("${name}_NOT_BUILT" "${name}_NOT_BUILT")
    return()
  endif()

  set(list_file "${KORVALE_SUITE_LIST}")
  if(NOT EXISTS "${list_file}" OR "${program}" IS_NEWER_THAN "${list_file}")
    execute_process(
      COMMAND "${KORVALE_SUITE_CMAKE}" -E env ${KORVALE_SUITE_ENVIRONMENT}
              "${program}" --gtest_list_tests
      WORKING_DIRECTORY "${KORVALE_SUITE_WORKDIR}"
      TIMEOUT ${KORVALE_SUITE_TIMEOUT}
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    korvale_parse_suite_listing("${output}" suites disabled)
    if(NOT result STREQUAL "0" OR NOT suites)
      set(log "${list_file}.failed.log")
      file(WRITE "${log}"
           "Listing the suites of ${program} failed (exit: ${result}).\n"
           "--- standard output ---\n${output}\n--- standard error ---\n${errors}\n")
      korvale_add_failing_test("${name}.listing" "${log}")
      return()
    endif()
    # Written whole and then renamed: a CTest started beside this one reads
    # either the old list or the new one.
    file(WRITE "${list_file}.tmp" "${output}")
    file(RENAME "${list_file}.tmp" "${list_file}")
    file(REMOVE "${list_file}.failed.log")
  else()
    file(READ "${list_file}" output)
    korvale_parse_suite_listing("${output}" suites disabled)
  endif()

  # A test is named as its suite; a suite name another program already
  # registered is named "<program>:<suite>", as CTest runs every test of a
  # name but reports them as one.
  get_property(taken GLOBAL PROPERTY KORVALE_SUITE_TEST_NAMES)
  set(test_names)
  foreach(suite IN LISTS suites)
    set(test "${suite}")
    if(test IN_LIST taken)
      set(test "${name}:${suite}")
    endif()
    list(APPEND test_names "${test}")
    add_test("${test}" "${program}" "--gtest_filter=${suite}.*")
    set_tests_properties("${test}" PROPERTIES
      WORKING_DIRECTORY "${KORVALE_SUITE_WORKDIR}"
      ENVIRONMENT "${KORVALE_SUITE_ENVIRONMENT}")
    if(suite IN_LIST disabled)
      set_tests_properties("${test}" PROPERTIES DISABLED TRUE)
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY KORVALE_SUITE_TEST_NAMES ${test_names})

  # Properties of named suites (fixtures, cost). A name that lists no suite
  # fails, so a renamed suite does not quietly lose its fixture.
  set(extra ${KORVALE_SUITE_EXTRA})
  list(LENGTH extra count)
  set(index 0)
  while(index LESS count)
    list(SUBLIST extra ${index} 3 triple)
    list(GET triple 0 suite)
    list(GET triple 1 property)
    list(GET triple 2 value)
    list(FIND suites "${suite}" found)
    if(found GREATER -1)
      list(GET test_names ${found} test)
      set_tests_properties("${test}" PROPERTIES "${property}" "${value}")
    else()
      set(log "${list_file}.${suite}.missing.log")
      file(WRITE "${log}" "${name} has no suite ${suite}, which is given ${property} ${value}.\n")
      korvale_add_failing_test("${name}.${suite}" "${log}")
    endif()
    math(EXPR index "${index} + 3")
  endwhile()
endfunction()

korvale_add_suite_tests()

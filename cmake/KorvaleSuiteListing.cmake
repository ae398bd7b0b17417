# Reading the suite listing of a GoogleTest program; used by
# KorvaleSuiteTests.cmake at CTest time and tested on its own.
cmake_policy(VERSION 3.25)

# The suite names in the output of --gtest_list_tests, in order. A suite is
# a line "Name." (a typed or parameterized one may carry a "  # TypeParam"
# or "  # GetParam()" comment); its cases follow, indented by two spaces.
# Suites all of whose cases are disabled are returned in disabled_out.
function(korvale_parse_suite_listing listing suites_out disabled_out)
  # Comments may hold any text (parameter values); only names are kept, so
  # nothing in a line can split or quote the CMake list built from them.
  string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
  string(REGEX REPLACE "[^A-Za-z0-9_/.\n ]" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  set(disabled)
  set(suite)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      # Disabled until a case that is not disabled is seen.
      list(APPEND disabled "${suite}")
    elseif(suite AND line MATCHES "^  ([A-Za-z_][A-Za-z0-9_/]*)")
      set(case "${CMAKE_MATCH_1}")
      if(NOT suite MATCHES "(^|/)DISABLED_" AND NOT case MATCHES "^DISABLED_")
        list(REMOVE_ITEM disabled "${suite}")
      endif()
    endif()
  endforeach()
  set(${suites_out} "${suites}" PARENT_SCOPE)
  set(${disabled_out} "${disabled}" PARENT_SCOPE)
endfunction()

# cmake -P: the suite listing is read as GoogleTest writes it, so that every
# suite of a test program becomes a test and none is lost or made up.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/KorvaleSuiteListing.cmake)

set(failures 0)
function(expect_list what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(SEND_ERROR "${what}: got [${actual}], expected [${expected}]")
  endif()
endfunction()

# Plain, typed and parameterized suites; parameter values may hold any text,
# including what CMake lists and regular expressions treat specially.
set(listing [=[Running main() from ./googletest/src/gtest_main.cc
TCanvasTest.
  DrawsALine
  FillsARect
Ty/0.  # TypeParam = std::pair<int, char>
  Sizes
Ty/1.  # TypeParam = char
  Sizes
Angles/LineAngleTest.
  KeepsItsAngle/0  # GetParam() = "a;b[c]\d.$"
  KeepsItsAngle/1  # GetParam() = ("x.", 2)
Steps/DateStepTest.
  Rounds/Daily  # GetParam() = Suite.
]=])
korvale_parse_suite_listing("${listing}" suites disabled)
expect_list("suites" "${suites}" "TCanvasTest;Ty/0;Ty/1;Angles/LineAngleTest;Steps/DateStepTest")
expect_list("disabled" "${disabled}" "")

# A suite is disabled when its name is, or when each of its cases is; one
# enabled case keeps it running.
set(listing [=[DISABLED_OldSuite.
  Anything
Cases.
  DISABLED_First
  DISABLED_Second
Mixed.
  DISABLED_First
  Second
Inst/DISABLED_Param.
  Case/0  # GetParam() = 1
Last.
  DISABLED_Only
]=])
korvale_parse_suite_listing("${listing}" suites disabled)
expect_list("suites" "${suites}" "DISABLED_OldSuite;Cases;Mixed;Inst/DISABLED_Param;Last")
expect_list("disabled" "${disabled}" "DISABLED_OldSuite;Cases;Inst/DISABLED_Param;Last")

# A program that prints nothing lists no suite (and so fails at CTest time).
korvale_parse_suite_listing("" suites disabled)
expect_list("empty listing" "${suites}" "")
korvale_parse_suite_listing("Segmentation fault\n==1==ERROR: AddressSanitizer: SEGV\n" suites disabled)
expect_list("crash output" "${suites}" "")

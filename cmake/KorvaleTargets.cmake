# Shared settings of every target that is Korvale's own code.

# Warnings are errors in our own builds (the Makefile and CI switch this on);
# a packager's plain configure with another compiler must not fail on that
# compiler's new warnings.
option(KORVALE_WERROR "Treat compiler warnings as errors" OFF)

set(KORVALE_WARNINGS -Wall -Wextra)
if(KORVALE_WERROR)
  list(APPEND KORVALE_WARNINGS -Werror)
endif()

# The optimisation level the compiler is given: the last -O of the general
# flags and those of the build type (a packager's CXXFLAGS may carry it in a
# build without a type). "0" when none is given.
function(korvale_optimisation_level out)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
  string(REGEX MATCHALL "-O[^ ]*" levels "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
  set(level "0")
  if(levels)
    list(GET levels -1 last)
    string(SUBSTRING "${last}" 2 -1 level)
  endif()
  set(${out} "${level}" PARENT_SCOPE)
endfunction()

if(KORVALE_SANITIZE)
  set(KORVALE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=all)
  add_compile_options(${KORVALE_SANITIZER_FLAGS})
  add_link_options(${KORVALE_SANITIZER_FLAGS})
endif()

# The sanitized build compiles the test programs' own code without
# optimisation. That code is mostly GoogleTest's assertion macros: optimising
# them took a third of the time spent on the test programs, for code that
# runs once. The code under test keeps the build type's level.
set(KORVALE_TEST_CODE_OPTIONS)
if(KORVALE_SANITIZE)
  set(KORVALE_TEST_CODE_OPTIONS -O0)
endif()

if(KORVALE_FUZZ)
  # Libraries get coverage instrumentation; only fuzz targets link the fuzzer main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(korvale_defaults target)
  target_compile_options(${target} PRIVATE ${KORVALE_WARNINGS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# Read by CTest for each test program (see korvale_test_suite).
set(KORVALE_SUITE_TESTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/KorvaleSuiteTests.cmake)

# Every header must compile on its own: one generated translation unit per header.
function(korvale_header_check target)
  if(KORVALE_FUZZ)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(checks)
  foreach(src IN LISTS sources)
    if(src MATCHES "\\.h$")
      get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${abs})
      string(MAKE_C_IDENTIFIER ${rel} id)
      set(tu ${CMAKE_CURRENT_BINARY_DIR}/headercheck/${id}.cpp)
      file(CONFIGURE OUTPUT ${tu} CONTENT "#include \"${rel}\"\n#include \"${rel}\"\n")
      list(APPEND checks ${tu})
    endif()
  endforeach()
  if(checks)
    add_library(${target}_headercheck OBJECT ${checks})
    set_target_properties(${target}_headercheck PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
    korvale_defaults(${target}_headercheck)
    target_link_libraries(${target}_headercheck PRIVATE ${target})
  endif()
endfunction()

# Precompiled headers: parsing the Qt widget headers is a large share of
# compiling most of our files. One precompiled header of each kind is built
# and the other targets of that kind reuse it, which holds only while they
# are compiled with the same options as its owner (all our libraries are;
# -Winvalid-pch turns a header the compiler refuses into an error instead
# of a quiet slowdown). The header checks never get one: it would hide the
# includes a header lacks. ccache, as configured by default, hands files that
# use a precompiled header straight to the compiler and caches the rest.
# With them, g++ before 13 at -O3 reports overflows (-Wstringop-overflow) in
# the std::string code it inlines into our number formatting, which it does
# not report without them; builds at -O3 (the release build) go without.
set(korvale_precompile_default ON)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  korvale_optimisation_level(level)
  if(level STREQUAL "3")
    set(korvale_precompile_default OFF)
  endif()
endif()
option(KORVALE_PRECOMPILE_HEADERS "Precompile the Qt and test framework headers"
       ${korvale_precompile_default})
set(KORVALE_PRECOMPILED_QT <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional>
    <string> <utility> <vector> <QApplication> <QByteArray> <QCheckBox> <QComboBox> <QDialog>
    <QDir> <QFile> <QImage> <QLabel> <QLineEdit> <QListWidget> <QPainter> <QPointer>
    <QPushButton> <QString> <QStringList> <QTabWidget> <QWidget>)
set(KORVALE_PRECOMPILED_TEST ${KORVALE_PRECOMPILED_QT} <gtest/gtest.h>)

# Gives target the precompiled headers of KIND (QT, TEST or NONE); the first
# target of a kind builds them.
function(korvale_precompile_headers target kind)
  if(NOT KORVALE_PRECOMPILE_HEADERS OR kind STREQUAL "NONE")
    return()
  endif()
  get_property(owner GLOBAL PROPERTY KORVALE_PRECOMPILED_${kind}_OWNER)
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${KORVALE_PRECOMPILED_${kind}})
    set_property(GLOBAL PROPERTY KORVALE_PRECOMPILED_${kind}_OWNER ${target})
  endif()
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# One static library per folder; sources are every .cpp and .h in it.
# PRECOMPILE names the kind of precompiled headers (default QT); a library
# whose code must not use Qt says NONE, so that Qt cannot creep in unseen.
function(korvale_library target)
  cmake_parse_arguments(ARG "" "PRECOMPILE" "" ${ARGN})
  if(NOT ARG_PRECOMPILE)
    set(ARG_PRECOMPILE QT)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources})
  korvale_defaults(${target})
  korvale_precompile_headers(${target} ${ARG_PRECOMPILE})
  korvale_header_check(${target})
  set_property(GLOBAL APPEND PROPERTY KORVALE_LIBRARIES ${target})
endfunction()

# One GoogleTest executable per library; each of its suites is one CTest
# test, run in a process of its own (see KorvaleSuiteTests.cmake).
function(korvale_test_suite target)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  # Every test program fails a test that leaves the shared process changed.
  add_executable(${target} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/suite/ProcessStateCheck.cpp)
  korvale_defaults(${target})
  # A suite that needs a Qt application object brings its own TestMain.cpp.
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/TestMain.cpp)
    set(gtest_main GTest::gtest)
  else()
    set(gtest_main GTest::gtest_main)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} korvale_testsupport GTest::gmock
                        ${gtest_main})
  target_compile_options(${target} PRIVATE ${KORVALE_TEST_CODE_OPTIONS})
  korvale_precompile_headers(${target} TEST)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(KORVALE_SUITE_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(KORVALE_SUITE_NAME [==[${target}]==])
set(KORVALE_SUITE_WORKDIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(KORVALE_SUITE_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt]==])
set(KORVALE_SUITE_ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen]==])
set(KORVALE_SUITE_TIMEOUT 60)
set(KORVALE_SUITE_EXTRA [==[$<TARGET_PROPERTY:${target},KORVALE_SUITE_PROPERTIES>]==])
set(KORVALE_SUITE_CMAKE [==[${CMAKE_COMMAND}]==])
include([==[${KORVALE_SUITE_TESTS_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# Sets CTest properties on one suite of a test program made by
# korvale_test_suite: korvale_suite_properties(<target> <suite> <property>
# <value> [<property> <value>...]). Values must not hold a semicolon.
function(korvale_suite_properties target suite)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs property value)
    set_property(TARGET ${target} APPEND PROPERTY KORVALE_SUITE_PROPERTIES
                 ${suite} ${property} ${value})
  endwhile()
endfunction()

# A check in real windows on an X server (Xvfb), outside the offscreen
# suites: the program <target> built from SOURCE, registered as the test
# NAME and skipped (77) where xvfb-run is not installed. With FAKE_INPUT it
# drives the pointer through the X server's own input-faking extension,
# spoken through libxcb (which Qt's xcb platform already needs), and is
# skipped too where the xcb headers are missing. SCREEN defaults to
# 1024x768x24.
function(korvale_window_check target)
  cmake_parse_arguments(ARG "FAKE_INPUT" "NAME;SCREEN" "SOURCE;LIBRARIES" ${ARGN})
  if(NOT ARG_SCREEN)
    set(ARG_SCREEN 1024x768x24)
  endif()
  if(ARG_FAKE_INPUT)
    find_library(KORVALE_XCB_LIBRARY xcb)
    find_path(KORVALE_XCB_INCLUDE_DIR xcb/xcbext.h)
    if(NOT KORVALE_XCB_LIBRARY OR NOT KORVALE_XCB_INCLUDE_DIR)
      add_test(NAME ${ARG_NAME} COMMAND sh -c "exit 77")
      set_tests_properties(${ARG_NAME} PROPERTIES SKIP_RETURN_CODE 77)
      return()
    endif()
  endif()
  add_executable(${target} ${ARG_SOURCE})
  korvale_defaults(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES})
  if(ARG_FAKE_INPUT)
    target_include_directories(${target} PRIVATE ${KORVALE_XCB_INCLUDE_DIR})
    target_link_libraries(${target} PRIVATE ${KORVALE_XCB_LIBRARY})
  endif()
  add_test(NAME ${ARG_NAME}
           COMMAND sh -c "command -v xvfb-run >/dev/null 2>&1 || exit 77; exec xvfb-run -a -s '-screen 0 ${ARG_SCREEN}' \"$0\""
                   $<TARGET_FILE:${target}>)
  set_tests_properties(${ARG_NAME} PROPERTIES SKIP_RETURN_CODE 77
                       ENVIRONMENT "QT_QPA_PLATFORM=xcb;ASAN_OPTIONS=detect_leaks=0")
endfunction()

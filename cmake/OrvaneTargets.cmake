# Warnings are errors in development builds (scripts/test.sh, and so CI, turn this on); a
# packager's build with another compiler or optimization level must not fail on a new one.
option(ORVANE_WERROR "Treat compiler warnings in our own code as errors" OFF)

function(orvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12's -Wrestrict reports overlapping copies inside libstdc++'s std::string wherever
  # the optimizer inlines an assignment or a concatenation with a literal: some fifty in a
  # Release build of the engine, and now and then a new one at -O2 after an unrelated
  # change. None is in our code, so rewriting the lines only moves the report elsewhere.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION MATCHES "^12\\.")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# A program the build runs to make its data (skins, icons) is not what a sanitizer build
# checks: built without the sanitizers, so their reports on Qt's own threads and leaks
# cannot stop the build.
function(orvane_build_tool target)
  set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS "")
  set_property(TARGET ${target} PROPERTY LINK_OPTIONS "")
endfunction()

# The engine computes in 80-bit long double and reads the floating-point status flags
# after each computation: the compiler must neither fold nor reorder those operations.
function(orvane_fp_strict target)
  target_compile_options(${target} PRIVATE -fno-fast-math -frounding-math -ftrapping-math)
endfunction()

# One static library per engine folder, built from every .cpp in it, linking exactly the
# libraries named after USES. Static libraries are linked in dependency order, so a call
# that points the wrong way (core into ops) fails to link.
function(orvane_engine_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "USES")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    # A folder between its placeholder and its first source still links.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${arg_USES})
  orvane_warnings(${name})
  orvane_fp_strict(${name})
  # Every object of the library linked with only what it names: a call into a library it
  # does not use (core into ops) fails here, whatever a program links besides.
  add_executable(${name}_stands_alone ${PROJECT_SOURCE_DIR}/cmake/empty_main.cpp)
  target_link_libraries(${name}_stands_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
endfunction()

# One GoogleTest program per test folder; each is one ctest entry so the run stays lean.
function(orvane_test name dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ORVANE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  orvane_warnings(${name})
  orvane_fp_strict(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS engine)
endfunction()

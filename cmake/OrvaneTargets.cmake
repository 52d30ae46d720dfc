# Warnings are errors in our own code.
function(orvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# The engine computes in 80-bit long double and reads the floating-point status flags
# after each computation: the compiler must neither fold nor reorder those operations.
function(orvane_fp_strict target)
  target_compile_options(${target} PRIVATE -fno-fast-math -frounding-math -ftrapping-math)
endfunction()

# One static library per engine subsystem folder, built from every .cpp in it, so that a
# subsystem under work never breaks the build of another.
function(orvane_engine_library name)
  set(sources)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A folder between its placeholder and its first source still links.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/engine)
  orvane_warnings(${name})
  orvane_fp_strict(${name})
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

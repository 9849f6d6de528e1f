# tarnek_library(NAME DEPS...): a static library from every .cpp below src/NAME
# (a family folder of src/procedures included).
function(tarnek_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(tarnek_${name} STATIC ${sources})
  target_include_directories(tarnek_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(tarnek_${name} PUBLIC ${ARGN})
endfunction()

# tarnek_tests(NAME DEPS... [GROUPED PATTERNS...]): one GoogleTest program
# from every .cpp below tests/NAME (all families of tests/procedures in one
# program), each test a test of its own, but for those the GROUPED patterns
# name (Suite.* or Suite.Test): they need a display, a process or a
# namespace of their own and run only in the grouped tests that provide it
# (tests/CMakeLists.txt), never listed as skipped beside them.
function(tarnek_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "GROUPED")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main GTest::gmock)
  set(filter "")
  if(arg_GROUPED)
    list(JOIN arg_GROUPED ":" grouped)
    set(filter TEST_FILTER "-${grouped}")
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 ${filter}
    PROPERTIES ENVIRONMENT "TARNEK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

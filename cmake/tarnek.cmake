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

# tarnek_tests(NAME DEPS...): one GoogleTest program from every .cpp below
# tests/NAME (all families of tests/procedures in one program).
function(tarnek_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TARNEK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

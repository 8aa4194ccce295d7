# Helpers that keep each engine service its own library, so that the services
# build and test independently of one another.

# engine_module(NAME [DEPENDS other modules...] [LIBS external targets...])
# Builds engine/NAME/*.cpp into the static library engine_NAME.
function(engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(engine_${name} STATIC ${sources})
  target_include_directories(engine_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  set(deps)
  foreach(dep IN LISTS ARG_DEPENDS)
    list(APPEND deps engine_${dep})
  endforeach()
  target_link_libraries(engine_${name} PUBLIC ${deps} ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY ENGINE_MODULES engine_${name})
endfunction()

# test_suite(NAME SOURCES_DIR LIBS...)
# One GoogleTest executable per folder of tests/.
function(test_suite name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} allocation_counter GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE TOVARA_SOURCE_TREE="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "TOVARA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# One static library per folder, from every source file the folder holds.
# A folder without sources yet becomes an interface target so that the
# dependency graph stays the same while it fills up.
function(zarvo_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.qrc")
    list(APPEND sources ${found})
  endforeach()
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.(cpp|qrc)$")
  if(compiled)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${ARG_DIRS} ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${ARG_DIRS} ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test executable per folder of tests/, run by CTest with the private
# Firebird configuration and offscreen windows.
function(zarvo_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(folder "${CMAKE_CURRENT_SOURCE_DIR}/${name}")
  file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  # A folder may bring its own main(); otherwise GoogleTest's is linked.
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${folder})
  target_compile_definitions(${name}_tests PRIVATE
    ZARVO_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    ZARVO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name}_tests)
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 2400
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FIREBIRD=${ZARVO_FIREBIRD_DIR}/conf;FIREBIRD_LOCK=${ZARVO_FIREBIRD_DIR}/lock")
endfunction()

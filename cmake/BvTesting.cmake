# bv_add_gtest(NAME SOURCES... LIBS...): one GoogleTest executable registered with CTest.
if(BV_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(bv_add_gtest name)
  if(NOT BV_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY} DISCOVERY_TIMEOUT 60)
endfunction()

# bv_add_qt_gtest(NAME SOURCES... LIBS...): a GoogleTest executable whose main makes a
# QApplication first. Its tests run headless: the offscreen platform and a private runtime
# folder, so they need no display and leave nothing in the user's.
# LeakSanitizer skips only Qt's and fontconfig's one-time allocations (cmake/lsan_qt.supp).
set(BV_QT_TEST_MAIN ${CMAKE_CURRENT_LIST_DIR}/qt_gtest_main.cpp)
set(BV_LSAN_QT_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/lsan_qt.supp)
function(bv_add_qt_gtest name)
  if(NOT BV_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${BV_QT_TEST_MAIN})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Widgets Qt6::Test GTest::gmock GTest::gtest)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(runtime_dir ${CMAKE_BINARY_DIR}/test-runtime/${name})
  file(MAKE_DIRECTORY ${runtime_dir})
  file(CHMOD ${runtime_dir} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  # The test environment goes through env(1) as the tests' launcher: a list-valued
  # ENVIRONMENT does not survive test discovery.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "/usr/bin/env;QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${runtime_dir};LSAN_OPTIONS=suppressions=${BV_LSAN_QT_SUPPRESSIONS}:print_suppressions=0;BV_TEST_ARTEFACTS=${CMAKE_BINARY_DIR}/test-artefacts")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY} DISCOVERY_TIMEOUT 60)
endfunction()

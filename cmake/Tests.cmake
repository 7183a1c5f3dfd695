# GoogleTest: the system's on native builds; built from Debian's sources with
# the cross toolchain on Windows builds.
find_package(GTest QUIET)
if(NOT GTest_FOUND)
  set(GTEST_SRC /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SRC} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_library(GTest::gtest ALIAS gtest)
endif()

# One test program per tests/test_*.cpp, so that one suite's failure to build
# does not hide the others.
file(GLOB TEST_SOURCES CONFIGURE_DEPENDS tests/test_*.cpp)
if(WIN32)
  # Tests that drive the real windows.
  file(GLOB WIN32_TEST_SOURCES CONFIGURE_DEPENDS tests/win32/test_*.cpp)
  list(APPEND TEST_SOURCES ${WIN32_TEST_SOURCES})
endif()
file(GLOB TEST_SUPPORT CONFIGURE_DEPENDS tests/support/*.cpp)
add_library(k417testsupport STATIC ${TEST_SUPPORT} tests/support/TestMain.cpp)
target_link_libraries(k417testsupport PUBLIC k417core GTest::gtest)
target_compile_definitions(k417testsupport PUBLIC K417_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
foreach(src ${TEST_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE k417testsupport)
  add_test(NAME ${name} COMMAND ${name})
endforeach()

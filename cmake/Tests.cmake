# GoogleTest: the system's on native builds; built from Debian's sources with
# the cross toolchain on Windows builds.
find_package(GTest QUIET)
if(NOT GTest_FOUND)
  set(GTEST_SRC /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SRC} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
  endif()
endif()

# Fixtures are found by absolute path; a Windows program under Wine sees the
# Unix root as drive Z:.
set(K417_FIXTURES ${CMAKE_SOURCE_DIR}/tests/fixtures)
if(WIN32 AND CMAKE_CROSSCOMPILING)
  set(K417_FIXTURES Z:${K417_FIXTURES})
endif()

file(GLOB TEST_SUPPORT CONFIGURE_DEPENDS tests/support/*.cpp)
add_library(k417testsupport STATIC ${TEST_SUPPORT})
target_link_libraries(k417testsupport PUBLIC k417commands k417core GTest::gtest)
target_compile_definitions(k417testsupport PUBLIC K417_FIXTURES="${K417_FIXTURES}"
  K417_VERSION="${PROJECT_VERSION}")
# GoogleTest's header is parsed once per build, not once per test program.
target_precompile_headers(k417testsupport PRIVATE <gtest/gtest.h> <string> <vector>)
# The test programs' own code at -O1 (the library keeps the build's flags):
# their many GoogleTest macros take half as long to compile as at -O2.
set(K417_TEST_OPTIMIZE $<$<COMPILE_LANGUAGE:CXX>:-O1>)
target_compile_options(k417testsupport PRIVATE ${K417_TEST_OPTIMIZE})

# A hang fails the test instead of holding up the run.
set(K417_TEST_TIMEOUT 300)
set(K417_TEST_ENVIRONMENT "")
if(K417_SANITIZE)
  # The first report fails the test; leaks count as faults.
  list(APPEND K417_TEST_ENVIRONMENT
    "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endif()

# One test program per tests/test_*.cpp, so that one suite's failure to build
# does not hide the others.
file(GLOB TEST_SOURCES CONFIGURE_DEPENDS tests/test_*.cpp)
foreach(src ${TEST_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE k417testsupport)
  target_compile_options(${name} PRIVATE ${K417_TEST_OPTIMIZE})
  target_precompile_headers(${name} REUSE_FROM k417testsupport)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS unit TIMEOUT ${K417_TEST_TIMEOUT}
    ENVIRONMENT "${K417_TEST_ENVIRONMENT}")
  if(NOT WIN32)
    # Scratch folders of their own: the same test running at the same time in
    # another build folder must not delete them.
    set(tmp ${CMAKE_BINARY_DIR}/tmp/${name})
    file(MAKE_DIRECTORY ${tmp})
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT TMPDIR=${tmp})
  endif()
endforeach()

# Tests that drive the real windows (Windows builds, run under Wine). They
# link the GUI library and the resources (see Gui.cmake). Keys and focus are
# shared by every window of the desktop, so they run one at a time (resource
# lock "desktop"), on the display the session gives them (DISPLAY comes from
# `scripts/wine.sh session` through CTest's environment). What they share
# (tests/win32/support) is one library that each of them links.
if(WIN32)
  file(GLOB WIN32_TEST_SUPPORT CONFIGURE_DEPENDS tests/win32/support/*.cpp)
  add_library(k417guitestsupport STATIC ${WIN32_TEST_SUPPORT})
  target_link_libraries(k417guitestsupport PUBLIC k417testsupport k417gui)
  target_compile_options(k417guitestsupport PRIVATE ${K417_TEST_OPTIMIZE})

  file(GLOB WIN32_TEST_SOURCES CONFIGURE_DEPENDS tests/win32/test_*.cpp)
  foreach(src ${WIN32_TEST_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src} ${K417_GUI_RESOURCES})
    target_compile_options(${name} PRIVATE ${K417_TEST_OPTIMIZE})
    target_link_libraries(${name} PRIVATE k417guitestsupport)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      LABELS gui RESOURCE_LOCK desktop TIMEOUT ${K417_TEST_TIMEOUT})
  endforeach()

  # These start or read k417.exe and k417cli.exe from their own folder;
  # Explorer's properties are read through the version API.
  add_dependencies(test_gui_program k417 k417cli)
  add_dependencies(test_program_resources k417 k417cli)
  add_dependencies(test_window_list k417cli)
  target_link_libraries(test_program_resources PRIVATE version)

  # The programs' version resources read by a reader that is not Windows'
  # (tests/win32/test_program_resources reads them as Windows does).
  add_test(NAME program_properties
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-program-properties.sh ${PROJECT_VERSION}
            $<TARGET_FILE:k417> $<TARGET_FILE:k417cli>)
  set_tests_properties(program_properties PROPERTIES LABELS unit TIMEOUT ${K417_TEST_TIMEOUT})
endif()

# Fuzz targets (build/fuzz, clang only): each fuzz/*.cpp is one libFuzzer
# program named after its file, linked with k417core; what the targets share
# is in fuzz/FuzzSupport.h. Its seed corpus is fuzz/corpus/<name>/
# (optional); what the fuzzer finds goes to build/fuzz/corpus/<name>/ and
# crash files to build/fuzz/artifacts/<name>/, never into the source tree.
#
# CTest runs each target for FUZZ_SECONDS (environment, default 20) under the
# label "fuzz": `make test` as a short smoke run, `make fuzz` for longer.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz targets need clang: configure with CXX=clang++")
endif()

enable_testing()
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS fuzz/*.cpp)
foreach(src ${FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE k417core)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_test(NAME ${name}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/run-fuzz.sh $<TARGET_FILE:${name}> ${name})
  set_tests_properties(${name} PROPERTIES LABELS fuzz)
endforeach()

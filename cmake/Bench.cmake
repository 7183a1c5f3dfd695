# Benchmarks (native builds). `make bench` builds them in build/bench with
# Release flags; build/native compiles them too, so they keep building.
#   bench/bench_*.cpp       one program k417bench (Google Benchmark; its main
#                           comes from benchmark_main unless a file has one)
#   bench/gen_exchange.cpp  k417gen, the generator of large exchange files
#   bench/*.cpp (others)    helpers for both, in the library k417benchsupport
file(GLOB BENCH_HELPERS CONFIGURE_DEPENDS bench/*.cpp)
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS bench/bench_*.cpp)
set(BENCH_GEN ${CMAKE_SOURCE_DIR}/bench/gen_exchange.cpp)
list(REMOVE_ITEM BENCH_HELPERS ${BENCH_SOURCES} ${BENCH_GEN})

add_library(k417benchsupport STATIC ${BENCH_HELPERS})
target_link_libraries(k417benchsupport PUBLIC k417core)

find_package(benchmark REQUIRED)
add_executable(k417bench ${BENCH_SOURCES})
target_link_libraries(k417bench PRIVATE k417benchsupport benchmark::benchmark_main)

add_executable(k417gen ${BENCH_GEN})
target_link_libraries(k417gen PRIVATE k417benchsupport)

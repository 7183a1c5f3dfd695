#!/usr/bin/env bash
# Configures and builds one of the project's build folders under build/.
#   scripts/build.sh native|asan|windows|fuzz|bench [extra cmake --build args]
# JOBS sets the parallel jobs (default 2).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
config=${1:?usage: scripts/build.sh native|asan|windows|fuzz|bench}
shift

# The instrumented builds use -O1 and line tables only: with both sanitizers,
# -O2 -g takes about three times as long to compile, for nothing the reports
# need. The Windows build carries no debug information (nothing reads it
# under Wine, and it makes the static programs slow to link). The benchmark
# build optimises every program across files at link time: its few programs
# link in seconds, where every test program would take as long; the other
# builds do so for the programs users run only (cmake/Release.cmake).
env=()
case $config in
  native)  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan)    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1"
                  -DK417_SANITIZE=ON -DK417_BENCH=OFF) ;;
  windows) flags=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
                  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake) ;;
  fuzz)    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1"
                  -DK417_FUZZ=ON)
           env=(CC=clang CXX=clang++) ;;
  bench)   flags=(-DCMAKE_BUILD_TYPE=Release -DK417_TESTS=OFF -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON) ;;
  *) echo "build.sh: unknown configuration $config" >&2; exit 2 ;;
esac

# Called from make: the inner make is not a sub-make of ours (own -j, no
# directory chatter).
unset MAKEFLAGS MFLAGS MAKELEVEL

dir=build/$config
env "${env[@]}" cmake -S . -B "$dir" --log-level=WARNING "${flags[@]}" >/dev/null
cmake --build "$dir" -j"${JOBS:-2}" "$@"

#!/usr/bin/env bash
# Configures and builds one of the project's build folders under build/.
#   scripts/build.sh native|asan|windows|fuzz|bench [extra cmake --build args]
# JOBS sets the parallel jobs (default 2).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
config=${1:?usage: scripts/build.sh native|asan|windows|fuzz|bench}
shift

env=()
case $config in
  native)  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan)    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DK417_SANITIZE=ON -DK417_BENCH=OFF) ;;
  windows) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake) ;;
  fuzz)    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DK417_FUZZ=ON)
           env=(CC=clang CXX=clang++) ;;
  bench)   flags=(-DCMAKE_BUILD_TYPE=Release -DK417_TESTS=OFF) ;;
  *) echo "build.sh: unknown configuration $config" >&2; exit 2 ;;
esac

# Called from make: the inner make is not a sub-make of ours (own -j, no
# directory chatter).
unset MAKEFLAGS MFLAGS MAKELEVEL

dir=build/$config
env "${env[@]}" cmake -S . -B "$dir" --log-level=WARNING "${flags[@]}" >/dev/null
cmake --build "$dir" -j"${JOBS:-2}" "$@"

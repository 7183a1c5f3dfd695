#!/usr/bin/env bash
# Runs one fuzz target for FUZZ_SECONDS (default 20) from its seed corpus.
#   scripts/run-fuzz.sh BUILD/bin/NAME NAME
set -euo pipefail
program=$1
name=$2
seconds=${FUZZ_SECONDS:-20}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "$(dirname "$program")/.." && pwd)
found="$build/corpus/$name"
artifacts="$build/artifacts/$name"
mkdir -p "$found" "$artifacts"
# New inputs go to the first folder only; the seeds stay as committed.
corpora=("$found")
if [[ -d "$root/fuzz/corpus/$name" ]]; then corpora+=("$root/fuzz/corpus/$name"); fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
exec "$program" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "${corpora[@]}"

#!/usr/bin/env bash
# Runs a command as one named stage of a make run: a heading before, the wall
# time after, and a line in build/stage-times.txt for the closing summary.
#   scripts/timed.sh "native tests" ctest --test-dir build/native
set -uo pipefail
name=$1
shift
echo
echo "=== $name"
start=$(date +%s.%N)
"$@"
status=$?
seconds=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
mkdir -p build
printf '%-28s %7s s%s\n' "$name" "$seconds" "$( ((status)) && echo "  FAILED ($status)")" >>build/stage-times.txt
echo "=== $name: ${seconds} s$( ((status)) && echo ", FAILED ($status)")"
exit "$status"

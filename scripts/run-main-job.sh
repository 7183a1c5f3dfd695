#!/usr/bin/env bash
# The main job: convert a copy of the example exchange file with the midpoint
# preset, as the add-on's OK would, and show the report.
set -euo pipefail
cd "$(dirname "$0")/.."

cli=${K417CLI:-build/native/bin/k417cli}
run=build/run
if [[ ! -x $cli ]]; then
  echo "run-main-job: $cli is missing; build first (make build)" >&2
  exit 1
fi

mkdir -p "$run"
cp examples/JWC_TEMP.TXT "$run/JWC_TEMP.TXT"
echo "k417cli convert --midpoint $run/JWC_TEMP.TXT"
"$cli" convert --midpoint "$run/JWC_TEMP.TXT"
echo "The converted exchange file is $run/JWC_TEMP.TXT (the original: examples/JWC_TEMP.TXT)."

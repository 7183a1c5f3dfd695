#!/usr/bin/env bash
# Reads the version resources of built Windows programs with ExifTool, a
# reader that is not Windows', and checks what Explorer's properties would
# show: the version, the product, a Japanese description and the copyright.
#   scripts/check-program-properties.sh VERSION PROGRAM.exe...
set -euo pipefail
version=${1:?usage: check-program-properties.sh VERSION PROGRAM.exe...}
shift

declare -A shown
failed=0
expect() {  # tag, pattern
  if [[ ${shown[$1]:-} != $2 ]]; then
    echo "$program: $1 is '${shown[$1]:-}', expected '$2'" >&2
    failed=1
  fi
}

for program in "$@"; do
  shown=()
  while IFS=': ' read -r tag value; do
    shown[$tag]=$value
  done < <(exiftool -S -charset UTF8 -FileVersionNumber -ProductVersionNumber -FileVersion \
             -ProductVersion -ProductName -OriginalFileName -LanguageCode -CharacterSet \
             -LegalCopyright -FileDescription "$program")
  expect FileVersionNumber "$version.0"
  expect ProductVersionNumber "$version.0"
  expect FileVersion "$version"
  expect ProductVersion "$version"
  expect ProductName k417
  expect OriginalFileName "$(basename "$program")"
  expect LanguageCode Japanese
  expect CharacterSet Unicode
  expect LegalCopyright '© 2026 k417 developers'
  expect FileDescription 'k417－任意サイズ→文字種変換*'
done
if (( failed )); then exit 1; fi
echo "check-program-properties: $# programs carry version $version"

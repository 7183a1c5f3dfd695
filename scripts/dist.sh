#!/usr/bin/env bash
# Makes the Windows release from a Windows build folder that holds k417.exe
# and k417cli.exe (make dist builds them first), and checks it
# (scripts/check-dist.sh):
#   dist/k417-<version>-windows-x64.zip  k417.exe, k417cli.exe, 説明書.txt, LICENSE.txt
#   dist/k417-<version>-windows-x64.zip.sha256
#     scripts/dist.sh [BUILD [DIST]]      (default build/windows and dist)
# The version is the project's (CMakeLists.txt). The files carry the time of
# the last commit, or SOURCE_DATE_EPOCH when it is set, so that the same
# commit gives the same zip.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build/windows}
dist=${2:-dist}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
if [[ -z $version ]]; then
  echo "dist: $build is not a configured build folder" >&2
  exit 1
fi
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}
name=k417-$version-windows-x64

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$build/bin/k417.exe" "$build/bin/k417cli.exe" "$stage/"
scripts/guide-text.py docs/使い方.md "$version" "$stage/説明書.txt"
sed 's/\r*$/\r/' LICENSE >"$stage/LICENSE.txt"  # Notepad's line ends

mkdir -p "$dist"
scripts/pack-zip.py "$dist/$name.zip" "$epoch" \
  "$stage/k417.exe" "$stage/k417cli.exe" "$stage/説明書.txt" "$stage/LICENSE.txt"
(cd "$dist" && sha256sum "$name.zip" >"$name.zip.sha256")
echo "dist: wrote $dist/$name.zip"
scripts/check-dist.sh "$dist/$name.zip"

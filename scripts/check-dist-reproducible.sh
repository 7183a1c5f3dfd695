#!/usr/bin/env bash
# Builds the Windows release twice from scratch, from two copies of the
# working tree in two different places, and compares the two zips byte for
# byte: the same commit must give the same release wherever it is built.
#   scripts/check-dist-reproducible.sh
# The copies are made under build/dist-check/ and removed when the zips are
# the same; when they differ they stay there for a look.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=build/dist-check
rm -rf "$root"
# Both builds stamp the files with the same time, as two runs on one commit do.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}

zips=()
for place in first second/elsewhere; do
  tree=$root/$place/k417
  mkdir -p "$tree"
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
    tar --null -T - -cf - | tar -xf - -C "$tree"
  echo "check-dist-reproducible: building in $tree"
  (cd "$tree" && scripts/build.sh windows --target k417 k417cli >/dev/null && scripts/dist.sh >/dev/null)
  zips+=("$tree"/dist/k417-*-windows-x64.zip)
done

if ! cmp "${zips[@]}"; then
  echo "check-dist-reproducible: two builds of the same tree gave different zips; see $root" >&2
  exit 1
fi
rm -rf "$root"
echo "check-dist-reproducible: two clean builds gave the same zip, $(basename "${zips[0]}")"

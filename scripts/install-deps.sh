#!/usr/bin/env bash
# Installs what the builds and the three test runs need, on Debian 12, as root.
# Quick when everything is there: apt is only asked about what is missing.
set -euo pipefail
# dpkg and locale-gen live in the system folders, not always on a CI PATH.
export PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin"

# Toolchains, test and benchmark libraries, the cross compiler, Wine and the
# headless display the Windows tests run on; ExifTool reads the programs'
# version resources, and Python makes the release's guide and zip.
PACKAGES=(
  cmake g++ make libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools
  wine64 xvfb xauth x11-apps xdotool
  locales fonts-noto-cjk fonts-wine
  hyperfine mawk time
  libimage-exiftool-perl python3
)
# Installed without its recommends: they bring a fallback CJK font that would
# hide a missing dependency on fonts-noto-cjk.
PACKAGES_NO_RECOMMENDS=(imagemagick)

# Prints the packages among its arguments that are not installed.
missing() {
  local installed
  installed=$(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null |
              awk '$4 == "installed" { sub(/:.*/, "", $1); print $1 }' || true)
  local p
  for p in "$@"; do
    grep -qxF "$p" <<<"$installed" || echo "$p"
  done
}

mapfile -t need < <(missing "${PACKAGES[@]}")
mapfile -t need_bare < <(missing "${PACKAGES_NO_RECOMMENDS[@]}")

if (( ${#need[@]} + ${#need_bare[@]} > 0 )); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "install-deps: missing packages, run as root: ${need[*]} ${need_bare[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt_get() { apt-get -y -q -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "$@" </dev/null; }
  echo "install-deps: installing ${need[*]} ${need_bare[*]}"
  apt_get update
  if (( ${#need[@]} > 0 )); then apt_get install "${need[@]}"; fi
  if (( ${#need_bare[@]} > 0 )); then apt_get install --no-install-recommends "${need_bare[@]}"; fi
fi

# The Windows tests run with code page 932, which Wine takes from this locale.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "install-deps: the ja_JP.UTF-8 locale is missing, run as root" >&2
    exit 1
  fi
  if grep -q '^[#[:space:]]*ja_JP\.UTF-8 UTF-8' /etc/locale.gen; then
    sed -i 's/^[#[:space:]]*ja_JP\.UTF-8 UTF-8.*/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  else
    echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
  fi
  locale-gen
fi

#!/usr/bin/env bash
# Writes docs/main-window.png, docs/tolerance-dialog.png and
# docs/sizes-list.png, at 100 % display scaling, and the same at 150 %
# (docs/*-150.png), from headless runs of the add-on under Wine: the window
# is opened on a copy of examples/JWC_TEMP.TXT, the midpoint preset fills
# the ranges (Alt+M, then Yes), the tolerance dialog is opened with Alt+P,
# and the list of sizes with Alt+L, two of its rows chosen and their menu
# opened with Shift+F10; each is captured from a virtual desktop (1280 x
# 1024 at 100 %, 1920 x 1080 at 150 %); then all are closed with Escape,
# so nothing is written outside a scratch folder.
#   scripts/screenshot.sh [path/to/k417.exe]
# The program defaults to the Windows build (build/windows/bin/k417.exe).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
source "$here/wine-env.sh"

exe=$(realpath "${1:-${K417_EXE:-$root/build/windows/bin/k417.exe}}")
if [[ ! -f "$exe" ]]; then
  echo "screenshot: $exe is missing; build it first (scripts/build.sh windows --target k417)" >&2
  exit 1
fi
# One display and wineserver for the whole run, on a screen that holds the
# largest desktop below.
if [[ "${K417_WINE_SESSION:-}" != "$WINEPREFIX" ]]; then
  K417_XVFB_SCREEN=1920x1080x24 exec "$here/wine.sh" session "$here/screenshot.sh" "$exe"
fi
for tool in xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
program_pid=""
scaling_key='HKCU\Control Panel\Desktop'
cleanup() {
  if [[ -n "$program_pid" ]]; then kill "$program_pid" 2>/dev/null || true; fi
  wine64 reg delete "$scaling_key" /v LogPixels /f >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

cp "$exe" "$work/k417.exe"

shot="$work/screen.png"
capture() { import -window root -crop "${desktop_width}x${desktop_height}+0+0" +repage "$shot"; }
# Colours in a region of the last capture: 1 while it is bare desktop.
colours() { convert "$shot" -crop "$1" +repage -format %k info:; }
# Captures a region, cut down to the window in it (the desktop around it is one colour).
save_region() {
  capture
  convert "$shot" -crop "$1" +repage -trim +repage "$2"
  echo "screenshot: wrote $2 ($(identify -format %wx%h "$2"))"
}
wait_for_region() {
  for _ in $(seq 120); do
    capture
    if (( $(colours "$1") > 1 )); then sleep 1; return 0; fi
    sleep 0.5
  done
  echo "screenshot: nothing appeared in $1" >&2
  exit 1
}
key() { xdotool key --delay 80 "$@"; sleep 1; }

# One run at a display scaling (dpi), the pictures named with suffix. The
# main window opens at the size of a first start (0 x 0 in the file), which
# shows everything without scroll bars, with the tolerance dialog placed
# below it, apart, so that each capture holds one window.
shoot() {
  local dpi=$1 suffix=$2 main_left=$3 main_top=$4 dialog_left=$5 dialog_top=$6
  desktop_width=$7 desktop_height=$8
  local desktop_name=k417-shots-${desktop_width}x${desktop_height}
  rm -f "$work/JWC_TEMP.TXT"
  cp "$root/examples/JWC_TEMP.TXT" "$work/JWC_TEMP.TXT"
  {
    printf '\xEF\xBB\xBF'
    printf '%s\r\n' "$main_left" "$main_top" 0 0 \
      "$dialog_left" "$dialog_top" 0.01 0.01 0.01
    for _ in $(seq 60); do printf '0\r\n'; done
    # "全色置換" ticked for text type 5 only.
    for k in $(seq 10); do printf '%s\r\n' $(( k == 5 ? 1 : 0 )); done
  } >"$work/k417.dat"
  # Windows reads the scaling when a program starts.
  wine64 reg add "$scaling_key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1

  local main_region="$((desktop_width - main_left + 8))x$((dialog_top - main_top - 8))+$((main_left - 8))+$((main_top - 8))"
  local dialog_region="$((desktop_width - dialog_left + 8))x$((desktop_height - dialog_top + 8))+$((dialog_left - 8))+$((dialog_top - 8))"
  local title_x=$((main_left + 240)) title_y=$((main_top + 10))

  (cd "$work" && exec wine64 explorer "/desktop=$desktop_name,${desktop_width}x${desktop_height}" k417.exe) &
  program_pid=$!
  wait_for_region "$main_region"

  # Keys reach Wine through its desktop window, and the program only once
  # it is the active window there: a click on its title bar makes it so.
  local desktop
  desktop=$(xdotool search --name "$desktop_name - Wine desktop" | head -n 1)
  xdotool windowfocus --sync "$desktop"
  xdotool mousemove "$title_x" "$title_y" click 1
  sleep 0.5

  key alt+m    # 中間指定: the confirmation box asks first
  key Return   # はい (Yes) is its default button
  mkdir -p "$root/docs"
  save_region "$main_region" "$root/docs/main-window$suffix.png"

  key alt+p    # 前後指定: the tolerance dialog
  wait_for_region "$dialog_region"
  save_region "$dialog_region" "$root/docs/tolerance-dialog$suffix.png"

  key Escape   # closes the dialog

  # The list opens beside the main window, with the focus on its first
  # row; two rows that no type takes (a range and a colour) are chosen and
  # their menu opened from the keyboard; both windows and the menu are
  # captured together.
  key alt+l    # 一覧: the list of sizes
  key Down Down shift+Down
  key shift+F10
  capture
  convert "$shot" -trim +repage "$root/docs/sizes-list$suffix.png"
  echo "screenshot: wrote $root/docs/sizes-list$suffix.png ($(identify -format %wx%h "$root/docs/sizes-list$suffix.png"))"

  key Escape   # closes the menu
  key Escape   # closes the list
  key Escape   # and the main window, writing nothing
  for _ in $(seq 40); do
    kill -0 "$program_pid" 2>/dev/null || { program_pid=""; break; }
    sleep 0.5
  done
  if [[ -n "$program_pid" ]]; then
    echo "screenshot: the program did not end after Escape" >&2
    exit 1
  fi
  # The desktop stays; the next run's windows open on it.
  sleep 1
}

# At 150 % the list has room beside the main window on a 1920 x 1080
# screen, as such laptops have, not on 1280 x 1024.
shoot 96 "" 24 24 24 530 1280 1024
shoot 144 -150 24 16 24 724 1920 1080

#!/usr/bin/env bash
# Opens the add-on under Wine on your display, the way the host starts it: a
# folder holding k417.exe and a fresh copy of examples/JWC_TEMP.TXT
# (build/gui-run/); k417.dat stays there from one run to the next. When the
# window closes, says whether the file was answered (first line "hd") or left
# for the host as it was ("hq").
#   scripts/gui.sh [path/to/k417.exe]
# The program defaults to the Windows build (build/windows/bin/k417.exe).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
source "$here/wine-env.sh"

exe=$(realpath "${1:-${K417_EXE:-$root/build/windows/bin/k417.exe}}")
if [[ ! -f "$exe" ]]; then
  echo "gui: $exe is missing; build it first (scripts/build.sh windows --target k417)" >&2
  exit 1
fi
if [[ -z "${DISPLAY:-}" ]]; then
  cat >&2 <<'HELP'
gui: no DISPLAY to open the window on. Run this from a desktop session or
over `ssh -X`. On a machine without a screen, start a virtual one and watch
it with a VNC viewer (apt-get install x11vnc):
  Xvfb :7 -screen 0 1280x1024x24 & x11vnc -display :7 &
  DISPLAY=:7 scripts/gui.sh
For pictures without a display, scripts/screenshot.sh runs headless.
HELP
  exit 1
fi

# The tests' sessions use the same prefix with a server of their own.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
if ! flock -n 9; then
  echo "gui: a test run is using $WINEPREFIX; wait for it, or set K417_WINEPREFIX" >&2
  exit 1
fi
"$here/wine.sh" prefix 9>&-

run="$root/build/gui-run"
mkdir -p "$run"
cp "$exe" "$run/k417.exe"
cp "$root/examples/JWC_TEMP.TXT" "$run/JWC_TEMP.TXT"
echo "gui: running $run/k417.exe"
status=0
(cd "$run" && wine64 k417.exe) 9>&- || status=$?

first=$(head -n 1 "$run/JWC_TEMP.TXT" | tr -d '\r')
case $first in
  hd) echo "gui: OK: JWC_TEMP.TXT holds the answer; settings saved in $run/k417.dat" ;;
  hq) echo "gui: closed without OK: JWC_TEMP.TXT is as the host wrote it" ;;
  *)  echo "gui: JWC_TEMP.TXT begins with \"$first\"" ;;
esac
exit "$status"

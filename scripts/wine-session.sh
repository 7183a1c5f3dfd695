#!/usr/bin/env bash
# Runs a command with the Wine prefix ready, one Xvfb display and one
# persistent wineserver shared by every Windows program the command starts,
# and stops both afterwards, whatever way the command ends. Everything the
# command starts inherits DISPLAY and K417_WINE_SESSION.
#   scripts/wine-session.sh ctest --test-dir build/windows
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Wine's environment (locale included) for the Wine programs only; the command
# itself keeps the caller's, and wine-run.sh sets it again for each program.
in_wine_env() ( source "$here/wine-env.sh"; "$@" )
prefix=$(in_wine_env printenv WINEPREFIX)

# One session per prefix at a time: two persistent servers cannot share it.
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9

state=$(mktemp -d)
xvfb_pid=""
stop() {
  if [[ -d "$prefix" ]]; then in_wine_env wineserver -k 9>&- >/dev/null 2>&1 || true; fi
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$state"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The display: Xvfb picks a free number and tells it through the pipe.
mkfifo "$state/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
  3>"$state/display" </dev/null >/dev/null 2>&1 9>&- &
xvfb_pid=$!
display=""
read -r -t 60 display <"$state/display" || true
if [[ -z "$display" ]]; then
  echo "wine-session: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$display"

# Holding the lock, any server still running on the prefix was left behind
# by a session that was killed.
if [[ -d "$prefix" ]]; then in_wine_env wineserver -k </dev/null >/dev/null 2>&1 9>&- || true; fi
in_wine_env "$here/wine-prefix.sh" 9>&-

# A persistent server, and the prefix's background services started now with
# their output detached: started by the first test, they would hold its
# output open and keep CTest waiting for ever.
in_wine_env wineserver -p </dev/null >/dev/null 2>&1 9>&-
in_wine_env wine64 wineboot </dev/null >/dev/null 2>&1 9>&-

export K417_WINE_SESSION="$prefix"
status=0
"$@" 9>&- || status=$?
exit "$status"

#!/usr/bin/env bash
# Runs one Windows program under Wine: the cross build's CTest emulator.
# Inside a session (scripts/wine-session.sh) the program joins the shared
# display and wineserver; alone, it gets a session of its own.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"
if [[ "${K417_WINE_SESSION:-}" != "$WINEPREFIX" ]]; then
  exec "$here/wine-session.sh" "$here/wine-run.sh" "$@"
fi
exec wine64 "$@"

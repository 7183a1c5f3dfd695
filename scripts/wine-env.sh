# Environment for running the Windows programs under Wine; sourced by
# scripts/wine.sh, gui.sh and screenshot.sh. The prefix lives in the build
# folder, so nothing lands in the home folder.
K417_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="${K417_WINEPREFIX:-$K417_ROOT/build/wineprefix}"
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko prompts, no menu entries written for the desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine takes the ANSI code page from the locale: this one gives 932. Any
# LC_ALL or LC_CTYPE would win over LANG and turn it back to 1252.
export LANG=ja_JP.UTF-8
unset LC_ALL LC_CTYPE LC_COLLATE LC_MESSAGES LC_NUMERIC LC_TIME LC_MONETARY LANGUAGE
# wine64 and wineserver are not on Debian's PATH.
export PATH="/usr/lib/wine:$PATH"

#!/usr/bin/env bash
# Makes the Wine prefix the Windows tests run in, once: a second run finds the
# stamp and returns at once. A change to this script makes a new prefix.
# Runs inside scripts/wine-session.sh (it needs the display, and no
# persistent wineserver yet).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"

stamp="$WINEPREFIX/.k417-prefix"
version=$(sha1sum "$here/wine-prefix.sh" "$here/wine-env.sh" | sha1sum | cut -c1-40)
if [[ -f "$stamp" && "$(<"$stamp")" == "$version" ]]; then
  exit 0
fi

echo "wine-prefix: setting up $WINEPREFIX"
# Start over rather than patch a prefix left half made.
if [[ -d "$WINEPREFIX" ]]; then wineserver -k >/dev/null 2>&1 || true; fi
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"

quiet() { "$@" </dev/null >/dev/null 2>&1; }
quiet wine64 wineboot -i

reg_sz() { quiet wine64 reg add "$1" /v "$2" /t REG_SZ /d "$3" /f; }
reg_dword() { quiet wine64 reg add "$1" /v "$2" /t REG_DWORD /d "$3" /f; }

# A crash must end the program with a failure: no crash dialog (it would wait
# for a click that never comes) and no debugger attached.
reg_dword 'HKCU\Software\Wine\WineDbg' ShowCrashDialog 0
reg_sz 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' Debugger false

# A virtual desktop: title bars are drawn and windows close at once (with no
# window manager, destroying a visible window takes about two seconds).
reg_sz 'HKCU\Software\Wine\Explorer' Desktop Default
reg_sz 'HKCU\Software\Wine\Explorer\Desktops' Default 1024x768

# The Japanese UI fonts a window asks for, mapped to the CJK font that is
# installed, so that no text depends on Wine's own choice of a fallback.
subst='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
for face in "ＭＳ ゴシック" "ＭＳ Ｐゴシック" "MS Gothic" "MS PGothic" "MS UI Gothic" \
            "Meiryo" "Meiryo UI" "Yu Gothic" "Yu Gothic UI" "MS Shell Dlg" "MS Shell Dlg 2"; do
  reg_sz "$subst" "$face" "Noto Sans CJK JP"
done
for face in "ＭＳ 明朝" "ＭＳ Ｐ明朝" "MS Mincho" "MS PMincho"; do
  reg_sz "$subst" "$face" "Noto Serif CJK JP"
done

# Debian's Wine does not look in fonts-wine's folder: without Marlett the
# caption buttons draw as letters.
cp /usr/share/wine/fonts/marlett.ttf /usr/share/wine/fonts/tahoma*.ttf \
  "$WINEPREFIX/drive_c/windows/Fonts/"

# Let the server write the registry out before the prefix counts as made.
wineserver -w
echo "$version" >"$stamp"

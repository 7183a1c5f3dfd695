#!/usr/bin/env bash
# The Windows programs under Wine, in the project's prefix with its
# environment (scripts/wine-env.sh).
#   scripts/wine.sh session COMMAND [ARGS...]
#     runs COMMAND with the prefix ready, one Xvfb display and one persistent
#     wineserver shared by every Windows program it starts, and stops both
#     afterwards, whatever way COMMAND ends. Everything COMMAND starts
#     inherits DISPLAY and K417_WINE_SESSION.
#       scripts/wine.sh session ctest --test-dir build/windows
#   scripts/wine.sh run PROGRAM [ARGS...]
#     one Windows program: the cross build's CTest emulator. Inside a session
#     it joins the shared display and server; alone, it gets a session of its
#     own.
#   scripts/wine.sh prefix
#     makes the prefix, once: a second call finds the stamp and returns at
#     once; a change to how it is made, or to wine-env.sh, makes a new one.
#     Needs a display and no persistent wineserver yet.
#   scripts/wine.sh stop
#     stops any wineserver still running on the prefix.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Wine's environment (locale included) for the Wine programs only; a
# session's command keeps the caller's, and run sets it for each program.
in_wine_env() ( source "$here/wine-env.sh"; "$@" )

wine_session() {
  local prefix
  prefix=$(in_wine_env printenv WINEPREFIX)

  # One session per prefix at a time: two persistent servers cannot share it.
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9

  state=$(mktemp -d)
  xvfb_pid=""
  end_session() {
    wine_stop 9>&-
    if [[ -n "$xvfb_pid" ]]; then
      kill "$xvfb_pid" 2>/dev/null || true
      wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$state"
  }
  trap end_session EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM

  # The display: Xvfb picks a free number and tells it through the pipe. Its
  # screen holds the Wine desktops the session's programs open
  # (K417_XVFB_SCREEN, for pictures of larger ones).
  mkfifo "$state/display"
  Xvfb -displayfd 3 -screen 0 "${K417_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp \
    3>"$state/display" </dev/null >/dev/null 2>&1 9>&- &
  xvfb_pid=$!
  local display=""
  read -r -t 60 display <"$state/display" || true
  if [[ -z "$display" ]]; then
    echo "wine.sh: Xvfb did not start" >&2
    exit 1
  fi
  export DISPLAY=":$display"

  # Holding the lock, any server still running on the prefix was left behind
  # by a session that was killed.
  wine_stop 9>&-
  (wine_prefix) 9>&-

  # A persistent server, and the prefix's background services started now with
  # their output detached: started by the first test, they would hold its
  # output open and keep CTest waiting for ever.
  in_wine_env quiet wineserver -p 9>&-
  in_wine_env quiet wine64 wineboot 9>&-

  export K417_WINE_SESSION="$prefix"
  local status=0
  "$@" 9>&- || status=$?
  exit "$status"
}

wine_run() {
  source "$here/wine-env.sh"
  if [[ "${K417_WINE_SESSION:-}" != "$WINEPREFIX" ]]; then
    exec "$here/wine.sh" session "$here/wine.sh" run "$@"
  fi
  exec wine64 "$@"
}

# A Wine step run quietly; when it fails, its name and the end of what it
# printed. The output goes to a file, not a pipe: the services that wineboot
# leaves running would hold a pipe open.
quiet() {
  local log status=0
  log=$(mktemp)
  "$@" </dev/null >"$log" 2>&1 || status=$?
  if ((status)); then
    echo "wine.sh: '$*' failed ($status):" >&2
    tail -n 20 "$log" >&2
  fi
  rm -f "$log"
  return "$status"
}

wine_prefix() {
  source "$here/wine-env.sh"
  local stamp="$WINEPREFIX/.k417-prefix" version
  version=$({ cat "$here/wine-env.sh"; declare -f quiet make_prefix; } | sha1sum | cut -c1-40)
  if [[ -f "$stamp" && "$(<"$stamp")" == "$version" ]]; then
    return 0
  fi

  echo "wine.sh: setting up $WINEPREFIX"
  # A first boot on a fresh machine has been seen to fail once and not again:
  # one more try from scratch before giving up. Each try is a process of its
  # own so that set -e holds inside it.
  if ! "$here/wine.sh" make-prefix; then
    echo "wine.sh: setting up the prefix again" >&2
    "$here/wine.sh" make-prefix
  fi
  echo "$version" >"$stamp"
}

make_prefix() {
  source "$here/wine-env.sh"
  # Start over rather than patch a prefix left half made.
  if [[ -d "$WINEPREFIX" ]]; then wineserver -k >/dev/null 2>&1 || true; fi
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"

  quiet wine64 wineboot -i

  reg_sz() { quiet wine64 reg add "$1" /v "$2" /t REG_SZ /d "$3" /f; }
  reg_dword() { quiet wine64 reg add "$1" /v "$2" /t REG_DWORD /d "$3" /f; }

  # A crash must end the program with a failure: no crash dialog (it would
  # wait for a click that never comes) and no debugger attached.
  reg_dword 'HKCU\Software\Wine\WineDbg' ShowCrashDialog 0
  reg_sz 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' Debugger false

  # A virtual desktop: title bars are drawn and windows close at once (with
  # no window manager, destroying a visible window takes about two seconds).
  reg_sz 'HKCU\Software\Wine\Explorer' Desktop Default
  reg_sz 'HKCU\Software\Wine\Explorer\Desktops' Default 1024x768

  # The Japanese UI fonts a window asks for, mapped to the CJK font that is
  # installed, so that no text depends on Wine's own choice of a fallback.
  local subst='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' face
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
}

wine_stop() (
  source "$here/wine-env.sh"
  if [[ -d "$WINEPREFIX" ]]; then wineserver -k </dev/null >/dev/null 2>&1 || true; fi
)

case ${1:-} in
  session | run | prefix | stop)
    subcommand=$1
    shift
    "wine_$subcommand" "$@"
    ;;
  make-prefix)
    make_prefix
    ;;
  *)
    echo "usage: scripts/wine.sh session COMMAND... | run PROGRAM... | prefix | stop" >&2
    exit 2
    ;;
esac

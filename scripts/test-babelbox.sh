#!/bin/sh
# Tests Babelbox.exe, the editor's Windows window, under 32-bit Wine: the
# test program drives the window through its controls' messages (open a
# four-code-page file, edit in place and in the dialog, undo, filter, find
# and replace, save byte for byte, the refused save's dialog, the save
# prompts, a damaged file). Then starts Babelbox.exe itself on that file and
# checks that it comes up and closes on WM_CLOSE.
#   scripts/test-babelbox.sh [--no-build] [gtest arguments...]
# Builds what it needs (make windows-x86 with the targets Babelbox and
# babelbox_win_tests only). Wine prefix: $WINEPREFIX, default
# /tmp/qj-wine-babelbox; windows are made by Wine's null display driver, so
# no X server is needed. Exits non-zero when a check failed.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
build=yes
if [ "${1:-}" = "--no-build" ]; then build=no; shift; fi

WINE=$(command -v wine || { [ -x /usr/lib/wine/wine ] && echo /usr/lib/wine/wine; } || true)
if [ -z "$WINE" ]; then
  echo "test-babelbox: no 32-bit Wine (scripts/install-deps.sh --windows --wine32)" >&2
  exit 2
fi
if [ $build = yes ]; then
  make --no-print-directory windows-x86 WINDOWS_TARGETS="Babelbox babelbox_win_tests babelbox_run_check"
fi
WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/qj-wine-babelbox}"
WINEDEBUG="${WINEDEBUG:--all}"
# A UTF-8 host locale reaches every file name; the texts carry their own pages.
LC_ALL=C.UTF-8
export WINEPREFIX WINEDEBUG LC_ALL
if [ ! -d "$WINEPREFIX" ]; then
  WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml=" "$WINE" wineboot --init >/dev/null 2>&1 || true
fi
# No X server here: Wine's null display driver makes the windows.
if [ -z "${DISPLAY:-}" ]; then
  "$WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  # The prefix's desktop may have started before the key (a new prefix's
  # does, and has no display to draw on): wait for the prefix's server to
  # end, so the tests start a desktop that reads it.
  "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -w
fi

status=0
echo "== babelbox_win_tests, 32-bit, under $WINE"
"$WINE" "$root/build-windows-x86/bin/babelbox_win_tests.exe" --gtest_brief=1 "$@" || status=1

# The program itself: started on a file, it shows the file's rows and ends
# on WM_CLOSE.
echo "== Babelbox.exe started on a file"
work=$(mktemp -d "${TMPDIR:-/tmp}/qj-babelbox.XXXXXX")
trap 'rm -rf "$work"' EXIT
if "$WINE" "$root/build-windows-x86/bin/babelbox_run_check.exe" \
     "$root/build-windows-x86/bin/Babelbox.exe" "Z:$(echo "$work" | tr / '\\')\\four.lan" >"$work/out" 2>&1; then
  echo "ok   $(cat "$work/out" | tr -d '\r')"
else
  echo "FAIL Babelbox.exe: $(cat "$work/out" | tr -d '\r')"
  status=1
fi
exit $status

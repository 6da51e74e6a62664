#!/bin/sh
# Builds the 64-bit Windows library tests (make windows-x64) and runs them
# under Wine, in a Wine prefix of its own under /tmp. Arguments go to the
# test program (--gtest_filter=...). Exits with the tests' status.
set -eu
cd "$(dirname "$0")/.."
make --no-print-directory windows-x64
WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/qj-wine-x64}"
export WINEPREFIX
WINEDEBUG="${WINEDEBUG:--all}"
export WINEDEBUG
# Wine takes the ANSI code page, the library's default on Windows, from the
# host's locale; the tests expect windows-1252, and a UTF-8 host locale
# reaches every file name.
LC_ALL=C.UTF-8
export LC_ALL
WINE=$(command -v wine64 || { [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64; } || command -v wine || true)
if [ -z "$WINE" ]; then
  echo "test-windows: no wine64 (scripts/install-deps.sh --windows installs it)" >&2
  exit 2
fi
if [ ! -d "$WINEPREFIX" ]; then
  # A new prefix is set up once, without asking for Mono or Gecko.
  WINEDLLOVERRIDES="mscoree,mshtml=" "$WINE" wineboot --init >/dev/null 2>&1 || true
fi
exec "$WINE" build-windows-x64/bin/library_tests.exe --gtest_brief=1 "$@"

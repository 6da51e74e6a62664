#!/bin/sh
# Builds the Windows programs and runs the library's and qjlang's tests under
# Wine: the 64-bit build under wine64, the 32-bit one under 32-bit Wine.
#   BITS=64|32|both (default both)  which builds
#   SUITES="library cli com"        which test programs (library_tests, cli_tests, com_tests);
#                                   by default all of them on 32-bit and the COM
#                                   server's on 64-bit (see the Makefile's windows targets)
# Each bitness has a Wine prefix of its own, $QJ_WINE_PREFIX-x64 and -x86
# (default /tmp/qj-wine-x64 and -x86). Other arguments go to
# every test program (--gtest_filter=...). Exits non-zero when a build or a
# test fails, after running them all.
set -eu
cd "$(dirname "$0")/.."
BITS="${BITS:-both}"
SUITES_32="${SUITES:-library cli com}"
SUITES_64="${SUITES:-com}"
case "$BITS" in
  both) BITS="64 32" ;;
  32 | 64) ;;
  *) echo "test-windows: BITS must be 32, 64 or both" >&2; exit 2 ;;
esac
WINEDEBUG="${WINEDEBUG:--all}"
export WINEDEBUG
# Wine takes the ANSI code page, the library's default on Windows, from the
# host's locale; the tests expect windows-1252, and a UTF-8 host locale
# reaches every file name.
LC_ALL=C.UTF-8
export LC_ALL

status=0
for bits in $BITS; do
  if [ "$bits" = 64 ]; then
    arch=x64 winearch=win64
    WINE=$(command -v wine64 || { [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64; } || true)
  else
    arch=x86 winearch=win32
    WINE=$( [ -x /usr/lib/wine/wine ] && echo /usr/lib/wine/wine || true)
  fi
  if [ -z "$WINE" ]; then
    echo "test-windows: no $bits-bit Wine (scripts/install-deps.sh --windows$( [ "$bits" = 32 ] && echo ' --wine32'))" >&2
    exit 2
  fi
  if [ "$bits" = 64 ]; then suites=$SUITES_64; else suites=$SUITES_32; fi
  targets="QJ_Language qjlang"
  for suite in $suites; do targets="$targets ${suite}_tests"; done
  make --no-print-directory windows-$arch WINDOWS_TARGETS="$targets" WINDOWS_TARGETS_X64="$targets"
  WINEPREFIX="${QJ_WINE_PREFIX:-${TMPDIR:-/tmp}/qj-wine}-$arch"
  export WINEPREFIX
  if [ ! -d "$WINEPREFIX" ]; then
    # A new prefix is set up once, without asking for Mono or Gecko.
    WINEARCH=$winearch WINEDLLOVERRIDES="mscoree,mshtml=" "$WINE" wineboot --init >/dev/null 2>&1 || true
  fi
  for suite in $suites; do
    echo "== $suite tests, $bits-bit, under $WINE"
    "$WINE" "build-windows-$arch/bin/${suite}_tests.exe" --gtest_brief=1 "$@" || status=1
  done
done
exit $status

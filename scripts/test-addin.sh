#!/bin/sh
# Tests the add-in's DLL and the native person port under Wine, 32-bit (the
# IDE's bitness): builds what it needs (build-windows-x86, low optimisation
# for the test programs is the build folder's choice), runs the person port's
# tests, checks that QJ_Language_AddIn.dll imports Windows' own DLLs only,
# registers it with regsvr32 in a Wine prefix of its own, runs the tests
# against the stand-in IDE, unregisters it and checks that its keys are gone.
#   scripts/test-addin.sh [--no-build]
# Exits non-zero when a check failed.
set -eu
# The windows need a display: a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && [ -z "${QJ_UNDER_XVFB:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "test-addin: no display and no xvfb-run (scripts/install-deps.sh --windows)" >&2; exit 2; }
  QJ_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
cd "$(dirname "$0")/.."
root=$(pwd)
build=yes
[ "${1:-}" = --no-build ] && build=no

WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/qj-wine-addin}"
WINEDEBUG="${WINEDEBUG:--all}"
LC_ALL=C.UTF-8
export WINEPREFIX WINEDEBUG LC_ALL

wine=$(command -v wine || { [ -x /usr/lib/wine/wine ] && echo /usr/lib/wine/wine; } || true)
if [ -z "$wine" ]; then
  echo "test-addin: no Wine for 32-bit programs (scripts/install-deps.sh --windows --wine32)" >&2
  exit 2
fi
dir=$root/build-windows-x86
if [ $build = yes ]; then
  make --no-print-directory windows-x86 WINDOWS_TARGETS="QJ_Language_AddIn dialogs_win_tests addin_com_tests"
fi
if [ ! -d "$WINEPREFIX" ]; then
  WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot --init >/dev/null 2>&1 || true
fi

failed=0
pass() { echo "ok   $1"; }
fail() { echo "FAIL $1"; failed=1; }
win_path() { echo "Z:$1" | tr / '\\'; }
dll=$dir/bin/QJ_Language_AddIn.dll

# Windows' own DLLs, in any letter case.
own='^(kernel32|user32|gdi32|advapi32|ole32|oleaut32|comctl32|comdlg32|shell32|shlwapi|uxtheme|msvcrt|normaliz|ws2_32|rpcrt4|version|imm32|api-ms-win-.*)\.dll$'
imports=$(i686-w64-mingw32-objdump -p "$dll" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
others=$(echo "$imports" | grep -Ev "$own" || true)
if [ -n "$imports" ] && [ -z "$others" ]; then
  pass "QJ_Language_AddIn.dll imports Windows' own DLLs only ($(echo $imports | tr ' ' ','))"
else
  fail "QJ_Language_AddIn.dll imports $others"
fi

# The entry points COM and regsvr32 look up (DllInstall for a per-user
# registration, regsvr32 /n /i:user), and nothing else: the library linked
# inside must not leak its C++ calls out of the add-in.
exports=$(i686-w64-mingw32-objdump -p "$dll" | sed -n '/Ordinal\/Name Pointer/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p' | sort | tr '\n' ' ')
if [ "$exports" = "DllCanUnloadNow DllGetClassObject DllInstall DllRegisterServer DllUnregisterServer " ]; then
  pass "QJ_Language_AddIn.dll exports its five COM entry points only"
else
  fail "QJ_Language_AddIn.dll exports $(echo "$exports" | wc -w) names: $(echo "$exports" | cut -c1-300)"
fi

if "$wine" "$dir/bin/dialogs_win_tests.exe" >"$dir/dialogs_win_tests.log" 2>&1; then
  pass "person port ($(grep -c '^\[       OK' "$dir/dialogs_win_tests.log") tests)"
else
  cat "$dir/dialogs_win_tests.log"; fail "person port"
fi

if "$wine" regsvr32 /s "$(win_path "$dll")"; then pass "regsvr32"; else fail "regsvr32"; fi
if "$wine" "$dir/bin/addin_com_tests.exe" >"$dir/addin_com_tests.log" 2>&1; then
  pass "add-in against the stand-in IDE ($(grep -c '^\[       OK' "$dir/addin_com_tests.log") tests)"
else
  cat "$dir/addin_com_tests.log"; fail "add-in against the stand-in IDE"
fi
if "$wine" regsvr32 /s /u "$(win_path "$dll")"; then pass "regsvr32 /u"; else fail "regsvr32 /u"; fi
# Wine's reg prints its "unable to find" on standard output: its exit status
# says whether the key is there.
has_key() { "$wine" reg query "$1" >/dev/null 2>&1; }
if ! has_key 'HKCU\Software\Microsoft\Visual Basic\6.0\Addins\TKLanguagesSupport.Connect' &&
   ! has_key 'HKCR\TKLanguagesSupport.Connect'; then
  pass "unregistered: no add-in entry, no ProgID"
else
  fail "keys left after unregistering"
fi
exit $failed

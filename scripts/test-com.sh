#!/bin/sh
# Tests the in-process COM server (QJ_Language.dll) under Wine with clients
# nobody here wrote: Wine's own VBScript and JScript hosts (cscript).
#   scripts/test-com.sh [--bits 32|64|both] [--no-build] [--bench]
# Builds the DLL and qjlang.exe of each bitness (make windows-x64 / -x86,
# those targets only), makes a Wine prefix of its own (WINEPREFIX, default
# /tmp/qj-wine-com), registers the DLL with regsvr32, runs the clients and
# checks each verdict, among them a load of the figures' language file
# (100,000 texts) and the figures script itself on a small file. With both
# bitnesses it also registers both, unregisters one and checks that the
# other still works, and that nothing is left once both are unregistered.
# --bench also prints the figures of bench/windows/translate_figures.vbs
# (Translate against a Scripting.Dictionary over 100,000 texts;
# TranslateComponent of a 200-control form) and the server's own share of a
# call (com_invoke_test --figures). Exits non-zero when a check failed.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

bits=both
build=yes
bench=no
while [ $# -gt 0 ]; do
  case $1 in
    --bits) bits=$2; shift 2 ;;
    --no-build) build=no; shift ;;
    --bench) bench=yes; shift ;;
    *) echo "usage: $0 [--bits 32|64|both] [--no-build] [--bench]" >&2; exit 2 ;;
  esac
done
case $bits in 32|64) list=$bits ;; both) list="64 32" ;; *) echo "test-com: --bits 32, 64 or both" >&2; exit 2 ;; esac

WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/qj-wine-com}"
WINEDEBUG="${WINEDEBUG:--all}"
# The ANSI code page Wine takes from the host locale; the fixtures are windows-1252 text.
LC_ALL=C.UTF-8
export WINEPREFIX WINEDEBUG LC_ALL

wine_for() {  # the loader of a bitness: wine64 for 64-bit, wine (32-bit) for 32-bit
  # Debian's wine32 and wine64 packages put their loaders in /usr/lib/wine;
  # the wine package adds the commands on PATH.
  if [ "$1" = 64 ]; then
    command -v wine64 || { [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64; } || true
  else
    command -v wine || { [ -x /usr/lib/wine/wine ] && echo /usr/lib/wine/wine; } || true
  fi
}
build_dir() { if [ "$1" = 64 ]; then echo "$root/build-windows-x64"; else echo "$root/build-windows-x86"; fi; }

for b in $list; do
  if [ -z "$(wine_for "$b")" ]; then
    echo "test-com: no Wine for $b-bit programs (scripts/install-deps.sh --windows)" >&2
    exit 2
  fi
  if [ $build = yes ]; then
    arch=x64; [ "$b" = 32 ] && arch=x86
    targets="QJ_Language qjlang com_registration_test com_invoke_test"
    make --no-print-directory "windows-$arch" WINDOWS_TARGETS="$targets" WINDOWS_TARGETS_X64="$targets"
  fi
done

W64=$(wine_for 64)
if [ ! -d "$WINEPREFIX" ]; then
  WINEDLLOVERRIDES="mscoree,mshtml=" "${W64:-$(wine_for 32)}" wineboot --init >/dev/null 2>&1 || true
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/qj-com-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
here=$root/tests/windows/com
failed=0
pass() { echo "ok   $1"; }
fail() { echo "FAIL $1"; failed=1; }

win_path() { echo "Z:$1" | tr / '\\'; }

# The fixtures: a language file written by qjlang.exe from a JSON record, and
# profile files (CRLF, as Windows programs write them).
make_fixtures() {  # bits
  python3 "$here/make_fixture.py" "$work/fixture.json"
  "$(wine_for "$1")" "$(build_dir "$1")/bin/qjlang.exe" write "$(win_path "$work/fixture.json")" \
    "$(win_path "$work/app.lan")" >/dev/null
  printf '[Indexes]\r\n1=#reserved\r\n2=#reserved\r\n5=Proj.Form1.Caption\r\nProj.Form1.Caption=5\r\nBroken=x\r\n[Languages]\r\n1=English\r\n2=German\r\n[German]\r\n1=Hallo\r\n' >"$work/app.ini"
  python3 "$here/make_fixture.py" --texts 2000 --form-controls 20 "$work/small.json"
  "$(wine_for "$1")" "$(build_dir "$1")/bin/qjlang.exe" write "$(win_path "$work/small.json")" \
    "$(win_path "$work/small.lan")" >/dev/null
  printf '[KeywordsInstr]\r\nNumber=2\r\n1=MsgBox\r\n2=Debug.Print\r\n3=Stale\r\n' >"$work/config.ini"
}

# The figures' language file: 100,000 numbered texts and a form of 200
# controls; written once (the file is the same for both bitnesses).
make_large() {  # bits
  [ -f "$work/bench.lan" ] && return 0
  python3 "$here/make_fixture.py" --texts 100000 --form-controls 200 "$work/bench.json"
  "$(wine_for "$1")" "$(build_dir "$1")/bin/qjlang.exe" write "$(win_path "$work/bench.json")" \
    "$(win_path "$work/bench.lan")" >/dev/null
}

# figures BITS LAN N C: runs the figures script; prints its figures and
# passes when every text it checked was right.
figures() {
  cat "$here/form_classes.vbs" "$root/bench/windows/translate_figures.vbs" >"$work/figures.vbs"
  if "$(wine_for "$1")" cscript //nologo "$(win_path "$work/figures.vbs")" \
       "$(win_path "$2")" "$3" "$4" >"$work/out.txt" 2>&1 &&
     grep -q '^verdict: 0 wrong' "$work/out.txt"; then
    grep -v '^verdict' "$work/out.txt"
  else
    cat "$work/out.txt"
    return 1
  fi
}

# run_vbs BITS NAME SCRIPT: the shared checks and the client as one script.
# A client passes when it exits 0 and printed its verdict line: Wine's cscript
# also exits 0 when a script stops on an error.
run_client() {  # bits name script
  if "$(wine_for "$1")" cscript //nologo "$(win_path "$3")" "$(win_path "$work/app.lan")" \
       "$(win_path "$work/app.ini")" "$(win_path "$work/config.ini")" >"$work/out.txt" 2>&1 &&
     grep -q '^verdict: [0-9]* checks, 0 failed' "$work/out.txt"; then
    pass "$1-bit $2 ($(sed -n 's/^verdict: \([0-9]*\) checks.*/\1/p' "$work/out.txt") checks)"
  else
    cat "$work/out.txt"
    fail "$1-bit $2"
  fi
}
run_vbs() {  # bits name script: the shared checks, the form classes and the client as one script
  cat "$here/check.vbs" "$here/form_classes.vbs" "$here/$3" >"$work/$3"
  run_client "$1" "$2" "$work/$3"
}

can_create() {  # bits progid
  "$(wine_for "$1")" cscript //nologo "$(win_path "$here/created.vbs")" "$2"
}

register() {  # bits [/u]
  "$(wine_for "$1")" regsvr32 /s ${2:-} "$(win_path "$(build_dir "$1")/bin/QJ_Language.dll")"
}

# The type library as clients get it, read by the system's own reader
# (oleaut32): the one registered (what VB6's References and the script hosts
# load) and the one embedded in the DLL, each compared with the table of
# identifiers, slots, argument types and defaults; and the files the build
# compiled, read byte by byte, with the vtable order of the server's header.
check_typelib() {  # bits
  triple=x86_64-w64-mingw32; [ "$1" = 32 ] && triple=i686-w64-mingw32
  probe=$work/typelib_probe$1.exe
  tlb_dir=$(build_dir "$1")/typelib
  if ! "$triple-gcc" -municode -o "$probe" "$root/library/com/typelib_probe.c" -loleaut32 -lole32; then
    fail "$1-bit type library probe builds"; return
  fi
  for what in --registered "$(win_path "$(build_dir "$1")/bin/QJ_Language.dll")"; do
    name="registered"; [ "$what" = --registered ] || name="embedded"
    if "$(wine_for "$1")" "$probe" "$what" >"$work/probe.txt" 2>"$work/out.txt" &&
       python3 "$root/library/com/check_typelib.py" --probe-output "$work/probe.txt" >>"$work/out.txt" 2>&1; then
      pass "$1-bit $name type library matches the table"
    else
      cat "$work/out.txt"; fail "$1-bit $name type library matches the table"
    fi
  done
  if python3 "$root/library/com/check_typelib.py" --header "$tlb_dir/QJ_Language_h.h" \
       "$tlb_dir/win32/QJ_Language.tlb" "$tlb_dir/win64/QJ_Language.tlb" >"$work/out.txt" 2>&1; then
    pass "$1-bit compiled type libraries and header match the table"
  else
    cat "$work/out.txt"; fail "$1-bit compiled type libraries and header match the table"
  fi
}

for b in $list; do
  # The key writing with roots of its own (per-user fallback, rollback).
  if "$(wine_for "$b")" "$(build_dir "$b")/bin/com_registration_test.exe" >"$work/out.txt" 2>&1 &&
     grep -q '^verdict: [0-9]* checks, 0 failed' "$work/out.txt"; then
    pass "$b-bit registration keys ($(sed -n 's/^verdict: \([0-9]*\) checks.*/\1/p' "$work/out.txt") checks)"
  else
    cat "$work/out.txt"
    fail "$b-bit registration keys"
  fi
  make_fixtures "$b"
  if register "$b"; then pass "$b-bit regsvr32"; else fail "$b-bit regsvr32"; continue; fi
  check_typelib "$b"
  for p in Main Ini Types; do
    if can_create "$b" "QJ_Language.$p"; then pass "$b-bit CreateObject QJ_Language.$p"; else fail "$b-bit CreateObject QJ_Language.$p"; fi
  done
  run_vbs "$b" "Main (VBScript)" main.vbs
  run_vbs "$b" "TranslateComponent (VBScript)" form.vbs
  run_vbs "$b" "Ini (VBScript)" ini.vbs
  # Wine's cscript ignores //E:jscript; the engine comes from the extension.
  run_client "$b" "Main (JScript)" "$here/main.js"
  if "$(wine_for "$b")" "$(build_dir "$b")/bin/com_invoke_test.exe" "$(win_path "$work/app.lan")" >"$work/out.txt" 2>&1 &&
     grep -q '^verdict: [0-9]* checks, 0 failed' "$work/out.txt"; then
    pass "$b-bit Translate's argument forms (C++) ($(sed -n 's/^verdict: \([0-9]*\) checks.*/\1/p' "$work/out.txt") checks)"
  else
    cat "$work/out.txt"
    fail "$b-bit Translate's argument forms (C++)"
  fi
  make_large "$b"
  cat "$here/check.vbs" "$here/large.vbs" >"$work/large.vbs"
  if "$(wine_for "$b")" cscript //nologo "$(win_path "$work/large.vbs")" "$(win_path "$work/bench.lan")" >"$work/out.txt" 2>&1 &&
     grep -q '^verdict: [0-9]* checks, 0 failed' "$work/out.txt"; then
    pass "$b-bit 100,000 texts (VBScript)"
  else
    cat "$work/out.txt"
    fail "$b-bit 100,000 texts (VBScript)"
  fi
  # The figures script on a small file, so that it keeps working between runs of --bench.
  if figures "$b" "$work/small.lan" 2000 20 >"$work/figures.txt"; then
    pass "$b-bit figures script"
  else
    cat "$work/figures.txt"
    fail "$b-bit figures script"
  fi
done

if [ $bench = yes ]; then
  for b in $list; do
    register "$b"
    echo "$b-bit figures:"
    figures "$b" "$work/bench.lan" 100000 200 || fail "$b-bit figures"
    "$(wine_for "$b")" "$(build_dir "$b")/bin/com_invoke_test.exe" --figures "$(win_path "$work/bench.lan")" 100000 \
      >"$work/out.txt" 2>&1 && grep -q '^verdict: [0-9]* checks, 0 failed' "$work/out.txt" || fail "$b-bit server figures"
    grep -v '^verdict' "$work/out.txt"
  done
fi

if [ "$bits" = both ]; then
  # Both registered; removing one bitness leaves the other working.
  register 64 && register 32
  for gone in 32 64; do
    other=64; [ $gone = 64 ] && other=32
    if register $gone /u; then pass "$gone-bit regsvr32 /u"; else fail "$gone-bit regsvr32 /u"; fi
    if can_create $other QJ_Language.Main; then pass "$other-bit works after $gone-bit left"; else fail "$other-bit works after $gone-bit left"; fi
    run_vbs $other "Main after $gone-bit left" main.vbs
    if can_create $gone QJ_Language.Main >/dev/null; then fail "$gone-bit gone after regsvr32 /u"; else pass "$gone-bit gone after regsvr32 /u"; fi
    register $gone
  done
  register 64 /u && register 32 /u
  left=""
  for key in 'HKCR\QJ_Language.Main' 'HKCR\QJ_Language.Ini' 'HKCR\TypeLib\{6050F1CF-2F6A-427C-910A-7A8EE5F69102}' \
             'HKCR\CLSID\{0C284DDE-1F59-4BB6-B9E7-4C4ACC706D73}'; do
    for b in 64 32; do
      if "$(wine_for $b)" reg query "$key" >/dev/null 2>&1; then left="$left $b:$key"; fi
    done
  done
  if [ -z "$left" ]; then pass "nothing left after both unregistered"; else fail "keys left:$left"; fi
fi

# ---- Admin: a compiled early-bound client, and the bytes it saves ----------
# tests/windows/com/admin_client.cpp creates the registered Admin class,
# builds a database through the vtable with the record passed by reference,
# saves it, loads it back, calls through IDispatch with a record by
# reference, and checks what bad callers get. The file it saved must hold
# the bytes the library writes on this machine for the same operations
# (tests/windows/com/admin_reference.cpp; the client's date stamp is taken
# over), built in the Linux build folder when `make test` configured one, else
# in build-com-reference without the Qt programs.
reference_dir=$root/build-com-reference
if grep -q '^QJ_BUILD_TESTS:BOOL=ON' "$root/build/CMakeCache.txt" 2>/dev/null; then reference_dir=$root/build; fi
if [ $build = yes ]; then
  for b in $list; do
    arch=x64; [ "$b" = 32 ] && arch=x86
    make --no-print-directory "windows-$arch" WINDOWS_TARGETS="QJ_Language com_admin_client"
  done
  test -f "$reference_dir/CMakeCache.txt" ||
    cmake -S . -B "$reference_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQJ_BUILD_QT=OFF -DQJ_BUILD_TESTS=ON \
      -DQJ_BUILD_BENCH=OFF >/dev/null
  cmake --build "$reference_dir" -j 2 --target com_admin_reference
fi
for b in $list; do
  register "$b" || { fail "$b-bit regsvr32 (Admin)"; continue; }
  saved=$work/admin-$b.lan
  if "$(wine_for "$b")" "$(build_dir "$b")/bin/com_admin_client.exe" "$(win_path "$saved")" \
       "$(win_path "$work/no-such-folder/a.lan")" >"$work/out.txt" 2>&1 &&
     grep -q '^verdict: [0-9]* checks, 0 failed' "$work/out.txt"; then
    pass "$b-bit Admin early-bound client ($(sed -n 's/^verdict: \([0-9]*\) checks.*/\1/p' "$work/out.txt") checks)"
    if "$reference_dir/bin/com_admin_reference" "$(win_path "$saved")" "$saved" "$work/admin-reference.lan" &&
       cmp "$saved" "$work/admin-reference.lan"; then
      pass "$b-bit Admin saved the same $(wc -c <"$saved") bytes as the library writes here"
    else
      fail "$b-bit Admin's saved file differs from what the library writes here"
    fi
  else
    cat "$work/out.txt"
    fail "$b-bit Admin early-bound client"
  fi
  register "$b" /u
done

if [ $failed = 0 ]; then echo "test-com: all passed"; else echo "test-com: FAILED"; fi
exit $failed

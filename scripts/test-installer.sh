#!/bin/sh
# Tests the Windows installer under 32-bit Wine, in a Wine prefix made fresh
# for the run (WINEPREFIX, default /tmp/qj-wine-installer): installs for the
# current user (/CurrentUser), checks the files, the registry (the classes,
# the IDE's add-in entry, ".lan" and the uninstall entry under
# HKEY_CURRENT_USER, nothing of it machine-wide) and the Start-menu entry,
# uses it (the two COM classes created by a script host, a ".lan" file
# opened through its file type in Babelbox.exe), uninstalls and checks that
# all of it is gone but the user's files and settings. Then the same install
# and uninstall for every user (/AllUsers, with the administrator rights Wine
# gives), machine-wide.
#   scripts/test-installer.sh [--no-build]
# Builds what it needs (make windows-installer, babelbox_run_check). Exits
# non-zero when a check failed.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
build=yes
[ "${1:-}" = --no-build ] && build=no

wine=$(command -v wine || { [ -x /usr/lib/wine/wine ] && echo /usr/lib/wine/wine; } || true)
if [ -z "$wine" ]; then
  echo "test-installer: no 32-bit Wine (scripts/install-deps.sh --windows --wine32)" >&2
  exit 2
fi
bin=$root/build-windows-x86/bin
setup=$root/build-windows-x86/QJ_Language-Setup.exe
if [ $build = yes ]; then
  make --no-print-directory windows-installer
  make --no-print-directory windows-x86 WINDOWS_TARGETS="babelbox_run_check"
fi

WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/qj-wine-installer}"
WINEDEBUG="${WINEDEBUG:--all}"
LC_ALL=C.UTF-8
export WINEPREFIX WINEDEBUG LC_ALL
# A fresh prefix: "before" means a machine that never saw the installer.
rm -rf "$WINEPREFIX"
WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot --init >/dev/null 2>&1 || true
"$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
# The new prefix's desktop started before the key: wait for its server to
# end, so the windows opened below get a desktop that reads it.
"$(command -v wineserver || echo /usr/lib/wine/wineserver)" -w
work=$(mktemp -d "${TMPDIR:-/tmp}/qj-installer.XXXXXX")
trap 'rm -rf "$work"' EXIT

failed=0
pass() { printf 'ok   %s\n' "$1"; }
fail() { printf 'FAIL %s\n' "$1"; failed=1; }
check() {  # check "what" command...
  what=$1; shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
# Wine's reg prints its "unable to find" on standard output: its exit status
# says whether the key or value is there.
has_key() { "$wine" reg query "$1" >/dev/null 2>&1; }
no_key() { ! has_key "$1"; }
value_of() {  # value_of KEY NAME (empty NAME: the default value)
  if [ -z "$2" ]; then set -- "$1" /ve; else set -- "$1" /v "$2"; fi
  "$wine" reg query "$1" "$2" ${3:+"$3"} 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *[^ ].*REG_[A-Z_]* *//p' | head -n 1
}
value_is() { [ "$(value_of "$1" "$2")" = "$3" ]; }
unix_path() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
win_path() { echo "Z:$1" | tr / '\\'; }
created() { "$wine" cscript //nologo "$(win_path "$root/tests/windows/com/created.vbs")" "$1" >/dev/null 2>&1; }
not_created() { ! created "$1"; }
# The DLL a ProgID's class is served by, below a root.
server_of() { value_of "$1\\Software\\Classes\\CLSID\\$(value_of "$1\\Software\\Classes\\$2\\CLSID" '')\\InprocServer32" ''; }
# Ends when the installer and everything it started have ended (an
# uninstaller runs as a copy of itself from the temporary folder).
run_setup() { "$wine" "$@"; status=$?; "$wine"server -w 2>/dev/null || wineserver -w; return $status; }

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\QJ_Language'
addin_key='HKCU\Software\Microsoft\Visual Basic\6.0\Addins\TKLanguagesSupport.Connect'
programs="QJ_Language.dll QJ_Language_AddIn.dll Babelbox.exe qjlang.exe libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll Uninstall.exe docs/windows.txt"
# The keys of one installation below a root (HKCU or HKLM).
keys_of() {
  echo "$1\\Software\\Classes\\QJ_Language.Main $1\\Software\\Classes\\TKLanguagesSupport.Connect" \
       "$1\\Software\\Classes\\Babelbox.LanguageFile $1\\$uninstall_key"
}

echo "== before"
for key in $(keys_of HKCU) $(keys_of HKLM) "$addin_key"; do
  has_key "$key" && fail "before: $key is there already"
done
created QJ_Language.Main && fail "before: QJ_Language.Main can be created"

echo "== for the current user"
check "installer /S /CurrentUser" run_setup "$(win_path "$setup")" /S /CurrentUser
dir_win=$(value_of "HKCU\\$uninstall_key" InstallLocation)
dir=$(unix_path "$dir_win")
case $dir_win in
  *\\AppData\\Local\\Programs\\QJ_Language|*\\Local\ Settings\\Application\ Data\\Programs\\QJ_Language)
    pass "installed in the user's programs folder ($dir_win)" ;;
  *) fail "installed in \"$dir_win\"" ;;
esac
missing=""
for f in $programs; do [ -f "$dir/$f" ] || missing="$missing $f"; done
check "every file installed${missing:+ (missing:$missing)}" test -z "$missing"
for key in $(keys_of HKCU) "$addin_key"; do check "registered: $key" has_key "$key"; done
for key in $(keys_of HKLM); do check "nothing machine-wide: $key" no_key "$key"; done
check "QJ_Language.Main's server is the installed DLL" test "$(server_of HKCU QJ_Language.Main)" = "$dir_win\\QJ_Language.dll"
check "the add-in entry loads at start-up" value_is "$addin_key" LoadBehavior 0x1
check ".lan is a Babelbox file" value_is 'HKCU\Software\Classes\.lan' '' Babelbox.LanguageFile
check ".lan opens in the installed Babelbox.exe" \
  value_is 'HKCU\Software\Classes\Babelbox.LanguageFile\shell\open\command' '' "\"$dir_win\\Babelbox.exe\" \"%1\""
start_menu=$(unix_path "$(value_of 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' Programs)")
check "Start menu: Babelbox" test -f "$start_menu/QJ_Language/Babelbox.lnk"

# Using it: the two classes created by a script host, a ".lan" file opened
# through its file type (as by a double-click) in Babelbox.exe.
use_it() {
  check "a script creates QJ_Language.Main" created QJ_Language.Main
  check "a script creates the add-in's Connect" created TKLanguagesSupport.Connect
  if out=$("$wine" "$bin/babelbox_run_check.exe" --open "$(win_path "$work")\\four.lan" 2>&1); then
    pass "a .lan file opened by its type: $(echo "$out" | tr -d '\r')"
  else
    fail "a .lan file opened by its type: $(echo "$out" | tr -d '\r')"
  fi
}
echo "== using it"
# Windows reads the user's classes (HKCU\Software\Classes) through
# HKEY_CLASSES_ROOT; Wine 8 does not, so there they are used after the
# installation for every user only.
if has_key 'HKCR\Babelbox.LanguageFile'; then
  use_it
else
  echo "skip this Wine reads no classes of the user's through HKEY_CLASSES_ROOT (used below, machine-wide)"
fi
# What the user made beside the programs and in the registry stays.
printf '[Settings]\r\nKept=1\r\n' >"$dir/Babelbox.ini"
"$wine" reg add 'HKCU\Software\VB and VBA Program Settings\Babelbox\History' /v File1 /d 'C:\kept.lan' /f >/dev/null 2>&1

echo "== uninstalled"
check "uninstaller /S" run_setup "$dir_win\\Uninstall.exe" /S /CurrentUser
left=""
for f in $programs; do [ -e "$dir/$f" ] && left="$left $f"; done
check "every installed file removed${left:+ (left:$left)}" test -z "$left"
check "the user's Babelbox.ini kept" test -f "$dir/Babelbox.ini"
for key in $(keys_of HKCU) "$addin_key"; do check "removed: $key" no_key "$key"; done
check ".lan's type removed" no_key 'HKCU\Software\Classes\.lan'
check "the user's settings kept" has_key 'HKCU\Software\VB and VBA Program Settings\Babelbox\History'
check "Start menu entry removed" test ! -e "$start_menu/QJ_Language"
check "QJ_Language.Main can no longer be created" not_created QJ_Language.Main

echo "== for every user"
check "installer /S /AllUsers" run_setup "$(win_path "$setup")" /S /AllUsers
dir_win=$(value_of "HKLM\\$uninstall_key" InstallLocation)
dir=$(unix_path "$dir_win")
case $dir_win in
  *\\Program\ Files*\\QJ_Language) pass "installed in the programs folder ($dir_win)" ;;
  *) fail "installed in \"$dir_win\"" ;;
esac
missing=""
for f in $programs; do [ -f "$dir/$f" ] || missing="$missing $f"; done
check "every file installed${missing:+ (missing:$missing)}" test -z "$missing"
for key in $(keys_of HKLM) "$addin_key"; do check "registered: $key" has_key "$key"; done
use_it
check "uninstaller /S" run_setup "$dir_win\\Uninstall.exe" /S /AllUsers
for key in $(keys_of HKLM) "$addin_key"; do check "removed: $key" no_key "$key"; done
# Babelbox.exe keeps its Babelbox.ini beside it where it may write (Wine's
# administrator may): the user's, it stays; nothing else does.
leftover=$(ls -A "$dir" 2>/dev/null | grep -vx Babelbox.ini || true)
check "nothing left in the folder but the user's Babelbox.ini${leftover:+ (left: $leftover)}" test -z "$leftover"
exit $failed

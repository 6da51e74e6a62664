#!/bin/sh
# Screenshots of Babelbox.exe under 32-bit Wine on Xvfb, at 96 and 144 DPI:
# the four-code-page file with Chinese and Korean columns besides (grid,
# translation dialog, File and Edit menus, code-page dialog, refused save) and
# the 100,000-text file (grid).
#   scripts/babelbox-screenshots.sh [OUT_DIR]   (default build-windows-x86/screenshots)
# Builds what it needs; uses a Wine prefix of its own
# ($WINEPREFIX, default /tmp/qj-wine-babelbox-shots) whose font links
# draw Japanese, Chinese and Korean with WenQuanYi Micro Hei. Needs Xvfb,
# xwd and netpbm (scripts/install-deps.sh --windows installs them).
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
out=${1:-$root/build-windows-x86/screenshots}
mkdir -p "$out"
WINE=$(command -v wine || { [ -x /usr/lib/wine/wine ] && echo /usr/lib/wine/wine; } || true)
[ -n "$WINE" ] || { echo "babelbox-screenshots: no 32-bit Wine" >&2; exit 2; }
make --no-print-directory windows-x86 WINDOWS_TARGETS="Babelbox babelbox_run_check babelbox_drive babelbox_open_figures"
bin=$root/build-windows-x86/bin
WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/qj-wine-babelbox-shots}"
WINEDEBUG="${WINEDEBUG:--all}"
LC_ALL=C.UTF-8
export WINEPREFIX WINEDEBUG LC_ALL
display=:${QJ_SHOTS_DISPLAY:-87}
Xvfb "$display" -screen 0 1700x1100x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d "${TMPDIR:-/tmp}/qj-shots.XXXXXX")
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
DISPLAY=$display
export DISPLAY
if [ ! -d "$WINEPREFIX" ]; then
  WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml=" "$WINE" wineboot --init >/dev/null 2>&1 || true
fi
# Scripts the system font lacks come from WenQuanYi Micro Hei (fonts-wqy-microhei).
for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI"; do
  "$WINE" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$face" \
    /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1
done
winpath() { echo "Z:$1" | tr / '\\'; }
# The fixtures: the four-code-page file with Chinese and Korean as well, six
# code pages and every script (written by babelbox_run_check, which also
# checks the program starts on it) and the 100,000 x 10 file.
"$WINE" "$bin/babelbox_run_check.exe" "$bin/Babelbox.exe" "$(winpath "$work/four.lan")" --every-script >/dev/null 2>&1 || true
"$WINE" "$bin/babelbox_open_figures.exe" --write "$(winpath "$work/big.lan")" >/dev/null 2>&1 || true

# Wine draws each top-level window (the main window, a dialog, a menu) in an
# X window of its own that the root window's picture leaves black: each
# viewable one of Babelbox is taken by itself and pasted where it is, the
# main window first, the others as they are stacked.
grab() { xwd -id "$1" -silent -display "$display" | xwdtopnm 2>/dev/null; }
shot() {
  windows=$(xwininfo -root -tree -display "$display" | awk '/"babelbox.exe"/ && $0 !~ / 1x1\+/ {
    id=$1; geo=$NF; sub(/^\+/, "", geo); split(geo, xy, "+"); print id, xy[1], xy[2] }')
  main=$(echo "$windows" | while read -r id x y; do
    xwininfo -id "$id" -display "$display" | grep -q "Babelbox for QJ_Language" && echo "$id $x $y" && break; done)
  set -- "$1" $main
  [ $# -eq 4 ] || { echo "no Babelbox window for $1" >&2; return 1; }
  grab "$2" >"$work/canvas.pnm"
  # xwininfo lists the top of the stack first: pasted from the bottom up.
  echo "$windows" | tac | while read -r id x y; do
    [ "$id" = "$2" ] && continue
    xwininfo -id "$id" -display "$display" | grep -q "IsViewable" || continue
    grab "$id" >"$work/part.pnm" || continue
    px=$((x - $3)); py=$((y - $4))
    [ $px -ge 0 ] && [ $py -ge 0 ] || continue
    pnmpaste -replace "$work/part.pnm" $px $py "$work/canvas.pnm" >"$work/next.pnm" 2>/dev/null && mv "$work/next.pnm" "$work/canvas.pnm"
  done
  pnmtopng "$work/canvas.pnm" >"$out/$1.png"
  echo "$out/$1.png"
}
# A step that fails leaves its picture out and goes on with the next.
drive() { "$WINE" "$bin/babelbox_drive.exe" "$@" >/dev/null 2>&1 || { echo "step failed: $*" >&2; return 1; }; }
for dpi in 96 144; do
  hex=$(printf '0x%x' "$dpi")
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$hex" /f >/dev/null 2>&1
  "$WINE" reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$hex" /f >/dev/null 2>&1
  wineserver -k 2>/dev/null || true
  "$WINE" "$bin/Babelbox.exe" "$(winpath "$work/four.lan")" >/dev/null 2>&1 &
  app=$!
  drive wait && { shot "grid-four-$dpi" || true; }
  # The last columns, Chinese and Korean, beside Japanese.
  drive current 1 7 && { shot "grid-scripts-$dpi" || true; }
  drive menu f && { shot "menu-file-$dpi" || true; }; drive escape || true; drive escape || true
  drive menu e && { shot "menu-edit-$dpi" || true; }; drive escape || true; drive escape || true
  drive dialog 2 5 && { shot "dialog-$dpi" || true; }; drive close "Translation window" || true
  drive codepage 1 3 && { shot "codepage-$dpi" || true; }; drive close "Code page of Russian" || true
  drive refuse 4 4 "Έξοδος Выход" && { shot "refused-save-$dpi" || true; }; drive close "Texts the code page cannot hold" || true
  drive quit || true; wait $app
  "$WINE" "$bin/Babelbox.exe" "$(winpath "$work/big.lan")" >/dev/null 2>&1 &
  app=$!
  drive wait && { shot "grid-100000-$dpi" || true; }
  drive quit || true; wait $app
done

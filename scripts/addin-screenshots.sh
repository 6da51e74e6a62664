#!/bin/sh
# Pictures of the native add-in window under Wine on a virtual display, at 96
# and 144 dots per inch: every tab, a run's end with its message, a pop-up,
# the log window, the file dialog and the review of held literals (of
# tests/data/review/Orders too), as PNG files in OUTDIR/96 and OUTDIR/144.
#   scripts/addin-screenshots.sh OUTDIR   (after make windows-x86 with addin_screens)
set -eu
OUT=$(mkdir -p "$1" && cd "$1" && pwd)
ROOT=$(cd "$(dirname "$0")/.." && pwd)
EXE=$ROOT/build-windows-x86/bin/addin_screens.exe
wine=$(command -v wine || echo /usr/lib/wine/wine)
export WINEDEBUG=-all LC_ALL=C.UTF-8
for dpi in 96 144; do
  prefix=${TMPDIR:-/tmp}/qj-wine-screens-$dpi
  [ -d "$prefix" ] || WINEPREFIX=$prefix WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot --init >/dev/null 2>&1 || true
  WINEPREFIX=$prefix "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
  WINEPREFIX=$prefix "$wine" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
  # Windows links the dialog font to a font of Chinese, Japanese and Korean
  # for the letters it lacks; a fresh Wine prefix links none, and those texts
  # are boxes. The same link, to the CJK font install-deps.sh installs.
  for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI"; do
    WINEPREFIX=$prefix "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v "$face" /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f >/dev/null 2>&1
  done
  mkdir -p "$OUT/$dpi"
  # A Wine server left from an earlier run keeps its desktop on that run's
  # virtual display, which is gone: every window would then fail to open.
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  WINEPREFIX=$prefix xvfb-run -a -s "-screen 0 1600x1200x24" "$wine" "$EXE" "Z:$(echo "$OUT/$dpi" | tr / '\\')" \
    "Z:$(echo "$ROOT/tests/data" | tr / '\\')"
  for bmp in "$OUT/$dpi"/*.bmp; do
    bmptopnm "$bmp" 2>/dev/null | pnmtopng >"${bmp%.bmp}.png" && rm "$bmp"
  done
done
ls -1 "$OUT"/96 "$OUT"/144

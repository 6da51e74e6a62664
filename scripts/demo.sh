#!/bin/sh
# The product's main job on the bundled example: a copy of the VB6 project
# examples/Invoice made multilingual with `qjlang process`, its language
# file inspected, a German translation added, and the text read back as the
# running application gets it.
set -eu
BUILD_DIR=${1:-build}
QJLANG="$BUILD_DIR/bin/qjlang"
OUT="$BUILD_DIR/demo"
rm -rf "$OUT"
mkdir -p "$OUT"
cp -r examples/Invoice "$OUT/Invoice"
# A config.ini of the demo's own, so the user's preferences play no part.
CONFIG="$OUT/config.ini"

echo "== The VB6 project examples/Invoice: components, code lines, controls"
"$QJLANG" project list "$OUT/Invoice/Invoice.vbp"
echo
echo "== qjlang process: texts into Invoice.lan, literals rewritten (the changes as a diff)"
"$QJLANG" process "$OUT/Invoice/Invoice.vbp" --yes --config "$CONFIG" --log-dir "$OUT/logs" --diff
echo
echo "== What was left alone, and why (newest first)"
cat "$OUT/logs/ignored.log"
echo
echo "== The language file"
"$QJLANG" stats "$OUT/Invoice/Invoice.lan"
echo
# The index the run gave to the question of cmdNew_Click.
INDEX=$(sed -n 's/.*If MsgBox(MyQJ_Language.Translate("\([0-9]*\)").*/\1/p' "$OUT/Invoice/frmMain.frm")
echo "== A German translation of text $INDEX, added with qjlang set-text"
"$QJLANG" set-text "$OUT/Invoice/Invoice.lan" "$INDEX" "Die Rechnung ist nicht gespeichert. Jetzt speichern?" \
    --language German
"$QJLANG" stats "$OUT/Invoice/Invoice.lan"
echo
echo "== What the running application's Translate(\"$INDEX\") gives in German, then in French (falls back to English)"
"$QJLANG" translate "$OUT/Invoice/Invoice.lan" "$INDEX" --language German
"$QJLANG" translate "$OUT/Invoice/Invoice.lan" "$INDEX" --language French
echo
echo "== A second run finds everything done: no source file changes"
"$QJLANG" process "$OUT/Invoice/Invoice.vbp" --yes --config "$CONFIG" --diff

# On a terminal with a display: the processed project in the host program,
# with the add-in registered for this user (in the background: the demo ends).
HOST="$BUILD_DIR/bin/qjvbhost"
ADDIN="$BUILD_DIR/lib/libQJ_Language_AddIn.so"
if [ -t 1 ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; } && [ -x "$HOST" ] && [ -f "$ADDIN" ]; then
    echo
    echo "== The processed project in qjvbhost (Add-Ins > QJ_Language opens the add-in's window)"
    "$HOST" --register-addin "$ADDIN"
    nohup "$HOST" "$OUT/Invoice/Invoice.vbp" >"$OUT/qjvbhost.log" 2>&1 </dev/null &
fi

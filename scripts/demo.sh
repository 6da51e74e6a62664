#!/bin/sh
# The product's main job on the bundled example: the VB6 project in
# examples/Invoice as the add-in sees it, and the language file that
# describes its texts (examples/sample.json) built, inspected and used.
set -eu
BUILD_DIR=${1:-build}
QJLANG="$BUILD_DIR/bin/qjlang"
OUT="$BUILD_DIR/demo"
rm -rf "$OUT"
mkdir -p "$OUT"
cp -r examples/Invoice "$OUT/Invoice"
echo "== The VB6 project examples/Invoice: its components"
"$QJLANG" project list "$OUT/Invoice/Invoice.vbp"
echo
echo "== Controls and properties of frmOptions (control array optCurrency)"
"$QJLANG" project controls "$OUT/Invoice/Invoice.vbp" frmOptions
echo
echo "== Code of frmMain as the code window shows it"
"$QJLANG" project lines "$OUT/Invoice/Invoice.vbp" frmMain
echo
echo "== Round trip: load the project and write a copy of every file, byte-identical"
"$QJLANG" project save "$OUT/Invoice/Invoice.vbp" --to "$OUT/InvoiceCopy"
diff -r examples/Invoice "$OUT/InvoiceCopy" && echo "identical"
echo
echo "== Building the language file from examples/sample.json"
"$QJLANG" write examples/sample.json "$OUT/Invoice.lan"
echo "== What it holds"
"$QJLANG" dump "$OUT/Invoice.lan"
echo
echo "== Statistics"
"$QJLANG" stats "$OUT/Invoice.lan"
echo
echo "== The running application asks for text 12 in German, then for 14 in French (falls back to English)"
"$QJLANG" translate "$OUT/Invoice.lan" 12 --language German
"$QJLANG" translate "$OUT/Invoice.lan" 14 --language French
echo
echo "== The declarations module added to processed projects"
"$QJLANG" declarations

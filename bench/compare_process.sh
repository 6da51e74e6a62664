#!/bin/sh
# Runs two builds of qjlang on the same projects and compares what they leave
# behind: every file of the processed copy (sources, language file, logs,
# config.ini) and the command's output and exit status. Made for changes that
# must not change behaviour: a restructuring, a speed-up. (A build before the
# hold rules for literals differs from one after by design: the literals they
# hold, such as Debug.Print's and those in comments, are no longer rewritten,
# and the logs gain held.log.)
#
#   bench/compare_process.sh OLD_QJLANG NEW_QJLANG [FORMS]
#
# The projects: the bundled example, every golden case input and test project
# under tests/data, and a generated project of FORMS forms (default 200).
# Exit status 0 when all agree, 1 with the differences listed otherwise.
set -eu
OLD=$(command -v "$1" || echo "$1")
NEW=$(command -v "$2" || echo "$2")
case $OLD in /*) ;; *) OLD=$(pwd)/$OLD ;; esac
case $NEW in /*) ;; *) NEW=$(pwd)/$NEW ;; esac
FORMS=${3:-200}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# A generated project: FORMS forms with a caption, tool tips and literals each.
gen="$WORK/projects/generated"
mkdir -p "$gen/Forms"
printf 'Type=Exe\r\n' >"$gen/Generated.vbp"
i=0
while [ "$i" -lt "$FORMS" ]; do
    {
        printf 'VERSION 5.00\r\nBegin VB.Form frmForm%d \r\n   Caption         =   "Form number %d"\r\n' "$i" "$i"
        printf '   ClientHeight    =   3000\r\n   ClientWidth     =   4000\r\n'
        b=0
        while [ "$b" -lt 10 ]; do
            printf '   Begin VB.CommandButton cmd%d \r\n      Caption         =   "Button %d of %d"\r\n' "$b" "$b" "$i"
            printf '      ToolTipText     =   "Press %d"\r\n      Height          =   300\r\n   End\r\n' "$b"
            b=$((b + 1))
        done
        printf 'End\r\nAttribute VB_Name = "frmForm%d"\r\nOption Explicit\r\n\r\n' "$i"
        printf 'Private Sub cmd0_Click()\r\n    MsgBox "Hello from form %d", vbInformation, "Title %d"\r\n' "$i" "$i"
        printf '    Dim s As String\r\n    s = "Text " & "%d" & " more ""quoted"" text"\r\n' "$i"
        printf "    Debug.Print \"debug %d\" ' a \"comment\"\r\nEnd Sub\r\n" "$i"
    } >"$gen/Forms/frmForm$i.frm"
    printf 'Form=Forms\\frmForm%d.frm\r\n' "$i" >>"$gen/Generated.vbp"
    i=$((i + 1))
done
printf 'Startup="frmForm0"\r\nName="Generated"\r\n' >>"$gen/Generated.vbp"

cp -r "$ROOT/examples/Invoice" "$WORK/projects/Invoice"
for d in "$ROOT"/tests/data/process/*/input "$ROOT"/tests/data/vb6/projects/*; do
    [ -d "$d" ] || continue
    name=$(echo "${d#"$ROOT"/tests/data/}" | tr '/' '_')
    cp -r "$d" "$WORK/projects/$name"
done

# One run of one build over a fresh copy of every project; each .vbp and
# .vbg is processed in turn (all of them within one copy, in name order).
# Both builds run in the same folder, so paths in messages and logs agree.
run() {
    exe=$1
    out=$WORK/run
    cp -r "$WORK/projects" "$out"
    find "$out" \( -name '*.vbp' -o -name '*.vbg' \) | LC_ALL=C sort >"$out.list"
    n=0
    while read -r p; do
        n=$((n + 1))
        dir=$(dirname "$p")
        [ -f "$dir/config.ini" ] || cp "$ROOT/tests/data/process/config.ini" "$dir/config.ini"
        set +e
        (cd "$dir" && QJLANG_TIME=12:00:00 "$exe" process "$(basename "$p")" --yes --config config.ini \
            --log-dir "logs-$n" --diff) >"$out.stdout-$n" 2>"$out.stderr-$n"
        echo "exit $?" >>"$out.stdout-$n"
        set -e
    done <"$out.list"
    # A language file is stamped with the clock: compare its dump without it.
    find "$out" -name '*.lan' | while read -r lan; do
        "$exe" dump --json "$lan" 2>&1 | sed 's/"UpdateDate":[^,]*,//' >"$lan.json" || true
        rm -f "$lan"
    done
    mv "$out" "$2"
    for f in "$out".*; do mv "$f" "$2.${f#"$out".}"; done
}

run "$OLD" "$WORK/old"
run "$NEW" "$WORK/new"
status=0
for f in "$WORK"/old.stdout-* "$WORK"/old.stderr-*; do
    g="$WORK/new.${f#"$WORK"/old.}"
    if ! cmp -s "$f" "$g"; then
        echo "differs: ${f#"$WORK"/old.}"
        status=1
    fi
done
if ! diff -r "$WORK/old" "$WORK/new" >"$WORK/tree.diff"; then
    head -40 "$WORK/tree.diff"
    status=1
fi
count=$(wc -l <"$WORK/old.list")
[ "$status" -eq 0 ] && echo "identical: $count projects processed by both builds"
exit "$status"

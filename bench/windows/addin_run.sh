#!/bin/sh
# The add-in's processing run inside the IDE against qjlang.exe's, on the same
# generated project (FORMS forms of 50 buttons and about 180 code lines each,
# default 1000), both under 32-bit Wine, each a whole process on a fresh copy
# of the project: `qjlang.exe process` over the files, and addin_standin_run
# (bench/windows/addin_standin_run.cpp) over the stand-in IDE, which serves the
# same files' project over IDispatch to the engine's model of the IDE.
#   bench/windows/addin_run.sh [FORMS] [BUILD_DIR]
# Prints each time and the ratio (the add-in's over qjlang's).
set -eu
FORMS=${1:-1000}
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
DIR=${2:-$ROOT/build-windows-x86}
WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/qj-wine-addin}"
WINEDEBUG="${WINEDEBUG:--all}"
export WINEPREFIX WINEDEBUG
wine=$(command -v wine || echo /usr/lib/wine/wine)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
win_path() { echo "Z:$1" | tr / '\\'; }

"$wine" "$DIR/bin/addin_standin_run.exe" generate "$(win_path "$WORK/original")" "$FORMS"
printf '[KeywordsInstr]\r\nNumber=1\r\n1=zzqq-none\r\n[KeywordsSeparated]\r\nNumber=1\r\n1=zzqq-none\r\n' >"$WORK/config.ini"

now_ms() { date +%s%3N; }
run_qjlang() {
  rm -rf "$WORK/p"; cp -r "$WORK/original" "$WORK/p"
  t0=$(now_ms)
  "$wine" "$DIR/bin/qjlang.exe" process "$(win_path "$WORK/p/Generated.vbp")" --yes \
    --config "$(win_path "$WORK/config.ini")" >/dev/null
  echo $(($(now_ms) - t0))
}
run_addin() {
  rm -rf "$WORK/p"; cp -r "$WORK/original" "$WORK/p"
  t0=$(now_ms)
  "$wine" "$DIR/bin/addin_standin_run.exe" run "$(win_path "$WORK/p/Generated.vbp")" \
    "$(win_path "$WORK/config.ini")" >/dev/null
  echo $(($(now_ms) - t0))
}
# Wine's own start-up is paid once before either is timed.
"$wine" "$DIR/bin/qjlang.exe" --version >/dev/null 2>&1 || true
best_q=""; best_a=""
for round in 1 2 3; do
  q=$(run_qjlang); a=$(run_addin)
  echo "round $round: qjlang.exe process ${q} ms, run through the stand-in IDE ${a} ms"
  if [ -z "$best_q" ] || [ "$q" -lt "$best_q" ]; then best_q=$q; fi
  if [ -z "$best_a" ] || [ "$a" -lt "$best_a" ]; then best_a=$a; fi
done
echo "best: qjlang.exe ${best_q} ms, stand-in IDE ${best_a} ms, ratio $(awk "BEGIN{printf \"%.2f\", $best_a/$best_q}")"

#!/bin/sh
# The add-in's processing run inside the IDE against qjlang.exe's, on the same
# generated project (FORMS forms of 50 buttons and about 180 code lines each,
# default 1000), both under 32-bit Wine, each a whole process on a fresh copy
# of the project: `qjlang.exe process` over the files, and addin_standin_run
# (bench/windows/addin_standin_run.cpp) over the stand-in IDE, which serves the
# same files' project over IDispatch to the engine's model of the IDE.
#   bench/windows/addin_run.sh [FORMS] [BUILD_DIR]
# ROUNDS (default 3) pairs are run. Prints each pair's wall-clock and CPU
# times (user + system of the Wine process) and the ratios of the best (the
# add-in's over qjlang's): on a loaded machine the CPU times are the figure.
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

# One timed whole process on a fresh copy: prints "wall cpu" in seconds.
timed() {
  rm -rf "$WORK/p"; cp -r "$WORK/original" "$WORK/p"
  /usr/bin/time -f "%e %U %S" -o "$WORK/time" "$@" >/dev/null
  awk '{printf "%.2f %.2f", $1, $2 + $3}' "$WORK/time"
}
# Wine's own start-up is paid once before either is timed.
"$wine" "$DIR/bin/qjlang.exe" --version >/dev/null 2>&1 || true
best=""
for round in $(seq "${ROUNDS:-3}"); do
  q=$(timed "$wine" "$DIR/bin/qjlang.exe" process "$(win_path "$WORK/p/Generated.vbp")" --yes \
        --config "$(win_path "$WORK/config.ini")")
  a=$(timed "$wine" "$DIR/bin/addin_standin_run.exe" run "$(win_path "$WORK/p/Generated.vbp")" \
        "$(win_path "$WORK/config.ini")")
  echo "round $round: qjlang.exe process ${q% *} s wall, ${q#* } s CPU; through the stand-in IDE ${a% *} s wall, ${a#* } s CPU"
  best=$(echo "$best $q $a" | awk '{ if (NF == 4) print; else { for (i = 1; i <= 4; i++) v[i] = ($i < $(i+4)) ? $i : $(i+4); print v[1], v[2], v[3], v[4] } }')
done
echo "$best" | awk '{printf "best: qjlang.exe %.2f s wall, %.2f s CPU; stand-in IDE %.2f s wall, %.2f s CPU; ratio %.2f wall, %.2f CPU\n", $1, $2, $3, $4, $3/$1, $4/$2}'

#!/bin/sh
# `qjlang stats` on one large language file: the Linux program against the
# Windows programs under Wine (64-bit, and 32-bit when it is installed), each
# run RUNS times; prints the median wall time of each, and of `--version`
# under Wine (the cost of starting a program there, which the stats time
# includes).
#   bench/windows/stats_compare.sh [LINUX_QJLANG]   (default build/bin/qjlang)
#   TEXTS=20000 LANGUAGES=10 RUNS=7
# The Windows programs come from `make windows` (build-windows-x64, -x86);
# the Wine prefixes are those of scripts/test-windows.sh.
set -eu
cd "$(dirname "$0")/../.."
LINUX_QJLANG="${1:-build/bin/qjlang}"
TEXTS="${TEXTS:-20000}"
LANGUAGES="${LANGUAGES:-10}"
RUNS="${RUNS:-7}"
WINEDEBUG=-all
LC_ALL=C.UTF-8
export WINEDEBUG LC_ALL
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# TEXTS property texts, each in every one of LANGUAGES languages.
python3 - "$TEXTS" "$LANGUAGES" >"$work/big.json" <<'PY'
import json, random, sys
texts, languages = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(7)
entry = lambda i, name: {"iniID": i, "Name": name, "modified": False}
langs = [entry(k + 1, "Language%d" % (k + 1)) for k in range(languages)]
indexes = [entry(i + 1, "Project1.frm%d.ctl%d.Caption" % (i // 40 + 1, i % 40 + 1)) for i in range(texts)]
words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda".split()
translations = [{"Language": l, "Object": o, "modified": False,
                 "value": " ".join(rng.choice(words) for _ in range(rng.randint(2, 8)))}
                for l in langs for o in indexes]
json.dump({"LanguageFileName": "", "UpdateDate": 0, "version": "1", "indexes": indexes,
           "Languages": langs, "Translations": translations}, sys.stdout)
PY
"$LINUX_QJLANG" write --raw "$work/big.json" "$work/big.lan"
echo "file: $(stat -c %s "$work/big.lan") bytes, $TEXTS texts x $LANGUAGES languages; median of $RUNS runs"

# The median wall time in milliseconds of RUNS runs of the command given.
median_ms() {
  i=0
  while [ $i -lt "$RUNS" ]; do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
    i=$((i + 1))
  done | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

echo "linux   stats:     $(median_ms "$LINUX_QJLANG" stats "$work/big.lan") ms"
for arch in x64 x86; do
  exe="build-windows-$arch/bin/qjlang.exe"
  if [ "$arch" = x64 ]; then wine=/usr/lib/wine/wine64; else wine=/usr/lib/wine/wine; fi
  [ -f "$exe" ] && [ -x "$wine" ] || continue
  WINEPREFIX="${QJ_WINE_PREFIX:-${TMPDIR:-/tmp}/qj-wine}-$arch"
  export WINEPREFIX
  # The prefix made and its server started before timing (the server stays
  # up for a moment after each program, so the runs find it).
  "$wine" "$exe" --version >/dev/null 2>&1
  echo "wine $arch --version: $(median_ms "$wine" "$exe" --version) ms"
  echo "wine $arch stats:     $(median_ms "$wine" "$exe" stats "$work/big.lan") ms"
done

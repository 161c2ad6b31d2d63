#!/usr/bin/env bash
# A merge of many rows in one process against one in worker processes:
# pages/s and peak memory of the whole run (GNU time's maximum resident set
# of the parent; the workers' own show with --verbose).
#
# usage: bench/merge_jobs.sh [ROWS] [JOBS]   (defaults: 100000 rows, one job a core)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tessera="${TESSERA:-$root/build/tools/tessera}"
rows="${1:-100000}"
jobs="${2:-$(nproc)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

data="$root/data"
{
  head -n 1 "$data/invoice.csv"
  tail -n +2 "$data/invoice.csv" | awk -v n="$rows" '{ line[NR] = $0 } END { for (i = 0; i < n; i++) print line[i % NR + 1] }'
} >"$work/rows.csv"

run() { # label csv jobs
  local start end pages
  start=$(date +%s.%N)
  /usr/bin/time -f "%M" -o "$work/time" "$tessera" merge "$data/invoice.tf" --form "$data/invoice.wmf" \
    --data "$2" --jobs "$3" --quiet -o "$work/out.pdf" >/dev/null
  end=$(date +%s.%N)
  pages=$(($(wc -l <"$2") - 1))
  printf '%-28s %7d pages  %8.0f pages/s  peak %6.1f MB (parent)\n' "$1" "$pages" \
    "$(echo "$pages / ($end - $start)" | bc -l)" "$(echo "$(cat "$work/time") / 1024" | bc -l)"
}
run "--jobs 1" "$work/rows.csv" 1
run "--jobs $jobs" "$work/rows.csv" "$jobs"

#!/usr/bin/env bash
# A merge of many rows in one process against one in worker processes:
# pages/s and peak memory of the whole run (the parent and its workers
# together, sampled by bench/tree_peak.py; the largest single process's peak
# beside it).
#
# usage: bench/merge_jobs.sh [ROWS] [JOBS...]   (defaults: 100000 rows; 1, 2, 4, 8 and one job a core)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tessera="${TESSERA:-$root/build/tools/tessera}"
rows="${1:-100000}"
shift || true
jobs=("$@")
[ ${#jobs[@]} -gt 0 ] || jobs=(1 2 4 8 "$(nproc)")
work="$(mktemp -d "$root/build/merge-jobs-XXXXXX")" # the output beside the build, not in a memory file system
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

data="$root/data"
{
  head -n 1 "$data/invoice.csv"
  tail -n +2 "$data/invoice.csv" | awk -v n="$rows" '{ line[NR] = $0 } END { for (i = 0; i < n; i++) print line[i % NR + 1] }'
} >"$work/rows.csv"

pages=$(($(wc -l <"$work/rows.csv") - 1))
for n in "${jobs[@]}"; do
  start=$(date +%s.%N)
  "$root/bench/tree_peak.py" "$work/peak" "$tessera" merge "$data/invoice.tf" --form "$data/invoice.wmf" \
    --data "$work/rows.csv" --jobs "$n" --quiet -o "$work/out.pdf" >/dev/null
  end=$(date +%s.%N)
  read -r tree largest <"$work/peak"
  got=$(pdfinfo "$work/out.pdf" | awk '/^Pages:/ { print $2 }')
  [ "$got" = "$pages" ] || { echo "--jobs $n: $got pages, not $pages" >&2; exit 1; }
  printf -- '--jobs %-3s %7d pages  %8.0f pages/s  peak %7.1f MB (whole run), %6.1f MB (largest process)\n' "$n" "$pages" \
    "$(echo "$pages / ($end - $start)" | bc -l)" "$(echo "$tree / 1024" | bc -l)" "$(echo "$largest / 1024" | bc -l)"
done

#!/usr/bin/env bash
# Prints the 1,000-page run of print_bench through CUPS: a private scheduler
# on a socket of its own with a raw queue on file:/dev/null (no filter runs),
# made the default printer, stopped again afterwards. The run ends when the
# scheduler has accepted every job. Extra arguments go to print_bench
# (--benchmark_repetitions=N, --benchmark_format=json ...).
#
# usage: bench/print_cups.sh BUILD_DIR [PRINT_BENCH_ARGUMENTS...]
#
# Exit status: print_bench's, or 77 when CUPS is not installed (the reason is
# printed).
set -euo pipefail

build=$(realpath "${1:?usage: $0 BUILD_DIR [PRINT_BENCH_ARGUMENTS...]}")
shift
root=$(dirname "$(dirname "$(realpath "$0")")")
scripts="$root/tests/engine_print/cups"
bench="$build/bench/print_bench"
[[ -x $bench ]] || { echo "print_bench is not built in $build" >&2; exit 1; }

# Short: the scheduler's socket path must stay under 108 bytes.
dir=$(mktemp -d /tmp/tessera-cups.XXXXXX)
cleanup() {
    "$scripts/stop_cupsd.sh" "$dir/cupsd"
    rm -rf "$dir"
}
trap cleanup EXIT

set +e
socket=$("$scripts/start_cupsd.sh" --raw file:/dev/null "$dir/cupsd" $$)
status=$?
set -e
if ((status == 77)); then
    echo "$socket"
    exit 77
fi
((status == 0)) || exit "$status"

export CUPS_SERVER="$socket" CUPS_SERVERROOT="$dir/cupsd/conf"
unset PRINTER LPDEST TESSERA_PRINT_TO_PDF
"$bench" --benchmark_filter=ThroughCups "$@"

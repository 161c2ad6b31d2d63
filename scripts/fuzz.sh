#!/usr/bin/env bash
# Runs each libFuzzer target of the instrumented build (build-asan, or
# $TESSERA_ASAN_DIR; built when missing) for FUZZ_SECONDS (default 20) on a
# copy of its seed corpus, so the committed corpus never grows. Fails on any
# crash, leak, hang or sanitizer report. Targets to run may be named as
# arguments. For a long run: FUZZ_SECONDS=3600 scripts/fuzz.sh
# FUZZ_TARGET_SECONDS gives some targets their own time, e.g.
# FUZZ_TARGET_SECONDS="fuzz_metafile_play=60 fuzz_dib=30".
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TESSERA_ASAN_DIR:-$root/build-asan}"
default_seconds="${FUZZ_SECONDS:-20}"
declare -A target_seconds=()
for pair in ${FUZZ_TARGET_SECONDS:-}; do target_seconds["${pair%%=*}"]="${pair#*=}"; done
targets=(fuzz_form_file fuzz_font_list fuzz_data_template fuzz_settings fuzz_code_options
         fuzz_metafile_bits fuzz_metafile_play fuzz_dib fuzz_cdib fuzz_engine_template fuzz_basic_program)
if (($#)); then targets=("$@"); fi

TESSERA_ASAN_DIR="$build" "$root/scripts/instrumented-build.sh" "${targets[@]}"
source "$root/scripts/lib/env.sh"
source "$root/scripts/lib/sanitizer-env.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
for target in "${targets[@]}"; do
    seconds="${target_seconds[$target]:-$default_seconds}"
    mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
    cp -r "$root/fuzz/corpus/$target/." "$work/$target/corpus/" 2>/dev/null || true
    status=0
    (cd "$work/$target" && "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="$work/$target/artifacts/" corpus >"$work/$target/log" 2>&1) || status=$?
    runs="$(grep -o 'Done [0-9]* runs' "$work/$target/log" | grep -o '[0-9]*' || echo '?')"
    if ((status == 0)); then
        echo "$target: ok, $runs executions in ${seconds}s"
    else
        failed=1
        echo "$target: FAILED (exit $status) after $runs executions"
        tail -n 60 "$work/$target/log"
        for artifact in "$work/$target/artifacts"/*; do
            [[ -e "$artifact" ]] && echo "input: $(basename "$artifact") $(od -An -tx1 -v "$artifact" | head -c 2000)"
        done
    fi
done
exit "$failed"

#!/usr/bin/env bash
# The one instrumented build (clang; AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer; the readers carry libFuzzer's coverage hooks) in
# build-asan (or $TESSERA_ASAN_DIR). The sanitizer run of the suite and the
# fuzzers both use it. Targets to build may be named as arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/env.sh"
build="${TESSERA_ASAN_DIR:-$root/build-asan}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSERA_SANITIZE=ON -DTESSERA_FUZZ=ON -DTESSERA_BUILD_TESTS=ON -DTESSERA_BUILD_BENCH=OFF >/dev/null
if (($#)); then
  cmake --build "$build" --parallel "$(nproc)" --target "$@"
else
  cmake --build "$build" --parallel "$(nproc)"
fi

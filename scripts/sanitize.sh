#!/usr/bin/env bash
# The whole test suite under the sanitizers, in the instrumented build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/instrumented-build.sh"
source "$root/scripts/lib/env.sh"
source "$root/scripts/lib/sanitizer-env.sh"
cd "${TESSERA_ASAN_DIR:-$root/build-asan}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600

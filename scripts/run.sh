#!/usr/bin/env bash
# The main job: installs what is missing, builds, and runs the most useful
# program there is (see README).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build="${TESSERA_BUILD_DIR:-$root/build}"
out="${1:-$root/out}"
mkdir -p "$out"
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  export QT_QPA_PLATFORM=offscreen
fi
exec "$build/tools/tessera" sample -o "$out/sample.pdf"

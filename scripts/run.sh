#!/usr/bin/env bash
# The main job: installs what is missing, builds, and starts the designer
# when there is a display; without one it writes the engine's sample document
# to a PDF (out/sample.pdf, or the folder given as $1) and says where.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build="${TESSERA_BUILD_DIR:-$root/build}"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$build/designer/app/design"
fi
out="${1:-$root/out}"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
exec "$build/tools/tessera" sample -o "$out/sample.pdf"

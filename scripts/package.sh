#!/usr/bin/env bash
# Builds the Debian packages (tessera, librvdll1, librvdll-dev) into dist/ (or
# $TESSERA_DIST_DIR) from the build tree: an up-to-date build/ is reused, not
# rebuilt; CPack installs it into /usr in a staging folder and packs it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TESSERA_BUILD_DIR:-$root/build}"
dist="${TESSERA_DIST_DIR:-$root/dist}"
"$root/scripts/build.sh"
mkdir -p "$dist"
rm -f "$dist"/*.deb
(cd "$build" && cpack -G DEB -B "$dist")
rm -rf "$dist/_CPack_Packages"
ls -1 "$dist"/*.deb

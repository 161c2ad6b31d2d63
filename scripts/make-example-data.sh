#!/usr/bin/env bash
# Remakes the example of data/ with the project's own programs: the form and
# its font list (make_example_form), the fixed content as a metafile and the
# data template with its field listing (tessera render --plain, tessera
# template). invoice.csv is written by hand. Run after a build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TESSERA_BUILD_DIR:-$root/build}"
source "$root/scripts/lib/env.sh"
cd "$root/data"
"$build/tools/make_example_form" .
"$build/tools/tessera" render invoice.tsw --plain -o invoice.wmf
"$build/tools/tessera" template invoice.tsw -o invoice.tf
# The listing names the template by the full path it was written to; the
# committed example names it as it lies beside the listing.
sed -i "s|$root/data/||" invoice.txt

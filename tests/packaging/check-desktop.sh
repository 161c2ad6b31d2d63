#!/usr/bin/env bash
# The desktop entry is valid and names the form type; the MIME description
# compiles, and its database knows forms by name and by their first bytes.
#   check-desktop.sh PACKAGING_DIR EXAMPLE_FORM.tsw
set -euo pipefail
packaging=$1 form=$2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

desktop-file-validate "$packaging/desktop/tessera-design.desktop"
grep -qx 'MimeType=application/x-tessera-form;' "$packaging/desktop/tessera-design.desktop"

mkdir -p "$work/mime/packages"
cp "$packaging/desktop/tessera.xml" "$work/mime/packages/"
update-mime-database "$work/mime"
grep -q 'application/x-tessera-form:\*\.tsw' "$work/mime/globs2"
grep -q 'application/x-tessera-font-list:\*\.tfl' "$work/mime/globs2"
grep -aq 'TSRAVer:' "$work/mime/magic"
[[ $(head -c 8 "$form") == "TSRAVer:" ]]
echo "desktop entry and MIME types are sound"

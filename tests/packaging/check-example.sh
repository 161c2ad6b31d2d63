#!/usr/bin/env bash
# The README's commands on data/'s example, as written, from a scratch folder
# holding a copy of data/: each succeeds and writes what it says.
#   check-example.sh DATA_DIR TESSERA
set -euo pipefail
data=$1 tessera=$2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
cd "$work/data"
"$tessera" sample -o sample.pdf
"$tessera" render invoice.wmf -o invoice.png
"$tessera" info invoice.tsw | grep '"CUSTOMER"' >/dev/null
"$tessera" codegen invoice.tsw --cpp --dll | grep 'rvDrawText(.*"INVOICE"' >/dev/null
"$tessera" render invoice.tsw -o invoice.pdf
"$tessera" template invoice.tsw -o fresh.tf
cmp fresh.tf invoice.tf
"$tessera" render invoice.tsw --plain -o fresh.wmf
"$tessera" merge invoice.tf --form invoice.wmf --data invoice.csv -o invoices.pdf | grep 'Merged 3 rows' >/dev/null
for pdf in sample.pdf invoice.pdf invoices.pdf; do
  [[ $(head -c 5 "$pdf") == "%PDF-" ]]
done
echo "the example works as the README says"

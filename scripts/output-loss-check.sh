#!/usr/bin/env bash
# Kill -9 and full-disk loops against every kind of output the command line
# writes (PNG, PDF, SVG, WMF, a merged PDF, a joined PDF, a data template
# through the form file writer), on a small tmpfs of its own. Each run either leaves the
# previous output as it was or writes a complete new one; a run that claims
# success must have written a complete file. Prints per kind the runs and the
# files lost (must be 0) and exits 1 when any was lost.
#
#   RUNS=N  runs per loop and kind (default 40; CI runs a few)
#
# Needs root or unprivileged user namespaces (it re-runs itself under
# `unshare -rm` to mount the tmpfs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TESSERA_BUILD_DIR:-$root/build}"
tessera="$build/tools/tessera"
fixture="$build/tests/tools/write-form-fixture"
runs="${RUNS:-40}"

for tool in "$tessera" "$fixture"; do
  [[ -x $tool ]] || { echo "output-loss-check: $tool is not built (scripts/build.sh)" >&2; exit 1; }
done

if [[ $(id -u) -ne 0 && -z ${OUTPUT_LOSS_NAMESPACE:-} ]]; then
  exec env OUTPUT_LOSS_NAMESPACE=1 unshare -rm "$0" "$@"
fi

work="$(mktemp -d)"
disk="$work/disk"
mkdir "$disk"
mount -t tmpfs -o size=1m tmpfs "$disk"
trap 'umount "$disk" 2>/dev/null || true; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# Inputs live outside the small disk.
"$fixture" "$work"
"$tessera" template "$work/invoice.tsw" -o "$work/invoice.tf" >/dev/null 2>&1
printf 'CUSTOMER,AMOUNT\r\nAlice Archer,10.50\r\nBob Baker,20.75\r\nCarol Carter,30.00\r\n' >"$work/rows.csv"
printf 'CUSTOMER,AMOUNT\r\nAlice Archer,10.50\r\n' >"$work/row.csv"
wmf="$root/data/test2.wmf"
# A one-line metafile for the small previous files (vector outputs keep their
# size at any scale).
python3 - "$work/line.wmf" <<'PY'
import struct, sys
head = [0xCDD7, 0x9AC6, 0, 0, 0, 100, 50, 96, 0, 0]  # placeable: 100 x 50 units at 96 an inch
checksum = 0
for word in head:
    checksum ^= word
words = head + [checksum, 1, 9, 0x0300, 22, 0, 0, 5, 0, 0, 5, 0, 0x0214, 0, 0, 5, 0, 0x0213, 49, 99, 3, 0, 0]
open(sys.argv[1], "wb").write(struct.pack("<%dH" % len(words), *words))
PY

"$tessera" render "$wmf" -o "$work/page.pdf" >/dev/null 2>&1
"$tessera" render "$work/line.wmf" -o "$work/line.pdf" >/dev/null 2>&1

kinds=(png pdf svg wmf merge join template)
declare -A output=(
  [png]=out.png [pdf]=out.pdf [svg]=out.svg [wmf]=out.wmf [merge]=merged.pdf [join]=joined.pdf [template]=out.tf
)

# kind [small]: writes the kind's output into the small disk. The previous
# file of a run is a small one, so that a writer that truncates it in place
# cannot simply reuse its room.
write() {
  local out="$disk/${output[$1]}" picture=("$wmf") placeable=(--placeable) rows=rows.csv
  local pieces=("$work/page.pdf" "$work/page.pdf" "$work/page.pdf")
  if [[ ${2:-} == small ]]; then
    picture=("$work/line.wmf") placeable=() rows=row.csv pieces=("$work/line.pdf")
  fi
  case $1 in
    png | pdf | svg) "$tessera" render "${picture[@]}" -o "$out" ;;
    wmf) "$tessera" render "$wmf" "${placeable[@]}" -o "$out" ;;
    merge) "$tessera" merge "$work/invoice.tf" --form "$wmf" --data "$work/$rows" -o "$out" ;;
    join) "$tessera" join "$out" "${pieces[@]}" ;;
    template) "$tessera" template "$work/invoice.tsw" -o "$out" ;;
  esac
}

complete() { # kind file: true when the file is a whole output of its kind
  [[ -s $2 ]] || return 1
  case $1 in
    template) "$tessera" info "$2" >/dev/null 2>&1 ;;
    *) python3 - "$1" "$2" <<'PY'
import sys, xml.etree.ElementTree as tree
kind, path = sys.argv[1], sys.argv[2]
data = open(path, "rb").read()
if kind == "png":
    ok = data.startswith(b"\x89PNG\r\n\x1a\n") and data.endswith(b"IEND\xaeB`\x82")
elif kind in ("pdf", "merge", "join"):
    ok = data.startswith(b"%PDF-") and b"%%EOF" in data[-64:]
elif kind == "svg":
    try:
        tree.fromstring(data)
        ok = True
    except tree.ParseError:
        ok = False
else:  # a standard metafile states its size in words
    if data[:4] == b"\xd7\xcd\xc6\x9a":  # placeable header first
        data = data[22:]
    ok = len(data) >= 18 and int.from_bytes(data[6:10], "little") * 2 == len(data)
sys.exit(0 if ok else 1)
PY
    ;;
  esac
}

fingerprint() { sha256sum "$1" 2>/dev/null | cut -d' ' -f1; }

# Leaves a complete previous output and nothing else on the disk.
fresh() {
  rm -rf "${disk:?}"/*
  write "$1" small >/dev/null 2>&1 && complete "$1" "$disk/${output[$1]}" || {
    echo "output-loss-check: $1 cannot be written even with room" >&2
    exit 1
  }
}

random_delay() { printf '0.%03d' $((RANDOM % 250)); }

declare -A killLost fullLost fullFailed stale
for kind in "${kinds[@]}"; do
  out="$disk/${output[$kind]}"
  killLost[$kind]=0 fullLost[$kind]=0 fullFailed[$kind]=0 stale[$kind]=0

  rm -rf "${disk:?}"/*
  write "$kind" >/dev/null 2>&1
  full=$(stat -c %s "$out")
  fresh "$kind"
  for ((run = 0; run < runs; run++)); do
    write "$kind" >/dev/null 2>&1 &
    pid=$!
    sleep "$(random_delay)"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    complete "$kind" "$out" || { killLost[$kind]=$((killLost[$kind] + 1)); fresh "$kind"; }
    # A killed writer's temporary file is not a loss, but it must not fill the disk.
    for left in "$disk"/*.tmp-*; do
      [[ -e $left ]] && { stale[$kind]=$((stale[$kind] + 1)); rm -f "$left"; }
    done
  done

  for ((run = 0; run < runs; run++)); do
    fresh "$kind"
    before="$(fingerprint "$out")"
    free=$(df --output=avail -B1 "$disk" | tail -1)
    # Room for at most most of the new file, besides the previous one.
    leave=$(((RANDOM * 32768 + RANDOM) % (full + 4096)))
    ((free > leave)) && fallocate -l $((free - leave)) "$disk/filler" 2>/dev/null || true
    if write "$kind" >/dev/null 2>&1; then
      complete "$kind" "$out" || fullLost[$kind]=$((fullLost[$kind] + 1))
    else
      fullFailed[$kind]=$((fullFailed[$kind] + 1))
      [[ $(fingerprint "$out") == "$before" ]] || fullLost[$kind]=$((fullLost[$kind] + 1))
    fi
    rm -f "$disk/filler"
  done
done

lost=0
printf '%-10s %10s %10s %10s %10s %12s\n' kind kill-runs kill-lost full-runs full-lost full-refused
for kind in "${kinds[@]}"; do
  printf '%-10s %10d %10d %10d %10d %12d\n' "$kind" "$runs" "${killLost[$kind]}" "$runs" \
    "${fullLost[$kind]}" "${fullFailed[$kind]}"
  lost=$((lost + killLost[$kind] + fullLost[$kind]))
done
total_stale=0
for kind in "${kinds[@]}"; do total_stale=$((total_stale + stale[$kind])); done
echo "files lost: $lost; temporaries left by killed writers: $total_stale"
((lost == 0))

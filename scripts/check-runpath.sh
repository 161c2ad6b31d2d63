#!/usr/bin/env bash
# Fails when a built program or library carries an empty or relative RUNPATH
# or RPATH entry: the loader reads those against the current directory, where
# a planted library would run. Absolute and $ORIGIN-based entries pass.
# Usage: scripts/check-runpath.sh [DIRECTORY...]   (default: the build tree)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
(($#)) || set -- "${TESSERA_BUILD_DIR:-$root/build}"

checked=0
bad=0
while IFS= read -r -d '' file; do
  [[ $(head -c 4 "$file" 2>/dev/null | od -An -c | tr -d ' ') == '177ELF' ]] || continue
  checked=$((checked + 1))
  paths=$(readelf -d "$file" 2>/dev/null | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
  [[ -n $paths ]] || continue
  while IFS= read -r path; do
    # Split on ':' keeping empty entries (a leading, trailing or doubled colon).
    IFS=: read -r -a entries <<<"$path:"
    for entry in "${entries[@]}"; do
      case $entry in
        /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
        *)
          kind=relative
          [[ -n $entry ]] || kind=empty
          echo "${file#"$PWD"/}: $kind RUNPATH entry '${entry}' (in '$path')"
          bad=$((bad + 1))
          ;;
      esac
    done
  done <<<"$paths"
done < <(find "$@" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -not -path '*/CMakeFiles/*' -print0)

echo "RUNPATH check: $checked ELF files, $bad bad entries"
((checked > 0)) || { echo "no ELF files under $*" >&2; exit 1; }
((bad == 0))

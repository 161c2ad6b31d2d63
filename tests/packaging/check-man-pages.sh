#!/usr/bin/env bash
# The man pages and the programs' --help say the same things: every option a
# help text names is in its man page, and every option the man page names is
# in the help text. --help itself (and Qt's --help-all) is not compared.
#   check-man-pages.sh MAN_DIR TESSERA VBRUN DESIGN
set -uo pipefail
man_dir=$1 tessera=$2 vbrun=$3 design=$4
failures=0

options() { grep -oE -- '(^|[^a-zA-Z0-9_-])--?[a-z][a-z-]*' | sed -E 's/^[^-]*//' |
  grep -vxE -- '--?(h|help|help-all)' | sort -u; }

compare() {
  local name=$1 page=$2 help=$3
  local from_help from_page
  from_help=$(printf '%s\n' "$help" | options)
  # The page's option names are in bold (*--dpi*); prose dashes are not.
  from_page=$(grep -oE -- '\*--?[a-z][a-z-]*' "$page" | tr -d '*' | grep -vxE -- '--?(h|help|help-all)' | sort -u)
  local missing extra
  missing=$(comm -23 <(printf '%s\n' "$from_help") <(printf '%s\n' "$from_page") | grep -v '^$')
  extra=$(comm -13 <(printf '%s\n' "$from_help") <(printf '%s\n' "$from_page") | grep -v '^$')
  if [[ -z $from_help ]] && [[ -z $(printf '%s' "$help") ]]; then
    echo "$name: no help text"
    failures=$((failures + 1))
  fi
  if [[ -n $missing ]]; then
    echo "$name: in --help but not in $(basename "$page"): $(echo $missing)"
    failures=$((failures + 1))
  fi
  if [[ -n $extra ]]; then
    echo "$name: in $(basename "$page") but not in --help: $(echo $extra)"
    failures=$((failures + 1))
  fi
}

commands=$("$tessera" --help 2>/dev/null | sed -n 's/^  \([a-z][a-z]*\) .*/\1/p')
[[ -n $commands ]] || { echo "tessera --help lists no commands"; exit 1; }
for command in $commands; do
  [[ -f $man_dir/tessera-$command.1.scd ]] || { echo "no man page for tessera $command"; failures=$((failures + 1)); continue; }
  compare "tessera $command" "$man_dir/tessera-$command.1.scd" "$("$tessera" "$command" --help 2>/dev/null)"
  grep -q "^\*$command\*" "$man_dir/tessera.1.scd" || { echo "tessera.1 does not list $command"; failures=$((failures + 1)); }
done
compare vbrun "$man_dir/vbrun.1.scd" "$("$vbrun" --help 2>/dev/null | sed '/this run looks in:/,$d')"
compare design "$man_dir/design.1.scd" "$("$design" --help 2>/dev/null)"
((failures == 0)) && echo "man pages agree with --help"
exit $((failures != 0))

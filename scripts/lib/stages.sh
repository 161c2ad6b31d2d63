# Sourced by .ci/run: `stage NAME BUDGET_SECONDS COMMAND...` runs one stage and
# records its wall time; the table of every stage run so far, against its
# budget, is printed when the shell exits, whatever the outcome.
stage_names=()
stage_lines=()
stage_total=0
stage_budget_total=0

stage() {
  local name=$1 budget=$2
  shift 2
  local start=$SECONDS status=0
  echo "==> $name (budget ${budget} s)"
  "$@" || status=$?
  local took=$((SECONDS - start))
  local mark="ok"
  ((status == 0)) || mark="FAILED (exit $status)"
  ((status != 0 || took <= budget)) || mark="ok, over budget"
  stage_names+=("$name")
  stage_lines+=("$(printf '%-20s %6d s  budget %5d s  %s' "$name" "$took" "$budget" "$mark")")
  stage_total=$((stage_total + took))
  stage_budget_total=$((stage_budget_total + budget))
  return "$status"
}

stage_report() {
  ((${#stage_lines[@]})) || return 0
  echo
  echo "Stage times ($(nproc) cores):"
  printf '  %s\n' "${stage_lines[@]}"
  printf '  %-20s %6d s  budget %5d s\n' "total" "$stage_total" "$stage_budget_total"
}
trap stage_report EXIT

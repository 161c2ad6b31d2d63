#!/bin/bash
# A merge fanned out over a Slurm cluster: one array task per shard, each
# writing its own PDF; join them when the array is done.
#
#   export TEMPLATE=invoice.tf FORM=invoice.wmf DATA=customers.csv OUT=shards
#   sbatch --array=0-7 --export=ALL docs/batch/merge-array.sbatch
#   # when the job is done:
#   tessera join letters.pdf $(for k in $(seq 1 8); do echo "$OUT/shard-$k.pdf"; done)
#
# The data must be the same for every task (a file on shared storage, or a
# query whose ORDER BY makes its rows stable): shard K of N is the K-th of N
# equal row ranges of it. Set TESSERA to the program's path if it is not on
# PATH, and MERGE_OPTIONS for anything else merge takes (--by-number, --db
# URL --query SQL instead of --data ...).
#SBATCH --job-name=tessera-merge
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --output=tessera-merge-%A-%a.log
set -euo pipefail

: "${TEMPLATE:?set TEMPLATE to the data template (.tf)}"
: "${FORM:?set FORM to the fixed form (.wmf)}"
: "${OUT:?set OUT to the folder for the shard PDFs}"
tessera=${TESSERA:-tessera}
count=${SLURM_ARRAY_TASK_COUNT:?run this as an array job (sbatch --array=0-N)}
shard=$((SLURM_ARRAY_TASK_ID - ${SLURM_ARRAY_TASK_MIN:-0} + 1))

mkdir -p "$OUT"
data=()
[[ -n ${DATA:-} ]] && data=(--data "$DATA")
# shellcheck disable=SC2086 # MERGE_OPTIONS is a list of options
exec "$tessera" merge "$TEMPLATE" --form "$FORM" "${data[@]}" ${MERGE_OPTIONS:-} \
    --shard "$shard/$count" --quiet -o "$OUT/shard-$shard.pdf"

#!/usr/bin/env bash
# Tears down the cluster start_slurm.sh started in DIR: its jobs, its
# daemons and its watcher. Nothing is left running, whatever state it is in.
# usage: stop_slurm.sh DIR
set -uo pipefail
dir=$(realpath -m "$1")
[[ -f $dir/slurm.conf ]] || exit 0
PATH="$PATH:/usr/sbin:/sbin"
export SLURM_CONF="$dir/slurm.conf"
# Jobs first (slurmstepd can outlive slurmd), then the daemons; a dead
# controller makes these calls block, so each is bounded.
timeout 5 scancel --full --quiet --user "$(id -un)" >/dev/null 2>&1 || true
timeout 5 scontrol shutdown >/dev/null 2>&1 || true
for daemon in slurmd slurmctld; do
    pidfile="$dir/run/$daemon.daemon"
    [[ -f $pidfile ]] || continue
    pid=$(cat "$pidfile")
    for _ in $(seq 1 30); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
done
# Steps of jobs that slurmd no longer watches.
pkill -9 -f "slurmstepd.*$dir" 2>/dev/null || true
if [[ -f $dir/run/munged.pid ]]; then
    kill "$(cat "$dir/run/munged.pid")" 2>/dev/null || true
fi
if [[ -f $dir/run/watcher.pid ]]; then
    watcher=$(cat "$dir/run/watcher.pid")
    [[ $watcher != "$$" && $watcher != "$PPID" ]] && kill "$watcher" 2>/dev/null || true
fi
exit 0

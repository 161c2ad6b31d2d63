#!/usr/bin/env bash
# Stops the server start_postgres.sh started in DIR, and its watcher.
# usage: stop_postgres.sh DIR
set -uo pipefail
dir=$(realpath -m "$1")
[[ -d $dir/data ]] || exit 0
if [[ -f $dir/bin ]]; then
    bin=$(cat "$dir/bin")
    as_server=()
    (($(id -u) == 0)) && as_server=(runuser -u postgres --)
    "${as_server[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w -t 20 stop >/dev/null 2>&1 || true
fi
# A server whose pg_ctl is gone: end it by its pid file.
if [[ -f $dir/data/postmaster.pid ]]; then
    pid=$(head -n1 "$dir/data/postmaster.pid")
    [[ -n $pid ]] && kill -9 "$pid" 2>/dev/null || true
fi
if [[ -f $dir/watcher.pid ]]; then
    watcher=$(cat "$dir/watcher.pid")
    [[ $watcher != "$$" && $watcher != "$PPID" ]] && kill "$watcher" 2>/dev/null || true
fi
exit 0

#!/usr/bin/env bash
# Stops the private scheduler start_cupsd.sh started in DIR, if it runs.
# usage: stop_cupsd.sh DIR
set -uo pipefail

dir=${1:?usage: stop_cupsd.sh DIR}
pidFile="$dir/cupsd.pid"
watcherFile="$dir/watcher.pid"

# Whether process $1 still runs with $2 on its command line: a pid may have
# been reused, and a finished process has no command line.
runsWith() {
    [[ $1 =~ ^[0-9]+$ ]] && { tr '\0' ' ' <"/proc/$1/cmdline"; } 2>/dev/null | grep -qF -- "$2"
}

# The watcher is done once the scheduler is stopped; it may be the caller.
if [[ -r $watcherFile ]]; then
    watcher=$(cat "$watcherFile")
    [[ $watcher != "$PPID" ]] && runsWith "$watcher" "$dir" && kill -TERM "$watcher" 2>/dev/null
    rm -f "$watcherFile"
fi

[[ -r $pidFile ]] || exit 0
pid=$(cat "$pidFile")
ours() { runsWith "$pid" "$dir/conf/cupsd.conf"; }

if ours; then
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 1 50); do
        ours || break
        sleep 0.1
    done
    ours && kill -KILL "$pid" 2>/dev/null
fi
rm -f "$pidFile"
exit 0

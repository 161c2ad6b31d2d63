#!/usr/bin/env bash
# Starts a throw-away single-node Slurm cluster for the batch tests.
#
# usage: start_slurm.sh DIR [OWNER_PID]
#
# munged, slurmctld and slurmd keep their key, sockets, state, spool and logs
# under DIR and talk on two free loopback ports, so a system Slurm is never
# touched and two runs never collide. The node declares 16 CPUs whatever the
# machine has, so every task of a small array job runs at once.
#
# When OWNER_PID is given, a watcher tears the cluster down once that process
# is gone, so a test that crashes never leaves it running.
#
# Exit status: 0 when the node is idle (prints the path of slurm.conf, to be
# exported as SLURM_CONF), 77 when Slurm or munge is not installed (the
# reason is printed), 1 on failure.
set -euo pipefail

skip() {
    echo "$*"
    exit 77
}

(($# >= 1)) || { echo "usage: $0 DIR [OWNER_PID]" >&2; exit 1; }
dir=$(realpath -m "$1")
owner=${2:-}
here=$(dirname "$(realpath "$0")")
PATH="$PATH:/usr/sbin:/sbin"
for tool in munged mungekey slurmctld slurmd sinfo sbatch squeue scontrol scancel; do
    command -v "$tool" >/dev/null || skip "Slurm is not installed ($tool is missing)"
done

"$here/stop_slurm.sh" "$dir" >/dev/null 2>&1 || true
rm -rf "$dir"
mkdir -p "$dir"/{munge,run,state,spool,log}
# munged wants every directory above its socket searchable by others.
chmod 0755 "$dir" "$dir/run"
chmod 0700 "$dir/munge"

mungekey -c -b 1024 -k "$dir/munge/munge.key" >/dev/null 2>&1
munged -S "$dir/run/munge.sock" --key-file="$dir/munge/munge.key" --log-file="$dir/log/munged.log" \
    --pid-file="$dir/run/munged.pid" --seed-file="$dir/munge/seed" --force >/dev/null 2>&1

# Two free ports; a clash with another program shows as a controller that
# does not come up, and the test fails with its log.
read -r ctld_port slurmd_port < <(python3 -c '
import socket
ports = []
for _ in range(2):
    s = socket.socket(); s.bind(("127.0.0.1", 0)); ports.append(s.getsockname()[1]); s.close()
print(*ports)')

host=$(hostname -s)
user=$(id -un)
cat >"$dir/slurm.conf" <<CONF
ClusterName=tessera-test
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
CommunicationParameters=NoInAddrAny
SlurmUser=$user
SlurmdUser=$user
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$dir/run/munge.sock
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool/%n
SlurmctldPidFile=$dir/run/slurmctld.pid
SlurmdPidFile=$dir/run/slurmd.pid
SlurmctldLogFile=$dir/log/slurmctld.log
SlurmdLogFile=$dir/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
MpiDefault=none
MailProg=/bin/true
ReturnToService=2
SlurmdParameters=config_overrides
NodeName=$host NodeAddr=127.0.0.1 CPUs=16 State=UNKNOWN
PartitionName=batch Nodes=ALL Default=YES MaxTime=INFINITE State=UP
CONF
mkdir -p "$dir/spool/$host"
export SLURM_CONF="$dir/slurm.conf"

setsid slurmctld -D -i -f "$SLURM_CONF" </dev/null >"$dir/log/slurmctld.out" 2>&1 &
echo $! >"$dir/run/slurmctld.daemon"
setsid slurmd -D -f "$SLURM_CONF" </dev/null >"$dir/log/slurmd.out" 2>&1 &
echo $! >"$dir/run/slurmd.daemon"

if [[ -n $owner ]]; then
    setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done; "$2" "$3"' \
        watcher "$owner" "$here/stop_slurm.sh" "$dir" </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/run/watcher.pid"
fi

for _ in $(seq 1 100); do
    state=$(timeout 5 sinfo -h -o %T 2>/dev/null || true)
    [[ $state == idle ]] && { echo "$SLURM_CONF"; exit 0; }
    sleep 0.1
done
echo "the node did not become idle (state '${state:-}'); the logs:" >&2
tail -n 20 "$dir"/log/*.log "$dir"/log/*.out >&2 2>/dev/null || true
"$here/stop_slurm.sh" "$dir"
exit 1

#!/usr/bin/env bash
# Starts a private CUPS scheduler for the printing tests and gives it one
# queue, made the default, whose documents can be read back.
#
# usage: start_cupsd.sh [--raw DEVICE_URI] DIR [OWNER_PID]
#
# Everything the scheduler reads or writes lives under DIR: configuration,
# spool, temporary files, logs, cache and state. It listens only on the Unix
# socket DIR/cups.sock, so a system CUPS is never touched. Jobs keep their
# submitted documents (DIR/spool/d<job>-001); the queue's own output goes to
# DIR/output/queue.pdf, which every job overwrites.
#
# With --raw the queue is a raw one on DEVICE_URI instead (file:/dev/null
# for a benchmark): no PPD and no filter, the submitted document goes to the
# device as it is.
#
# When OWNER_PID is given, a watcher stops the scheduler once that process is
# gone, so a test that crashes never leaves it running.
#
# Exit status: 0 when the queue accepts jobs (the socket path is printed),
# 77 when CUPS is not installed here (the reason is printed), 1 on failure.
set -euo pipefail

readonly QUEUE=TesseraPDF
readonly PPD_CANDIDATES=(
    /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
    /usr/share/ppd/cups-filters/Generic-PDF_Printer-PDF.ppd
)

skip() {
    echo "$*"
    exit 77
}

rawDevice=""
if [[ ${1:-} == --raw ]]; then
    rawDevice=${2:?usage: $0 [--raw DEVICE_URI] DIR [OWNER_PID]}
    shift 2
fi
if (($# < 1)); then
    echo "usage: $0 [--raw DEVICE_URI] DIR [OWNER_PID]" >&2
    exit 1
fi
dir=$(realpath -m "$1")
owner=${2:-}
here=$(dirname "$(realpath "$0")")
socket="$dir/cups.sock"

PATH="$PATH:/usr/sbin:/sbin"
for tool in cupsd lpadmin lpstat cupsenable cupsaccept; do
    command -v "$tool" >/dev/null || skip "CUPS is not installed ($tool is missing)"
done
ppd=""
for candidate in "${PPD_CANDIDATES[@]}"; do
    [[ -r $candidate ]] && ppd=$candidate && break
done
[[ -n $ppd || -n $rawDevice ]] || skip "the Generic PDF printer PPD of cups-filters is not installed"
# A Unix socket path is limited to 108 bytes.
((${#socket} < 100)) || { echo "socket path too long: $socket" >&2; exit 1; }

"$here/stop_cupsd.sh" "$dir"
rm -rf "$dir"
mkdir -p "$dir"/{conf/ppd,spool/tmp,log,cache,state,output}
# Filters run as the lp user: it must reach the spool and the output.
chmod 0755 "$dir" "$dir/output"
chown lp "$dir/output" 2>/dev/null || chmod 0777 "$dir/output"

cat >"$dir/conf/cups-files.conf" <<CONF
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/state/printcap
FileDevice Yes
SystemGroup root
CONF

cat >"$dir/conf/cupsd.conf" <<CONF
Listen $socket
Browsing No
WebInterface No
LogLevel info
PreserveJobFiles Yes
PreserveJobHistory Yes
MaxJobs 0
ErrorPolicy abort-job
<Location />
  Order allow,deny
  Allow localhost
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

# In the foreground so its process id is ours to keep; the session of its
# own keeps it out of the caller's terminal signals.
setsid cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" \
    </dev/null >"$dir/log/cupsd.out" 2>&1 &
echo $! >"$dir/cupsd.pid"

export CUPS_SERVER="$socket"
ready=0
for _ in $(seq 1 100); do
    if lpstat -r 2>/dev/null | grep -q "is running"; then
        ready=1
        break
    fi
    kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || break
    sleep 0.1
done
if ((!ready)); then
    echo "the scheduler did not start; its log:" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
    "$here/stop_cupsd.sh" "$dir"
    exit 1
fi

if [[ -n $owner ]]; then
    setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done; "$2" "$3"' \
        watcher "$owner" "$here/stop_cupsd.sh" "$dir" </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/watcher.pid"
fi

if [[ -n $rawDevice ]]; then
    queueArguments=(-v "$rawDevice")
else
    queueArguments=(-v "file://$dir/output/queue.pdf" -P "$ppd")
fi
if ! { lpadmin -p "$QUEUE" -E "${queueArguments[@]}" &&
    lpadmin -d "$QUEUE" && cupsenable "$QUEUE" && cupsaccept "$QUEUE"; } >>"$dir/log/setup.log" 2>&1; then
    echo "the queue could not be set up:" >&2
    cat "$dir/log/setup.log" "$dir/log/error_log" >&2 2>/dev/null || true
    "$here/stop_cupsd.sh" "$dir"
    exit 1
fi
echo "$socket"

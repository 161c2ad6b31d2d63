#!/usr/bin/env bash
# Starts a private PostgreSQL server for the database tests.
#
# usage: start_postgres.sh DIR [OWNER_PID]
#
# The cluster, its Unix socket (DIR/socket/.s.PGSQL.5432), its log and its
# pid live under DIR; it listens on no TCP address, so nothing else on the
# machine can reach it and two runs never collide. As root (CI) the server
# runs as the package's postgres user, since initdb and pg_ctl refuse root.
# It creates the database "tessera" owned by that user.
#
# When OWNER_PID is given, a watcher stops the server once that process is
# gone, so a test that crashes never leaves it running.
#
# Exit status: 0 when the server accepts connections (prints the socket
# directory and the user, separated by a space), 77 when PostgreSQL is not
# installed (the reason is printed), 1 on failure.
set -euo pipefail

skip() {
    echo "$*"
    exit 77
}

(($# >= 1)) || { echo "usage: $0 DIR [OWNER_PID]" >&2; exit 1; }
dir=$(realpath -m "$1")
owner=${2:-}
here=$(dirname "$(realpath "$0")")

bin=""
for candidate in /usr/lib/postgresql/*/bin; do
    [[ -x $candidate/initdb && -x $candidate/pg_ctl ]] && bin=$candidate
done
[[ -n $bin ]] || skip "PostgreSQL is not installed (no initdb under /usr/lib/postgresql)"
command -v psql >/dev/null || skip "PostgreSQL is not installed (psql is missing)"

as_server=()
user=$(id -un)
if (($(id -u) == 0)); then
    id postgres >/dev/null 2>&1 || skip "the postgres user is missing"
    as_server=(runuser -u postgres --)
    user=postgres
fi

"$here/stop_postgres.sh" "$dir" >/dev/null 2>&1 || true
rm -rf "$dir"
mkdir -p "$dir/socket"
# The server's user must reach its directory; its socket sits in a 0755
# directory of its own.
chmod 0755 "$dir" "$dir/socket"
if ((${#as_server[@]})); then
    chown postgres "$dir" "$dir/socket"
fi
# The socket path is limited to 108 bytes.
((${#dir} < 80)) || { echo "directory path too long for a socket: $dir" >&2; exit 1; }

if ! "${as_server[@]}" "$bin/initdb" -D "$dir/data" -U "$user" -A trust --no-sync -E UTF8 --locale=C \
    >"$dir/initdb.log" 2>&1; then
    echo "initdb failed:" >&2
    cat "$dir/initdb.log" >&2
    exit 1
fi
if ! "${as_server[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
    -o "-c listen_addresses='' -k $dir/socket -c fsync=off" start >"$dir/pg_ctl.log" 2>&1; then
    echo "the server did not start:" >&2
    cat "$dir/pg_ctl.log" "$dir/server.log" >&2 2>/dev/null || true
    exit 1
fi
echo "$bin" >"$dir/bin"

if [[ -n $owner ]]; then
    setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done; "$2" "$3"' \
        watcher "$owner" "$here/stop_postgres.sh" "$dir" </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/watcher.pid"
fi

if ! psql -h "$dir/socket" -U "$user" -d postgres -q -c "CREATE DATABASE tessera" >"$dir/setup.log" 2>&1; then
    echo "the test database could not be created:" >&2
    cat "$dir/setup.log" >&2
    "$here/stop_postgres.sh" "$dir"
    exit 1
fi
echo "$dir/socket $user"

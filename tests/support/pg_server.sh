#!/usr/bin/env bash
# A PostgreSQL server of the tests' own in a scratch folder, listening only on a socket there.
#   pg_server.sh start DIR [PID]  starts it; prints the postgresql:// address to reach it with;
#                                 with PID, it is stopped too when that process is gone
#   pg_server.sh stop DIR    stops it and removes DIR
# Status 77 with one line on standard output when the server cannot be started here (no server
# installed, no user to run it as); 1 when it was there but failed. Every step has a time limit.
set -uo pipefail
what=${1:?start or stop}
dir=${2:?scratch folder}
bin=${VEDO_TEST_PG_BIN:-}  # another installation (or none, to see the skip)
[ -n "$bin" ] || for b in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
  [ -x "$b/initdb" ] && [ -x "$b/pg_ctl" ] && { bin=$b; break; }
done
[ -n "$bin" ] || bin=$(dirname "$(command -v pg_ctl 2>/dev/null || echo /none/pg_ctl)")
# initdb and pg_ctl refuse root: as root, the server runs as nobody.
as=()
if [ "$(id -u)" -eq 0 ]; then
  command -v runuser >/dev/null || { echo "no runuser to start the PostgreSQL server as a user"; exit 77; }
  as=(runuser -u nobody --)
fi
case $what in
start)
  [ -x "$bin/initdb" ] || { echo "PostgreSQL is not installed (initdb not found)"; exit 77; }
  mkdir -p "$dir" && chmod 755 "$dir" || exit 1
  [ ${#as[@]} -eq 0 ] || chown nobody "$dir" || exit 1
  log="$dir/server.log"
  if ! timeout 60 "${as[@]}" "$bin/initdb" -D "$dir/data" -U vedo -A trust -E UTF8 --locale=C \
       --no-sync >"$dir/initdb.log" 2>&1; then
    echo "FAILED: initdb: $(tail -3 "$dir/initdb.log" | tr '\n' ' ')"; exit 1
  fi
  # No TCP at all: the socket in the folder is the only way in, so tests running side by side
  # never meet on a port.
  if ! timeout 60 "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$log" -w -t 30 \
       -o "-c listen_addresses= -k $dir -p 5432 -F -c max_connections=40 -c shared_buffers=16MB" \
       start >"$dir/pg_ctl.log" 2>&1; then
    echo "FAILED: the server did not start: $(tail -3 "$log" | tr '\n' ' ')"
    timeout 20 "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1
    exit 1
  fi
  # A test that ends without stopping it (a crash, a kill) leaves no server behind.
  if [ -n "${3:-}" ]; then
    nohup bash -c 'while kill -0 "$1" 2>/dev/null && [ -d "$2/data" ]; do sleep 1; done
                   exec bash "$0" stop "$2"' "$0" "$3" "$dir" >/dev/null 2>&1 </dev/null &
  fi
  echo "postgresql://vedo@/postgres?host=$dir&port=5432"
  ;;
stop)
  if [ -d "$dir/data" ]; then
    timeout 30 "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w -t 20 stop >/dev/null 2>&1 ||
      { pid=$(head -1 "$dir/data/postmaster.pid" 2>/dev/null) && [ -n "$pid" ] && kill -9 "$pid"; }
  fi
  rm -rf "$dir"
  ;;
esac

#!/usr/bin/env bash
# Load figures of quillmoor-scores with wrk on loopback: board downloads and verified uploads, on SQLite
# and on a temporary PostgreSQL server (initdb/pg_ctl in a scratch folder, as the postgres user when run
# as root). Prints wrk's requests per second and latency percentiles.
#   bench/server/wrk.sh [SECONDS] [CONNECTIONS]      default 10 s, 32 connections, 4 wrk threads
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-10}
connections=${2:-32}
# A kept-alive connection holds its request thread: one thread per connection and some to spare.
threads=$((connections + 8))
build=build/default
scores=$build/server/quillmoor-scores
queries=$build/bench/server/bench_scores_queries
for tool in "$scores" "$queries"; do
  [ -x "$tool" ] || { echo "wrk.sh: build $tool first (cmake --build --preset default)" >&2; exit 2; }
done
command -v wrk >/dev/null || { echo "wrk.sh: wrk is missing (scripts/setup.sh installs it)" >&2; exit 2; }

scratch=$(mktemp -d /tmp/quillmoor-wrk-XXXXXX)
server_pid=
pg_bin=
as_user=()
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  if [ -n "$pg_bin" ]; then "${as_user[@]}" "$pg_bin/pg_ctl" -D "$scratch/pg" -m fast -w stop >/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

mapfile -t targets < <("$queries")
get=${targets[0]}
set=${targets[1]}

start_server() {
  "$scores" --port 0 --db "$1" --today 2026-12-25 --threads "$threads" --address-limit 100000000 \
    --id-limit 100000000 --upload-limit 100000000 >"$scratch/port" 2>/dev/null &
  server_pid=$!
  for _ in $(seq 100); do grep -q listening "$scratch/port" && break; sleep 0.05; done
  port=$(grep -o '[0-9]*$' "$scratch/port")
  # One verified win first, so the board has a row to send.
  curl -sf "http://127.0.0.1:$port$set" >/dev/null
}

stop_server() {
  kill "$server_pid"
  wait "$server_pid" || true
  server_pid=
}

run() {
  echo "== $1: $2"
  wrk -t4 -c"$connections" -d"${seconds}s" --latency "http://127.0.0.1:$port$3" |
    grep -E '^ +(50|75|90|99)%|Requests/sec|Non-2xx|requests in'
}

start_server "$scratch/scores.db"
run SQLite get "$get"
run SQLite "verified set" "$set"
stop_server

pg_bin=$(dirname "$(ls /usr/lib/postgresql/*/bin/initdb | head -1)")
if [ "$(id -u)" -eq 0 ]; then
  as_user=(runuser -u postgres --)
  chown postgres "$scratch"
fi
pg_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"${as_user[@]}" "$pg_bin/initdb" -D "$scratch/pg" -A trust -U postgres --no-sync >/dev/null
"${as_user[@]}" "$pg_bin/pg_ctl" -D "$scratch/pg" -l "$scratch/pg.log" -w \
  -o "-p $pg_port -k $scratch -c listen_addresses=127.0.0.1" start >/dev/null
start_server "postgresql://postgres@127.0.0.1:$pg_port/postgres"
run PostgreSQL get "$get"
run PostgreSQL "verified set" "$set"
stop_server

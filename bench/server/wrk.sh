#!/usr/bin/env bash
# Load figures of quillmoor-scores with wrk on loopback, printed side by side (nothing is asserted):
#  1. `get` of a 100-row board at 1, 16, 64 and 256 connections on SQLite and PostgreSQL, beside the
#     same HTTP stack answering the same bytes (bench_minimal_http), and verified uploads (the day's
#     deal replayed, then a durable write) at 16 connections;
#  2. `get` at 16 connections while one address holds 300 slow-drip and 100 idle connections;
#  3. resident memory with 10 000 idle connections open, and after a 256 MB request line, header block
#     and chunked body;
#  4. `get` before and after a million distinct rate-limit keys.
#   bench/server/wrk.sh [SECONDS] [ROUNDS]   5 s per run and 1 round by default, 4 wrk threads
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-5}
rounds=${2:-1}
build=build/default
scores=${QUILLMOOR_SCORES:-$build/server/quillmoor-scores}
queries=$build/bench/server/bench_scores_queries
minimal=${QUILLMOOR_MINIMAL:-$build/bench/server/bench_minimal_http}
hostile=bench/server/hostile.py
for tool in "$scores" "$queries" "$minimal"; do
  [ -x "$tool" ] || { echo "wrk.sh: build $tool first (scripts/build.sh default)" >&2; exit 2; }
done
command -v wrk >/dev/null || { echo "wrk.sh: wrk is missing (scripts/setup.sh installs it)" >&2; exit 2; }
ulimit -n 20000

scratch=$(mktemp -d /tmp/quillmoor-wrk-XXXXXX)
server_pid=
pids=()
pg_bin=
as_user=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  if [ -n "$pg_bin" ]; then "${as_user[@]}" "$pg_bin/pg_ctl" -D "$scratch/pg" -m fast -w stop >/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

mapfile -t targets < <("$queries")
get=${targets[0]}
set_prefix=${targets[1]}

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
resident() { awk '/VmRSS/ {print int($2 / 1024) " MB"}' "/proc/$server_pid/status"; }

# 127.0.0.1 is named the proxy, so wrk's connections count only in the total; the hostile clients come
# from other addresses and meet the per-address limits. Sets `port` and `server_pid`.
start_server() {
  "$scores" --port 0 --db "$1" --today 2026-12-25 --proxy 127.0.0.1 --address-limit 100000000 \
    --id-limit 100000000 --upload-limit 100000000 >"$scratch/port" 2>/dev/null &
  server_pid=$!
  pids+=("$server_pid")
  for _ in $(seq 100); do grep -q listening "$scratch/port" && break; sleep 0.05; done
  port=$(grep -o '[0-9]*$' "$scratch/port")
  # A full board: 100 verified wins under as many identifiers.
  for i in $(seq 100); do
    curl -sf "http://127.0.0.1:$port${set_prefix/app_id=0f8fad5b-d9cb-469f-a165-70867728950e/app_id=bench-player-$i}" >/dev/null
  done
  curl -sf "http://127.0.0.1:$port$get" >"$scratch/board.json"
}

start_postgres() {
  pg_bin=$(dirname "$(ls /usr/lib/postgresql/*/bin/initdb | head -1)")
  if [ "$(id -u)" -eq 0 ]; then
    as_user=(runuser -u postgres --)
    chown postgres "$scratch"
  fi
  pg_port=$(free_port)
  "${as_user[@]}" "$pg_bin/initdb" -D "$scratch/pg" -A trust -U postgres --no-sync >/dev/null
  "${as_user[@]}" "$pg_bin/pg_ctl" -D "$scratch/pg" -l "$scratch/pg.log" -w \
    -o "-p $pg_port -k $scratch -c listen_addresses=127.0.0.1" start >/dev/null
}

# wrk's figures on one line: requests/s and the p50 / p99 latency.
row() {
  local label=$1 connections=$2 target=$3
  shift 3
  local out
  out=$(wrk -t"$((connections < 4 ? connections : 4))" -c"$connections" -d"${seconds}s" --latency "$@" \
    "http://127.0.0.1:$port$target")
  printf '%-34s %4s conns  %10s req/s  p50 %8s  p99 %8s%s\n' "$label" "$connections" \
    "$(awk '/Requests\/sec/ {print $2}' <<<"$out")" "$(awk '$1 == "50%" {print $2}' <<<"$out")" \
    "$(awk '$1 == "99%" {print $2}' <<<"$out")" "$(grep -q Non-2xx <<<"$out" && echo '  (non-2xx replies!)' || true)"
}

# The three servers run at once and each connection count's rows follow each other, so the machine's
# load (it is shared) weighs on all three alike; ROUNDS repeats the table to show the spread.
start_postgres
start_server "postgresql://postgres@127.0.0.1:$pg_port/postgres"
pg_port_http=$port
start_server "$scratch/scores.db"
sqlite_port=$port sqlite_pid=$server_pid
minimal_port=$(free_port)
"$minimal" "$minimal_port" "$scratch/board.json" 4 &
pids+=("$!")
sleep 0.3
echo "== get of a 100-row board ($(wc -c <"$scratch/board.json") bytes), ${seconds} s per row, $rounds round(s)"
for round in $(seq "$rounds"); do
  for c in 1 16 64 256; do
    port=$sqlite_port row "SQLite get" "$c" "$get"
    port=$pg_port_http row "PostgreSQL get" "$c" "$get"
    port=$minimal_port row "minimal, same bytes" "$c" "$get"
  done
done
for round in $(seq "$rounds"); do
  port=$sqlite_port row "SQLite verified set" 16 "$set_prefix"
  port=$pg_port_http row "PostgreSQL verified set" 16 "$set_prefix"
done
for p in $sqlite_port $pg_port_http; do
  echo "   board cache on :$p: $(curl -sf "http://127.0.0.1:$p/metrics" | grep -E '^quillmoor_board_cache' | tr '\n' ' ')"
done
port=$sqlite_port
server_pid=$sqlite_pid

echo "== while 127.0.0.2 holds 300 slow-drip and 100 idle connections (SQLite)"
python3 "$hostile" hold "$port" 300 100 $((seconds + 4)) >"$scratch/hold" &
hold_pid=$!
sleep 2
row "SQLite get, under slow clients" 16 "$get"
wait "$hold_pid"
echo "   hostile: $(cat "$scratch/hold")"

echo "== memory (SQLite)"
echo "   resident at rest: $(resident)"
python3 "$hostile" many "$port" 10000 3 >"$scratch/many" &
many_pid=$!
for _ in $(seq 200); do grep -q open "$scratch/many" 2>/dev/null && break; sleep 0.05; done
echo "   with $(cat "$scratch/many" | grep -o '[0-9]*') idle connections open: $(resident)"
wait "$many_pid"
before=$(resident)
for kind in line head chunked; do
  echo "   $(python3 "$hostile" huge "$port" "$kind" 256)"
done
echo "   resident before / after the three 256 MB requests: $before / $(resident)"

echo "== a million distinct rate-limit keys (SQLite)"
row "SQLite get, before" 16 "$get"
start=$(date +%s)
while [ $(($(date +%s) - start)) -lt 60 ]; do
  out=$(wrk -t4 -c64 -d10s -s bench/server/keys.lua "http://127.0.0.1:$port$get")
  total=$(( ${total:-0} + $(awk '/requests in/ {print $1}' <<<"$out") ))
  [ "$total" -ge 1000000 ] && break
done
echo "   $total requests, each from another forwarded address"
row "SQLite get, after" 16 "$get"


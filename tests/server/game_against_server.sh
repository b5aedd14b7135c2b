#!/usr/bin/env bash
# The game against a freshly started score server, headless, as a player plays it: the calendar, today's
# day, Play, the script step `win`; then the server's board for the day holds the player's verified row.
#   game_against_server.sh QUILLMOOR QUILLMOOR_SCORES
set -euo pipefail
game=$1
scores=$2
scratch=$(mktemp -d /tmp/quillmoor-game-server-XXXXXX)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

"$scores" --port 0 --db "$scratch/scores.db" --today 2026-12-25 >"$scratch/port" 2>"$scratch/server.log" &
server_pid=$!
for _ in $(seq 100); do grep -q listening "$scratch/port" && break; sleep 0.05; done
port=$(grep -o '[0-9]*$' "$scratch/port")

printf 'wait 3\ntap DailyChallenge\nwait 2\ntap Day 25\nwait 2\ntap Play\nwait 3\nwin\nwait 2\n' >"$scratch/script"
"$game" --headless --size 1280x720 --data-dir "$scratch/game" --today 2026-12-25 --seed 3 \
  --server "http://127.0.0.1:$port" --script "$scratch/script" >"$scratch/game.log" 2>&1 ||
  { echo "the game's script failed:"; tail -20 "$scratch/game.log"; exit 1; }

board=$(curl -sf "http://127.0.0.1:$port/score/score.php?action=get&app_id=somebody-else&day=2026-12-25&suits=1")
echo "board: $board"
id=$(cat "$scratch/game/device-id")
digest=$(printf '%s' "$id" | sha256sum | cut -d' ' -f1)
# One row: the device's digest (never its identifier), position 1, a score the server verified.
python3 - "$board" "$digest" "$id" <<'PY'
import json, sys
board, digest, raw = json.loads(sys.argv[1]), sys.argv[2], sys.argv[3]
assert len(board) == 1, board
assert board[0]["app_id"] == digest and board[0]["position"] == 1 and board[0]["score"] > 0, board
assert raw not in sys.argv[1], "the raw identifier is in the reply"
PY
grep -q "set 2026-12-25/1 ${digest:0:8} score" "$scratch/server.log"
! grep -q "$id" "$scratch/server.log"
echo "game against server: passed"

#!/usr/bin/env bash
# CPU use of the real game in a real window (Xvfb), per screen: the whole process with every thread
# (renderer driver threads included), and the X server beside it. Run by hand, not in CI:
#   bench/idle/idle_cpu.sh [GAME_BINARY] [SECONDS] [SCREEN...]
# SCREEN picks screens by the start of their name ("calendar", "table"); without one, all run.
# Each screen gets a fresh game and storage folder; a script leads it there, then it is left alone
# (or, for "deal", dealt anew every few seconds) while the CPU time is read from /proc.
set -euo pipefail
cd "$(dirname "$0")/../.."
game=${1:-build/default/src/app/quillmoor}
seconds=${2:-10}
picked=("${@:3}")
settle=8
[[ -x $game ]] || { echo "no game at $game (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (scripts/setup.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display number of its own, whatever else runs.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
display=:$(cat "$work/display")

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

deal_loop() {
    printf 'tap Play\nwait 4\n'
    for _ in $(seq 40); do printf 'key n\nwait 0.4\ntap Random Deal\nwait 2.6\n'; done
}

run_screen() {
    local name=$1 script=$2
    shift 2
    if ((${#picked[@]} > 0)); then
        local wanted=
        for p in "${picked[@]}"; do [[ $name == "$p"* ]] && wanted=1; done
        [[ -n $wanted ]] || return 0
    fi
    printf '%b' "$script" >"$work/$name.txt"
    rm -rf "$work/data"
    DISPLAY=$display "$game" --data-dir "$work/data" --assets assets --size 1920x1080 \
        --script "$work/$name.txt" --verbose "$@" >"$work/$name.log" 2>&1 &
    game_pid=$!
    sleep "$settle"
    if ! kill -0 "$game_pid" 2>/dev/null; then
        echo "$name: the game ended early, see its log:" >&2
        tail -5 "$work/$name.log" >&2
        game_pid=
        return
    fi
    local g0 x0 t0 g1 x1 t1
    g0=$(ticks "$game_pid"); x0=$(ticks "$xvfb_pid"); t0=$(date +%s.%N)
    sleep "$seconds"
    g1=$(ticks "$game_pid"); x1=$(ticks "$xvfb_pid"); t1=$(date +%s.%N)
    kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
    game_pid=
    # The whole run's frames, start-up included (logged by the game at its end).
    local frames
    frames=$(grep -o "frames: .*" "$work/$name.log" | sed 's/frames: //' || true)
    awk -v n="$name" -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v hz="$hz" -v t0="$t0" -v t1="$t1" -v f="$frames" \
        'BEGIN { s = t1 - t0; printf "%-38s %8.1f%% %8.1f%%   %s\n", n, 100 * g / hz / s, 100 * x / hz / s, f }'
}

printf '%-38s %9s %9s   %s\n' "screen (CPU over $seconds s)" "game" "Xvfb" "frames of the whole run"
run_screen "main menu" 'wait 600\n'
run_screen "table, fresh deal" 'tap Play\nwait 600\n'
run_screen "table, clock running (hint at 10 s)" 'tap Play\nwait 4\nkey d\nwait 600\n'
run_screen "dialog (quit question)" 'wait 4\nkey escape\nwait 600\n'
run_screen "calendar" 'tap DailyChallenge\nwait 600\n' --today 2026-12-25
run_screen "deal (a new one every 3 s)" "$(deal_loop)"

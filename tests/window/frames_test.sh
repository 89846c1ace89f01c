#!/usr/bin/env bash
# The window draws only what changed: a still hole presents no frames over a second, a rolling
# ball presents about one a frame, and a resized or exposed window is drawn again.
# Usage: frames_test.sh GAME_BINARY OUT_DIR
set -u
game=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
. "$(dirname "$0")/own_display.sh"
pid=""
start_own_display 141 190
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT

fail() { echo "FAIL: $*"; exit 1; }
# Frames presented so far, as the trace last told it.
presented() { grep '"framesPresented"' "$1" | tail -1 | sed 's/.*"count":\([0-9]*\).*/\1/'; }

# 1. Hole 1 with the ball at rest: after its first frames, nothing is drawn.
"$game" --hole 1 --data-dir "$out/data1" --trace "$out/still.jsonl" >"$out/still.log" 2>&1 &
pid=$!
sleep 2
a=$(presented "$out/still.jsonl")
sleep 1.5
b=$(presented "$out/still.jsonl")
[ -n "$a" ] && [ -n "$b" ] || fail "no frame counts in the trace: $(cat "$out/still.log")"
[ $((b - a)) -eq 0 ] || fail "a still hole presented $((b - a)) frames in 1.5 s"
# A virtual X server has no graphics card: the window draws with SDL's software renderer.
grep -q '"windowRenderer".*"renderer":"software"' "$out/still.jsonl" ||
  fail "the window did not take the software renderer: $(grep '"windowRenderer"' "$out/still.jsonl")"

# 2. The same window resized is drawn again, and is still afterwards.
win=$(window_of)
[ -n "$win" ] || fail "no window"
xdotool windowsize --sync "$win" 800 600
sleep 1
c=$(presented "$out/still.jsonl")
[ $((c - b)) -ge 1 ] || fail "the resized window was not drawn again"
sleep 1.5
d=$(presented "$out/still.jsonl")
[ $((d - c)) -le 1 ] || fail "after the resize the still hole presented $((d - c)) frames in 1.5 s"

# 3. A window covered by another and uncovered again (exposed) is drawn again, as it was.
import -window "$win" "$out/before-cover.png" || fail "no picture of the window"
xmessage -geometry 300x200+300+200 "covering the game" 2>/dev/null &
cover=$!
sleep 1
kill $cover; wait $cover 2>/dev/null
sleep 1
g=$(presented "$out/still.jsonl")
[ $((g - d)) -ge 1 ] || fail "the exposed window was not drawn again"
import -window "$win" "$out/after-cover.png" || fail "no picture of the window"
changed=$(compare -metric AE "$out/before-cover.png" "$out/after-cover.png" null: 2>&1)
[ "$changed" = 0 ] || fail "the uncovered window differs from before in $changed pixels"
kill -TERM $pid; wait $pid 2>/dev/null; pid=""

# 4. A rolling ball: about one frame presented for each frame played (60 a second).
printf 'wait 30\ndrag 240 160 170 150 4\nwait 6000\n' >"$out/roll.txt"
"$game" --hole 19 --data-dir "$out/data2" --script "$out/roll.txt" --trace "$out/roll.jsonl" >"$out/roll.log" 2>&1 &
pid=$!
for _ in $(seq 500); do grep -q '"strokePlayed"' "$out/roll.jsonl" 2>/dev/null && break; sleep 0.01; done
grep -q '"strokePlayed"' "$out/roll.jsonl" || fail "no stroke in the rolling run"
sleep 0.1
e=$(presented "$out/roll.jsonl")
sleep 1
f=$(presented "$out/roll.jsonl")
# The machine may be loaded: 40 in a second is still a frame drawn for each frame played.
[ $((f - e)) -ge 40 ] || fail "a rolling ball presented only $((f - e)) frames in a second"
echo "still: $((b - a)) frames in 1.5 s; resized: $((c - b)); exposed: $((g - d)); rolling: $((f - e)) in 1 s"

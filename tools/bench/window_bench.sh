#!/usr/bin/env bash
# What the game costs in a real window: under Xvfb at 960 x 640, on the title screen, on hole 1
# with the ball at rest, on hole 19 (two sliding walls) with the ball rolling, and on hole 1's
# end-of-hole panel. For each, the CPU per frame drawn (core-ms), frames a second, the share of one
# core, time from launch to the first frame on screen and peak resident memory, each the median of
# RUNS runs.
# Neverputt is measured the same way (CPU and memory only) when it is installed.
#
# Usage: window_bench.sh GAME_BINARY [RUNS]    (default 5 runs; needs Xvfb, xdpyinfo, python3)
# BENCH_DISPLAY picks the first display number tried (default 70).
set -u
game=$(realpath "$1")
runs=${2:-5}
command -v Xvfb >/dev/null || { echo "no Xvfb: install it (tools/install-deps.sh)"; exit 77; }
work=$(mktemp -d -t tovarin-window-bench.XXXXXX)

for n in $(seq "${BENCH_DISPLAY:-70}" 140); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy

tick=$(getconf CLK_TCK)
now_ms() { date +%s%3N; }
# CPU time of a process so far, in ms (user and system).
cpu_ms() { awk -v t="$tick" '{ print ($14 + $15) * 1000 / t }' "/proc/$1/stat" 2>/dev/null || echo 0; }
peak_kb() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }

# One run: SCENARIO starts the game, waits until the window to measure begins, measures it.
# Prints: cpu_ms window_ms first_frame_ms peak_kb, and leaves the trace in $work/trace.jsonl.
measure() {
  local settle=$1 length=$2 wait_for=$3
  shift 3
  rm -rf "$work/data" "$work/trace.jsonl"
  local start
  start=$(now_ms)
  "$@" --data-dir "$work/data" --trace "$work/trace.jsonl" >"$work/game.log" 2>&1 &
  local pid=$!
  if [ -n "$wait_for" ]; then
    for _ in $(seq 500); do grep -q "\"$wait_for\"" "$work/trace.jsonl" 2>/dev/null && break; sleep 0.01; done
  fi
  sleep "$settle"
  local c1 w1 c2 w2 peak
  c1=$(cpu_ms $pid); w1=$(now_ms)
  sleep "$length"
  c2=$(cpu_ms $pid); w2=$(now_ms)
  peak=$(peak_kb $pid)
  kill -TERM $pid 2>/dev/null
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -KILL $pid 2>/dev/null
  wait $pid 2>/dev/null
  echo "$start $c1 $w1 $c2 $w2 $peak"
}

# The figures of one run from its samples and its trace.
figures() {
  python3 - "$work/trace.jsonl" "$@" <<'PY'
import json, sys
trace, start, c1, w1, c2, w2, peak = sys.argv[1], *map(float, sys.argv[2:])
counts, first = [], None
try:
    for line in open(trace):
        j = json.loads(line)
        if j.get("event") == "framesPresented": counts.append((j["epochMs"], j["count"]))
        elif j.get("event") == "firstFramePresented": first = j["epochMs"] - start
except OSError:
    pass
inside = [c for c in counts if w1 <= c[0] <= w2]
fps = 0.0
if len(inside) >= 2 and inside[-1][0] > inside[0][0]:
    fps = (inside[-1][1] - inside[0][1]) * 1000.0 / (inside[-1][0] - inside[0][0])
cpu = c2 - c1
window = max(w2 - w1, 1)
per_frame = cpu / (fps * window / 1000.0) if fps > 0 else float("nan")
print(f"{per_frame:.2f} {fps:.1f} {100.0 * cpu / window:.1f} {first if first is not None else float('nan'):.0f} {peak / 1024:.1f}")
PY
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf 'wait 30\ndrag 240 160 170 150 4\nwait 6000\n' >"$work/roll.txt"
# Hole 1 played to the end by its stored solution, then the end-of-hole panel left showing.
{ cat "$(dirname "$0")/../../courses/solutions/level1.txt"; printf 'wait 6000\n'; } >"$work/panel.txt"

# name, seconds to settle, seconds measured, trace event to wait for, then the command.
scenario() {
  local name=$1 settle=$2 length=$3 wait_for=$4
  shift 4
  : >"$work/rows"
  for _ in $(seq "$runs"); do
    read -r start c1 w1 c2 w2 peak < <(measure "$settle" "$length" "$wait_for" "$@")
    figures "$start" "$c1" "$w1" "$c2" "$w2" "$peak" >>"$work/rows"
  done
  local col
  printf '| %s |' "$name"
  for col in 1 2 3 4 5; do printf ' %s |' "$(awk -v c=$col '{ print $c }' "$work/rows" | median)"; done
  echo
}

echo "window 960 x 640 under Xvfb, medians of $runs runs; $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| scene | core-ms a frame | frames a second | % of one core | first frame ms | peak MB |"
echo "|---|---|---|---|---|---|"
scenario "title screen" 3 3 "" "$game" --size 960x640
scenario "hole 1, ball at rest" 2 3 "" "$game" --size 960x640 --hole 1
scenario "hole 19, ball rolling" 0.1 1 strokePlayed "$game" --size 960x640 --hole 19 --script "$work/roll.txt"
scenario "end-of-hole panel" 2 2 holeEnded "$game" --size 960x640 --hole 1 --script "$work/panel.txt"

if command -v neverputt >/dev/null; then
  # Its own frames are not counted: its share of a core and its memory, on its title screen.
  : >"$work/rows"
  for _ in $(seq "$runs"); do
    neverputt >/dev/null 2>&1 &
    pid=$!
    sleep 4
    c1=$(cpu_ms $pid); w1=$(now_ms); sleep 3; c2=$(cpu_ms $pid); w2=$(now_ms)
    echo "$(awk -v c="$c1" -v d="$c2" -v a="$w1" -v b="$w2" 'BEGIN { printf "%.1f", 100 * (d - c) / (b - a) }') $(( $(peak_kb $pid) / 1024 ))" >>"$work/rows"
    kill -TERM $pid 2>/dev/null; sleep 0.5; kill -KILL $pid 2>/dev/null; wait $pid 2>/dev/null
  done
  echo "| Neverputt, title screen | | | $(awk '{ print $1 }' "$work/rows" | median) | | $(awk '{ print $2 }' "$work/rows" | median) |"
else
  echo "(Neverputt is not installed: no comparison row)"
fi

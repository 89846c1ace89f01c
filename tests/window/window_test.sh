#!/usr/bin/env bash
# The game in a real window on its own Xvfb display: a script plays a stroke and takes pictures
# through the renderer, the mouse aims and strikes through the window like a finger, and closing
# the app delivers the exit event that saves the record.
# Usage: window_test.sh GAME_BINARY OUT_DIR
set -u
game=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 77; }

# A free display number.
for n in $(seq 90 140); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy
# Under the sanitizers the window runs keep every memory check but the leak check: the X and GL
# libraries leave a few blocks that LeakSanitizer reports only by addresses it cannot name (the
# libraries are unloaded by then), so no suppression can single them out. The headless tests run
# the same game code with the leak check on.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"

fail() { echo "FAIL: $*"; exit 1; }

# 1. A scripted stroke in the window, with pictures of the aim and of the ball at rest.
cat >"$out/aim.txt" <<'SCRIPT'
wait 30
down 300 150
move 270 160
move 250 170
screenshot aim
up 250 170
wait 150
screenshot rest
SCRIPT
timeout 60 "$game" --hole 1 --data-dir "$out/data1" --script "$out/aim.txt" --screenshots "$out" \
  --trace "$out/aim.jsonl" >"$out/aim.log" 2>&1 || fail "scripted window run: $(cat "$out/aim.log")"
grep -q '"strokePlayed"' "$out/aim.jsonl" || fail "no stroke in the window run"
grep -q '"ballAtRest"' "$out/aim.jsonl" || fail "the ball never came to rest"
for shot in aim rest; do
  [ "$(head -c 4 "$out/$shot.png" | tail -c 3)" = "PNG" ] || fail "no $shot.png"
done

# 2. The mouse as a finger: a real drag in the window strikes the ball; closing the window saves.
"$game" --hole 1 --data-dir "$out/data2" --trace "$out/mouse.jsonl" >"$out/mouse.log" 2>&1 &
pid=$!
win=""
for _ in $(seq 100); do
  win=$(xdotool search --sync --onlyvisible --name '^Tovarin$' 2>/dev/null | head -1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { kill $pid; fail "no window"; }
sleep 1
xdotool windowmove --sync "$win" 0 0
# Content units are two pixels each in the 960 x 640 window.
xdotool mousemove --window "$win" 600 300 mousedown 1
for x in 580 560 540 520 500; do xdotool mousemove --window "$win" $x 310; sleep 0.03; done
import -window root "$out/window.png" 2>/dev/null || true
xdotool mouseup 1
sleep 2
# Closing the app the way the desktop asks it to (SDL turns SIGTERM into its quit event).
kill -TERM $pid
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill $pid; fail "the window did not close"; }
grep -q '"strokePlayed"' "$out/mouse.jsonl" || fail "the mouse drag did not strike: $(cat "$out/mouse.log")"
grep -q 'applicationExit' "$out/mouse.log" || fail "no exit event on close"
[ -s "$out/data2/saveSettings.json" ] || fail "no record saved"
# 3. Modal: an aim held while Escape opens "Quit?" is taken away with the alert, so the release
# that follows (queued behind a native dialog, where the desktop shows one) strikes nothing; once
# the alert is answered "No" the hole plays on.
"$game" --hole 1 --data-dir "$out/data3" --trace "$out/modal.jsonl" >"$out/modal.log" 2>&1 &
pid=$!
win=""
for _ in $(seq 100); do
  win=$(xdotool search --sync --onlyvisible --name '^Tovarin$' 2>/dev/null | head -1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { kill $pid; fail "no window for the modal check"; }
sleep 1
xdotool windowmove --sync "$win" 0 0
xdotool mousemove --window "$win" 600 300 mousedown 1
for x in 580 560 540 520 500; do xdotool mousemove --window "$win" $x 310; sleep 0.03; done
xdotool key --window "$win" Escape
sleep 0.5
xdotool mouseup 1
sleep 0.5
dialog=$(xdotool search --name '^Quit\?$' 2>/dev/null | head -1)
[ -n "$dialog" ] && xdotool key --window "$dialog" Escape  # its cancel button, "No"
sleep 1
grep -q '"alertOpened"' "$out/modal.jsonl" || { kill $pid; fail "Escape opened no alert: $(cat "$out/modal.log")"; }
grep -q '"strokePlayed"' "$out/modal.jsonl" && { kill $pid; fail "the aim held under the alert struck the ball"; }
xdotool mousemove --window "$win" 600 300 mousedown 1
for x in 580 560 540 520 500; do xdotool mousemove --window "$win" $x 310; sleep 0.03; done
xdotool mouseup 1
sleep 1
kill -TERM $pid
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
grep -q '"strokePlayed"' "$out/modal.jsonl" || fail "after \"No\" the hole did not play: $(cat "$out/modal.log")"

# 4. An alert the desktop cannot show (no display to show it on) is written on the console and
# answered with its cancel button: the failed sign-in's "Fail" alert is answered "OK".
env -u DISPLAY SDL_VIDEODRIVER=offscreen TOVARIN_SERVICES=fail timeout --preserve-status -s TERM 3 \
  "$game" --hole 1 --data-dir "$out/data4" --trace "$out/noshow.jsonl" >"$out/noshow.log" 2>&1
grep -q '"alertOpened","frame":[0-9]*,"title":"Fail"' "$out/noshow.jsonl" || fail "no Fail alert: $(cat "$out/noshow.log")"
grep -q '^Alert "Fail" cannot be shown (.*): answered "OK"$' "$out/noshow.log" ||
  fail "an alert that could not be shown went unsaid: $(cat "$out/noshow.log")"
echo "window checks passed"

#!/usr/bin/env bash
# The game in a real window on its own Xvfb display (with a window manager, as a desktop has): a
# script plays a stroke and takes pictures through the renderer, the mouse aims and strikes like a
# finger, closing the app delivers the exit event that saves the record, the keyboard answers the
# game's own "Quit?" and strikes, the layout follows the window's size and fullscreen is kept.
# Usage: window_test.sh GAME_BINARY OUT_DIR
set -u
game=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 77; }

. "$(dirname "$0")/own_display.sh"
start_own_display 90 140
# A window manager, without which the X server never makes a window fullscreen.
wm=""
if command -v openbox >/dev/null; then
  openbox --sm-disable >"$out/wm.log" 2>&1 &
  wm=$!
  sleep 0.5
fi
trap '[ -n "$wm" ] && kill $wm 2>/dev/null; kill $xvfb 2>/dev/null; wait 2>/dev/null' EXIT

fail() { echo "FAIL: $*"; exit 1; }
# Sets `win` to the window of the game started as `pid`, or fails the check saying which one.
window_or_fail() {
  win=$(window_of)
  [ -n "$win" ] || { kill $pid; fail "no window for $1"; }
}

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
window_or_fail "the mouse check"
sleep 1
xdotool windowmove --sync "$win" 0 0
# Content units are two pixels each in the 960 x 640 window.
xdotool mousemove --window "$win" 600 300 mousedown 1
for x in 580 560 540 520 500; do xdotool mousemove --window "$win" $x 310; sleep 0.03; done
import -window root "$out/window.png" 2>/dev/null || true
xdotool mouseup 1
sleep 2
# Closing the app the way the desktop asks it to.
stop $pid || fail "the window did not close"
grep -q '"strokePlayed"' "$out/mouse.jsonl" || fail "the mouse drag did not strike: $(cat "$out/mouse.log")"
grep -q 'applicationExit' "$out/mouse.log" || fail "no exit event on close"
[ -s "$out/data2/saveSettings.json" ] || fail "no record saved"

# The buttons of each picture that lie (whole: "whole", or not even in part: "part") outside it,
# from the renderer's own account of a screenshot in the trace: "file id" per line.
outside() {
  awk -v rule="$1" '
    /"event":"screenshot"/ {
      match($0, /"file":"[^"]*"/); file = substr($0, RSTART + 8, RLENGTH - 9)
      match($0, /"width":[0-9]+/); w = substr($0, RSTART + 8, RLENGTH - 8) + 0
      match($0, /"height":[0-9]+/); h = substr($0, RSTART + 9, RLENGTH - 9) + 0
      n = split($0, parts, /\},\{|\[\{/)
      for (i = 2; i <= n; i++) {
        p = parts[i]
        if (p !~ /"id":/) continue
        match(p, /"id":"[^"]*"/); id = substr(p, RSTART + 6, RLENGTH - 7)
        match(p, /"left":-?[0-9.e+-]+/); l = substr(p, RSTART + 7, RLENGTH - 7) + 0
        match(p, /"right":-?[0-9.e+-]+/); r = substr(p, RSTART + 8, RLENGTH - 8) + 0
        match(p, /"top":-?[0-9.e+-]+/); t = substr(p, RSTART + 6, RLENGTH - 6) + 0
        match(p, /"bottom":-?[0-9.e+-]+/); b = substr(p, RSTART + 9, RLENGTH - 9) + 0
        if (rule == "whole" && (l < -0.5 || t < -0.5 || r > w + 0.5 || b > h + 0.5)) print file, id
        if (rule == "part" && (r <= 0 || b <= 0 || l >= w || t >= h)) print file, id
      }
    }' "$2"
}

# 3. Modal, and answered by the keys: an aim held while Escape opens the game's "Quit?" is taken
# away with it, so the release that follows strikes nothing; Escape answers "No" and the hole plays
# on, by the keys too (right turns the aim, Space shows it, Space strikes); Enter answers the next
# "Quit?" with "Yes" and the game ends by itself.
"$game" --hole 1 --data-dir "$out/data3" --trace "$out/modal.jsonl" >"$out/modal.log" 2>&1 &
pid=$!
window_or_fail "the modal check"
sleep 1
xdotool windowmove --sync "$win" 0 0
xdotool windowactivate --sync "$win" 2>/dev/null
xdotool mousemove --window "$win" 600 300 mousedown 1
for x in 580 560 540 520 500; do xdotool mousemove --window "$win" $x 310; sleep 0.03; done
xdotool key --window "$win" Escape
sleep 0.5
xdotool mouseup 1
sleep 0.5
grep -q '"alertOpened","frame":[0-9]*,"title":"Quit?"' "$out/modal.jsonl" ||
  { kill $pid; fail "Escape opened no alert: $(cat "$out/modal.log")"; }
import -window "$win" "$out/quit-dialog.png" 2>/dev/null || true
xdotool key --window "$win" Escape  # its cancel button, "No"
sleep 0.5
grep -q '"strokePlayed"' "$out/modal.jsonl" && { kill $pid; fail "the aim held under the alert struck the ball"; }
kill -0 $pid 2>/dev/null || fail "Escape on the alert did not answer No: $(cat "$out/modal.log")"
xdotool key --window "$win" space
sleep 0.2
xdotool key --window "$win" Right Right Up
sleep 0.2
xdotool key --window "$win" space
sleep 1
grep -q '"strokePlayed"' "$out/modal.jsonl" ||
  { kill $pid; fail "the keys did not strike after \"No\": $(cat "$out/modal.log")"; }
sleep 4  # the ball comes to rest
xdotool key --window "$win" Escape
sleep 0.5
xdotool key --window "$win" Return  # "Yes"
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill $pid; fail "Enter on \"Quit?\" did not end the game"; }
[ "$(grep -c '"alertOpened"' "$out/modal.jsonl")" = 2 ] || fail "not two alerts: $(cat "$out/modal.jsonl")"
grep -q 'applicationExit' "$out/modal.log" || fail "no exit event after Yes"

# 4. No display: the game says so and fails, instead of running unseen.
env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$game" --hole 1 --data-dir "$out/data4" >"$out/nodisplay.log" 2>&1
code=$?
[ $code -ne 0 ] && [ $code -ne 124 ] || fail "without a display the game exited with $code: $(cat "$out/nodisplay.log")"
grep -qi 'no display' "$out/nodisplay.log" || fail "without a display nothing was said: $(cat "$out/nodisplay.log")"

# 5. The window changes size during a hole, to three other aspects: every HUD button stays whole in
# the picture at every size.
{
  echo "wait 30"
  for i in $(seq 40); do echo "screenshot hole-$i"; echo "wait 15"; done
} >"$out/resize.txt"
"$game" --hole 12 --size 1200x600 --data-dir "$out/data5" --script "$out/resize.txt" --screenshots "$out/resize" \
  --trace "$out/resize.jsonl" >"$out/resize.log" 2>&1 &
pid=$!
window_or_fail "the resize check"
sleep 1.5
for size in "960 640" "600 600" "1200 480"; do
  xdotool windowsize --sync "$win" $size
  sleep 2
done
wait $pid || fail "the resized hole ended badly: $(cat "$out/resize.log")"
for size in 960x640 600x600 1200x480; do
  grep -q "\"event\":\"screenshot\",\"file\":\"hole-[0-9]*.png\",\"frame\":[0-9]*,\"height\":${size#*x},\"width\":${size%x*}" "$out/resize.jsonl" ||
    fail "no picture of the hole at $size: $(grep screenResized "$out/resize.jsonl")"
done
bad=$(outside whole "$out/resize.jsonl")
[ -z "$bad" ] || fail "HUD buttons outside the window: $bad"
for id in pauseButton undo megaPower sniperPower swingPower; do
  [ "$(grep -c "\"id\":\"$id\"" "$out/resize.jsonl")" -ge 40 ] || fail "the HUD lost $id"
done

# 6. Between menu screens: the title, then the season list after Play, at two sizes each; no button
# ends up out of sight.
{
  echo "wait 120"
  for i in $(seq 12); do echo "screenshot title-$i"; echo "wait 15"; done
  echo "tap 240 190"
  echo "wait 40"
  for i in $(seq 12); do echo "screenshot seasons-$i"; echo "wait 15"; done
} >"$out/menus.txt"
"$game" --data-dir "$out/data6" --script "$out/menus.txt" --screenshots "$out/menus" --trace "$out/menus.jsonl" \
  >"$out/menus.log" 2>&1 &
pid=$!
window_or_fail "the menus check"
sleep 2.5
xdotool windowsize --sync "$win" 1200 500
sleep 3.5
xdotool windowsize --sync "$win" 640 640
wait $pid || fail "the menus ended badly: $(cat "$out/menus.log")"
grep -q '"file":"title-[0-9]*.png","frame":[0-9]*,"height":500,"width":1200' "$out/menus.jsonl" || fail "no wide title picture"
grep -q '"file":"seasons-[0-9]*.png","frame":[0-9]*,"height":640,"width":640' "$out/menus.jsonl" || fail "no square season list"
bad=$(outside part "$out/menus.jsonl")
[ -z "$bad" ] || fail "menu buttons out of sight: $bad"
grep -q '"id":"backButton"' "$out/menus.jsonl" || fail "the season list never showed"

# 7. Fullscreen: F11 fills the display, is written beside the record and comes back next time.
if [ -n "$wm" ]; then
  printf 'wait 60\nscreenshot windowed\nwait 90\nscreenshot full\nwait 30\n' >"$out/full.txt"
  "$game" --hole 1 --data-dir "$out/data7" --script "$out/full.txt" --screenshots "$out/full" \
    --trace "$out/full.jsonl" >"$out/full.log" 2>&1 &
  pid=$!
  window_or_fail "the fullscreen check"
  sleep 1.5
  xdotool key --window "$win" F11
  wait $pid || fail "the fullscreen run ended badly: $(cat "$out/full.log")"
  grep -q '"fullscreenChanged","frame":[0-9]*,"fullscreen":true' "$out/full.jsonl" || fail "F11 did nothing"
  grep -q '"file":"full.png","frame":[0-9]*,"height":800,"width":1280' "$out/full.jsonl" || fail "fullscreen is not the display's size"
  grep -q '"fullscreen": true' "$out/data7/windowSettings.json" || fail "fullscreen not remembered"
  # The next run starts fullscreen; Alt+Enter brings the window back, and that is kept too.
  printf 'wait 60\nscreenshot again\nwait 120\nscreenshot back\n' >"$out/again.txt"
  "$game" --hole 1 --data-dir "$out/data7" --script "$out/again.txt" --screenshots "$out/full" \
    --trace "$out/again.jsonl" >"$out/again.log" 2>&1 &
  pid=$!
  window_or_fail "the second fullscreen run"
  sleep 1.5
  xdotool key --window "$win" alt+Return
  wait $pid || fail "second fullscreen run: $(cat "$out/again.log")"
  grep -q '"file":"again.png","frame":[0-9]*,"height":800,"width":1280' "$out/again.jsonl" || fail "fullscreen not restored"
  grep -q '"fullscreenChanged","frame":[0-9]*,"fullscreen":false' "$out/again.jsonl" || fail "Alt+Enter did nothing"
  grep -q '"file":"back.png","frame":[0-9]*,"height":800,"width":1280' "$out/again.jsonl" &&
    fail "Alt+Enter left the window fullscreen"
  grep -q '"fullscreen": false' "$out/data7/windowSettings.json" || fail "the window's return not remembered"
  bad=$(outside whole "$out/full.jsonl")
  [ -z "$bad" ] || fail "HUD buttons outside the fullscreen picture: $bad"
fi
# 8. A size larger than the display opens as large as fits, its shape kept, and wholly on screen.
printf 'wait 60\nscreenshot big\nwait 30\n' >"$out/big.txt"
"$game" --hole 1 --size 1920x1280 --data-dir "$out/data8" --script "$out/big.txt" --screenshots "$out/big" \
  --trace "$out/big.jsonl" >"$out/big.log" 2>&1 &
pid=$!
window_or_fail "the large size"
geometry=$(xdotool getwindowgeometry "$win")
wait $pid || fail "the large window ended badly: $(cat "$out/big.log")"
size=$(grep -o '"file":"big.png","frame":[0-9]*,"height":[0-9]*,"width":[0-9]*' "$out/big.jsonl")
h=$(echo "$size" | sed 's/.*"height":\([0-9]*\).*/\1/')
w=$(echo "$size" | sed 's/.*"width":\([0-9]*\)/\1/')
[ -n "$w" ] && [ "$w" -le 1280 ] && [ "$h" -le 800 ] || fail "the window is larger than the display: ${w}x${h}"
off=$((w * 2 - h * 3))  # 3:2 within the pixels' rounding
[ "${off#-}" -le 3 ] || fail "the window lost its shape: ${w}x${h}"
echo "$geometry" | grep -q 'Position: -' && fail "the window is placed off the screen: $geometry"

echo "window checks passed"

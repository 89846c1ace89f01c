# Sourced by the window checks: an Xvfb display of the check's own, the first free number in the
# range given, with the game's sound off. Sets `display` and `xvfb` (the server's process id);
# its log goes to "$out/xvfb.log". Also what every check does with the game's window.
start_own_display() {
  local n
  display=""
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
  export DISPLAY=$display SDL_AUDIODRIVER=dummy
  # Under the sanitizers the window runs keep every memory check but the leak check: the X and GL
  # libraries leave a few blocks that LeakSanitizer reports only by addresses it cannot name (the
  # libraries are unloaded by then), so no suppression can single them out. The headless tests run
  # the same game code with the leak check on.
  if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"; fi
  return 0
}

# The game's window, once it shows (empty when it never does).
window_of() {
  local w=""
  for _ in $(seq 100); do
    w=$(xdotool search --sync --onlyvisible --name '^Tovarin$' 2>/dev/null | head -1) && [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}

# Closes the game the way the desktop asks it to (SDL turns SIGTERM into its quit event); false,
# with the game killed, when it has not gone within 5 s.
stop() {
  kill -TERM "$1" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && { kill "$1"; return 1; }
  return 0
}

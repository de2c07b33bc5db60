# Shared by the real-window tests (sourced): a private Xvfb server, the game
# started in it with a save folder of its own, waits on the scene lines of
# the game's log, quick clicks and drags at scene points, and the window
# closed as a player would. Waits are counted in the game's logic frames
# (--log-frames), not in seconds: a busy machine runs them later. Expects
# $binary.
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh --tests installs it)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
wm_pid=""
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: the pointer and the keyboard focus are shared by
# every window of a server, and other tests open windows too.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private_display.sh"
start_private_display "$work"
xvfb_pid=$private_display_pid

fail() {
  echo "FAIL: $*"
  echo "--- game log"; cat "$work/log"
  # Where a game that stopped answering waits: its window's state and what
  # each of its threads is blocked in.
  if [[ -n $game_pid ]] && kill -0 "$game_pid" 2>/dev/null; then
    echo "--- the game is still running"
    [[ -n ${win:-} ]] && xwininfo -id "$win" 2>/dev/null | grep -E 'Map State|geometry'
    for t in /proc/"$game_pid"/task/*; do
      echo "thread $(cat "$t/comm" 2>/dev/null): $(cat "$t/wchan" 2>/dev/null)"
    done
  fi
  exit 1
}

# A window manager on the display (scripts/private_display.sh), as a
# player's desktop has; it is stopped with the display.
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox is missing (scripts/setup.sh --tests installs it)"
  start_private_window_manager || fail "openbox did not take the display"
  wm_pid=$private_wm_pid
}

# Starts the game with these options and finds its window.
start_game() {
  "$binary" --save-dir "$work" --seed 5 --dump-state "$work/state.json" --log-frames "$@" \
    2>"$work/log" &
  game_pid=$!
  win=$(xdotool search --sync --name "Tibbo Bonkle" | head -1)
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  # The window shows the 768-pixel-wide scene at its own size.
  eval "$(xdotool getwindowgeometry --shell "$win")"
  scale=$(awk -v w="$WIDTH" 'BEGIN { print w / 768 }')
}

# Waits until the game's log says scene $1 has begun $2 times (default once).
# The bound is generous: on a busy machine the game runs fewer frames a second.
wait_scene() {
  local times=${2:-1}
  for _ in $(seq 1200); do
    (( $(grep -c "^scene [0-9]* $1 " "$work/log" || true) >= times )) && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before $1"
    sleep 0.05
  done
  fail "no $1 within 60 s"
}

# The last logic frame the game has run (0 before the first).
frame_now() {
  local line
  line=$(grep -a '^frame [0-9]*$' "$work/log" | tail -n 1 || true)
  echo "${line#frame }" | sed 's/^$/0/'
}

# Waits until the game has run logic frame $1.
wait_frame() {
  for _ in $(seq 1200); do
    (( $(frame_now) >= $1 )) && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before frame $1"
    sleep 0.05
  done
  fail "no frame $1 within 60 s (at $(frame_now))"
}

# Waits until the game has run $1 more logic frames.
wait_frames() { wait_frame $(( $(frame_now) + $1 )); }

# The same, or until the game has ended (after an input that may end it).
wait_frames_or_end() {
  local until=$(( $(frame_now) + $1 ))
  for _ in $(seq 1200); do
    (( $(frame_now) >= until )) && return 0
    kill -0 "$game_pid" 2>/dev/null || return 0
    sleep 0.05
  done
  fail "no frame $until within 60 s (at $(frame_now))"
}

# Waits until scene $1 (the latest time it began) has run $2 logic frames.
wait_scene_frames() {
  wait_scene "$1"
  local start
  start=$(grep -a "^scene [0-9]* $1 at frame " "$work/log" | tail -n 1 | awk '{ print $NF }')
  wait_frame $(( start + $2 ))
}

# A scene coordinate in window pixels.
window_px() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }'; }

# Waits until the main menu has begun and its entries take presses (they
# show a second after the menu starts).
main_menu_ready() { wait_scene_frames room_MainMenu 90; }

# A press and a release with no pause between them, at scene point (x, y).
quick_click() {
  xdotool mousemove --window "$win" "$(window_px "$1")" "$(window_px "$2")" mousedown 1 mouseup 1
}

# The button held from scene point (x1, y) to (x2, y) in 20 moves over about
# 0.4 s, then let go.
drag() {
  local x1=$1 y=$2 x2=$3 i
  xdotool mousemove --window "$win" "$(window_px "$x1")" "$(window_px "$y")" mousedown 1
  for i in $(seq 1 20); do
    sleep 0.02
    xdotool mousemove --window "$win" "$(window_px $((x1 + (x2 - x1) * i / 20)))" "$(window_px "$y")"
  done
  sleep 0.05
  xdotool mouseup 1
}

# Closes the window (SDL turns TERM into a close) and waits for the dump.
stop_game() {
  kill -TERM "$game_pid"
  wait "$game_pid" || fail "the game exited with $?"
  game_pid=""
}

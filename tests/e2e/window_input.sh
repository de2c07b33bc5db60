#!/usr/bin/env bash
# Plays the real binary in a window as a person would, with synthetic X input
# (XTest through xdotool) on a private Xvfb server: quick clicks on the main
# menu's first entry and on the shop's Next button, a quick tap of space,
# the right arrow held for half a second. The dump at the end must show the
# game scene, the ball in flight and the bat right of the centre.
# Usage: window_input.sh BINARY [GAME OPTIONS...]   (e.g. --no-vsync)
set -euo pipefail
binary=$1
shift
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh --tests installs it)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: the pointer and the keyboard focus are shared by
# every window of a server, and other tests open windows too.
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"

"$binary" --save-dir "$work" --seed 5 --dump-state "$work/state.json" "$@" 2>"$work/log" &
game_pid=$!

fail() {
  echo "FAIL: $*"
  echo "--- game log"; cat "$work/log"
  exit 1
}
# Waits until the game's log says a scene has begun.
wait_scene() {
  for _ in $(seq 400); do
    grep -q "^scene [0-9]* $1 " "$work/log" && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before $1"
    sleep 0.05
  done
  fail "no $1 within 20 s"
}

win=$(xdotool search --sync --name "Tibbo Bonkle" | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null || true
# The window shows the 768-pixel-wide scene at its own size.
eval "$(xdotool getwindowgeometry --shell "$win")"
scale=$(awk -v w="$WIDTH" 'BEGIN { print w / 768 }')
# A press and a release with no pause between them, at scene point (x, y).
quick_click() {
  local sx sy
  sx=$(awk -v x="$1" -v s="$scale" 'BEGIN { printf "%d", x * s }')
  sy=$(awk -v y="$2" -v s="$scale" 'BEGIN { printf "%d", y * s }')
  xdotool mousemove --window "$win" "$sx" "$sy" mousedown 1 mouseup 1
}

wait_scene room_MainMenu
sleep 1.2  # the fade-in over the menu
quick_click 384 380
wait_scene room_Shop
sleep 1.2
quick_click 640 966  # the shop's Next button
wait_scene 'room_Game[12]'
sleep 1.5
xdotool key space
sleep 0.3
xdotool keydown Right
sleep 0.5
xdotool keyup Right
sleep 0.3
kill -TERM "$game_pid"  # SDL turns it into a close of the window
wait "$game_pid" || fail "the game exited with $?"
game_pid=""

state=$(cat "$work/state.json")
grep -qE '"name": "room_Game[12]"' <<<"$state" || fail "not in a game scene: ${state:0:200}"
grep -q '{"type": "Ball", ' <<<"$state" || fail "no ball in flight"
bat_x=$(grep -oE '\{"type": "Bat", "x": [-0-9.]+' <<<"$state" | grep -oE '[-0-9.]+$')
awk -v x="$bat_x" 'BEGIN { exit !(x > 384) }' || fail "the bat is at x = $bat_x, not right of the centre"
echo "ok: game scene, ball in flight, bat at x = $bat_x"

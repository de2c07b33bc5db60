#!/usr/bin/env bash
# The menus in the real window with synthetic X input (XTest through
# xdotool) on a private Xvfb server, two runs:
# 1. quick clicks from the main menu to the options and back, then Escape
#    and Enter on the exit box: the window closes by itself with exit code 0;
# 2. the keyboard alone (arrows, space) from the main menu to a game.
# Usage: window_menus.sh BINARY [GAME OPTIONS...]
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

exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"

fail() {
  echo "FAIL: $*"
  echo "--- game log"; cat "$work/log"
  exit 1
}
# Waits until the game's log says scene $1 has begun $2 times (default once).
wait_scene() {
  local times=${2:-1}
  for _ in $(seq 400); do
    (( $(grep -c "^scene [0-9]* $1 " "$work/log" || true) >= times )) && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before $1"
    sleep 0.05
  done
  fail "no $1 within 20 s"
}
start_game() {
  "$binary" --save-dir "$work" --seed 5 --dump-state "$work/state.json" "$@" 2>"$work/log" &
  game_pid=$!
  win=$(xdotool search --sync --name "Tibbo Bonkle" | head -1)
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  eval "$(xdotool getwindowgeometry --shell "$win")"
  scale=$(awk -v w="$WIDTH" 'BEGIN { print w / 768 }')
}
# A press and a release with no pause between them, at scene point (x, y).
quick_click() {
  local sx sy
  sx=$(awk -v x="$1" -v s="$scale" 'BEGIN { printf "%d", x * s }')
  sy=$(awk -v y="$2" -v s="$scale" 'BEGIN { printf "%d", y * s }')
  xdotool mousemove --window "$win" "$sx" "$sy" mousedown 1 mouseup 1
}

# 1. Clicks to the options and back; Escape, Enter.
start_game "$@"
wait_scene room_MainMenu
sleep 1.5  # the entries show a second after the menu starts
quick_click 384 380  # Options
wait_scene room_Options
sleep 1
quick_click 80 960  # the back arrow
wait_scene room_MainMenu 2
sleep 0.5
xdotool key Escape
sleep 0.3
xdotool key Return
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$game_pid" 2>/dev/null && fail "the window is still open after Escape and Enter"
code=0
wait "$game_pid" || code=$?
game_pid=""
[[ $code == 0 ]] || fail "the game exited with $code"
grep -q '"g_MessageBoxResult": 1.0' "$work/state.json" || fail "no OK answer in the dump"
echo "ok: options and back by clicks; Escape and Enter closed the window with exit code 0"

# 2. The keyboard to a game: the first entry is Play, the shop's first
#    button starts the game.
start_game "$@"
wait_scene room_MainMenu
sleep 1.5
xdotool key Down
sleep 0.1
xdotool key space
wait_scene room_Shop
sleep 1.2
xdotool key Down
sleep 0.1
xdotool key space
wait_scene 'room_Game[12]'
sleep 0.3
kill -TERM "$game_pid"
wait "$game_pid" || fail "the game exited with $?"
game_pid=""
grep -qE '"name": "room_Game[12]"' "$work/state.json" || fail "not in a game scene"
echo "ok: arrows and space led from the main menu through the shop to a game"

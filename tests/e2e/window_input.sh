#!/usr/bin/env bash
# Plays the real binary in a window as a person would, with synthetic X input
# (XTest through xdotool) on a private Xvfb server: quick clicks on the main
# menu's first entry and on the shop's Next button, a quick tap of space,
# the right arrow held for thirty logic frames. The dump at the end must
# show the game scene, the ball in flight and the bat right of the centre.
# Usage: window_input.sh BINARY [GAME OPTIONS...]   (e.g. --no-vsync)
set -euo pipefail
binary=$1
shift
source "$(dirname "$0")/window_common.sh"

start_game "$@"
main_menu_ready
quick_click 384 270
wait_scene_frames room_Shop 72
quick_click 640 966  # the shop's Next button
wait_scene_frames 'room_Game[12]' 90
xdotool key space
wait_frames 18
xdotool keydown Right
wait_frames 30
xdotool keyup Right
wait_frames 18
kill -TERM "$game_pid"  # SDL turns it into a close of the window
wait "$game_pid" || fail "the game exited with $?"
game_pid=""

state=$(cat "$work/state.json")
grep -qE '"name": "room_Game[12]"' <<<"$state" || fail "not in a game scene: ${state:0:200}"
grep -q '{"type": "Ball", ' <<<"$state" || fail "no ball in flight"
bat_x=$(grep -oE '\{"type": "Bat", "x": [-0-9.]+' <<<"$state" | grep -oE '[-0-9.]+$')
awk -v x="$bat_x" 'BEGIN { exit !(x > 384) }' || fail "the bat is at x = $bat_x, not right of the centre"
echo "ok: game scene, ball in flight, bat at x = $bat_x"

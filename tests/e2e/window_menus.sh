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
source "$(dirname "$0")/window_common.sh"

# 1. Clicks to the options and back; Escape, Enter.
start_game "$@"
main_menu_ready
quick_click 384 380  # Options
wait_scene_frames room_Options 60
quick_click 80 960  # the back arrow
wait_scene room_MainMenu 2
wait_scene_frames room_MainMenu 30
xdotool key Escape
wait_frames 18
xdotool key Return
for _ in $(seq 400); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$game_pid" 2>/dev/null && fail "the window is still open after Escape and Enter"
code=0
wait "$game_pid" || code=$?
game_pid=""
[[ $code == 0 ]] || fail "the game exited with $code"
grep -q '"g_MessageBoxResult": 1.0' "$work/state.json" || fail "no OK answer in the dump"
echo "ok: options and back by clicks; Escape and Enter closed the window with exit code 0"

# 2. The keyboard to a game: the first entry is Play; in the shop Up lights
#    the last control in reading order, GO!, and space presses it.
start_game "$@"
main_menu_ready
xdotool key Down
wait_frames 6
xdotool key space
wait_scene_frames room_Shop 72
xdotool key Up
wait_frames 6
xdotool key space
wait_scene 'room_Game[12]'
wait_frames 18
kill -TERM "$game_pid"
wait "$game_pid" || fail "the game exited with $?"
game_pid=""
grep -qE '"name": "room_Game[12]"' "$work/state.json" || fail "not in a game scene"
echo "ok: arrows and space led from the main menu through the shop to a game"

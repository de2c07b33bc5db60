#!/usr/bin/env bash
# A keyboard player in the real window under a window manager (openbox),
# with synthetic X input on a private Xvfb server, never touching the mouse:
# 1. from the logo through the main menu (and the exit box, cancelled), the
#    shop (GO! lit with Up), a game (launched with space, paused with
#    Escape, resumed with P, left through the pause screen's EXIT GAME), the
#    game over and the high scores (left with Escape) back to the main
#    menu, and out through the exit box;
# 2. the name box: the default selected, typing replaces it, a seventh
#    character does nothing, Backspace erases, Enter enters it, Escape
#    leaves the table.
# Usage: window_keys.sh BINARY
set -euo pipefail
binary=$1
source "$(dirname "$0")/window_common.sh"

start_window_manager

# One key, then logic frames for the game to take it.
key() {
  xdotool key --delay 100 "$1"
  wait_frames_or_end 18
}
# Waits until the game has ended by itself; its exit code must be 0.
ended() {
  for _ in $(seq 400); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$game_pid" 2>/dev/null && fail "the window is still open: $1"
  local code=0
  wait "$game_pid" || code=$?
  game_pid=""
  [[ $code == 0 ]] || fail "the game exited with $code"
}

# 1. The whole round on the keys.
start_game
wait_scene_frames room_logo 30
key space  # a key skips the logo
main_menu_ready
key Escape  # the exit box...
key BackSpace  # ...cancelled
kill -0 "$game_pid" 2>/dev/null || fail "Backspace in the exit box ended the game"
key Down  # Play lit
key Return
wait_scene_frames room_Shop 72
key Up  # GO!, the last control in reading order
key space
wait_scene_frames 'room_Game[12]' 60
key space  # launch
key Escape  # pause, RESUME lit
key p  # resume
key Escape
key Down  # EXIT GAME
key Return
wait_scene room_GameOver
wait_scene_frames room_HighScore 90
key Escape
wait_scene room_MainMenu 2
wait_scene_frames room_MainMenu 90
key Escape
key Return  # OK in the exit box
ended "after Escape and Enter in the main menu"
grep -q '"g_MessageBoxResult": 1.0' "$work/state.json" || fail "no OK answer in the dump"
echo "ok: logo, menu, exit box, shop, game, pause, game over, high scores and out on the keys alone"

# 2. The name box of a game that made the table.
start_game --scene 10 --set g_HighScoreShowInsert=1 --set g_Score=45678
wait_scene_frames room_HighScore 30
# Over the selected "None"; the box stops at "Sevent", so one Backspace
# leaves "Seven" (a box that took it all and cut it later would give
# "Sevent", one that kept the default "NoneSe").
xdotool type --delay 80 "Seventeen"
wait_frames 18
key BackSpace
key Return
wait_frames 60
key Escape
wait_scene_frames room_MainMenu 30
kill -TERM "$game_pid"
wait "$game_pid" || fail "the game exited with $?"
game_pid=""
grep -q '\["Seven", "45678"\]' "$work/state.json" ||
  fail "the box did not stop at six characters: $(grep -oE '"g_HighScoreTable": .{0,200}' "$work/state.json")"
echo "ok: the name box took six characters of what was typed over its default"

#!/usr/bin/env bash
# The window keeps its place between runs in window.ini beside the save
# file; a window.ini of nonsense is ignored with one line; --fullscreen wins
# for one run; under a window manager, restarts open it to the pixel where
# it was. Runs on a private Xvfb server.
# Usage: window_place.sh BINARY
set -euo pipefail
binary=$1
source "$(dirname "$0")/window_common.sh"

# Starts the game, reads its window's geometry, closes it cleanly.
geometry_of_run() {
  start_game "$@"
  sleep 0.5
  xdotool getwindowgeometry --shell "$win" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '
  kill -TERM "$game_pid"
  wait "$game_pid" || fail "the game exited with $?"
  game_pid=""
}

# No window.ini yet: the default size, and the place is kept at the end.
default=$(geometry_of_run)
[[ -s $work/window.ini ]] || fail "no window.ini after a run"
grep -q '^width' "$work/window.ini" || fail "window.ini has no width"

# A place of our own is restored, kept inside the display.
printf '[window]\nx=4000\ny=30\nwidth=500\nheight=700\nfullscreen=0\ndisplay=0\n' >"$work/window.ini"
got=$(geometry_of_run)
[[ $got == *"X=780 "* && $got == *"WIDTH=500 "* ]] || fail "clamped: $got"

printf '[window]\nx=40\ny=30\nwidth=500\nheight=700\nfullscreen=0\ndisplay=0\n' >"$work/window.ini"
got=$(geometry_of_run)
[[ $got == *"WIDTH=500 "* && $got == *"HEIGHT=700 "* ]] || fail "restored: $got"
grep -qx 'width=500' "$work/window.ini" || fail "the restored size was not kept"

# A place that cannot be: ignored with one line, the default size.
for bad in 'width=-5' 'width=many' 'display=9'; do
  printf '[window]\nx=40\ny=30\nwidth=500\nheight=700\nfullscreen=0\ndisplay=0\n' |
    sed "s/^${bad%%=*}=.*/$bad/" >"$work/window.ini"
  got=$(geometry_of_run)
  [[ $got == "$default" ]] || fail "$bad: $got, expected the default $default"
  [[ $(grep -c 'window.ini' "$work/log") -eq 1 ]] || fail "$bad: not one line in the log"
done

# --fullscreen wins for one run, and is kept.
printf '[window]\nx=40\ny=30\nwidth=500\nheight=700\nfullscreen=0\ndisplay=0\n' >"$work/window.ini"
# (The test server has no window manager to make the window fill it, so
# only what is kept is checked.)
geometry_of_run --fullscreen >/dev/null
grep -qx 'fullscreen=1' "$work/window.ini" || fail "full screen was not kept"
grep -qx 'width=500' "$work/window.ini" || fail "the windowed size was lost in full screen"

# Under a window manager, which frames the window: the place is where the
# frame goes, and restarting opens the window where it was, to the pixel,
# both from a written place and after the player moved it.
start_window_manager

# The client area's corner on the screen, as the X server has it.
client_corner() {
  xwininfo -id "$win" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                              END { print x "," y }'
}
# Starts the game, waits until the window manager has framed it, prints the
# client's corner, closes it cleanly. "$@" runs between (a move).
corner_of_run() {
  start_game
  wait_scene room_MainMenu
  "$@"
  client_corner
  kill -TERM "$game_pid"
  wait "$game_pid" || fail "the game exited with $?"
  game_pid=""
}
printf '[window]\nx=40\ny=61\nwidth=500\nheight=700\nfullscreen=0\ndisplay=0\n' >"$work/window.ini"
first=$(corner_of_run)
for run in 2 3 4; do
  got=$(corner_of_run)
  [[ $got == "$first" ]] || fail "restart $run: the window opened at $got, it was at $first"
  grep -qx 'x=40' "$work/window.ini" && grep -qx 'y=61' "$work/window.ini" ||
    fail "restart $run: the kept place moved: $(tr '\n' ' ' <"$work/window.ini")"
done

# Moved by the player (the window manager moves the frame): kept as it was.
move_it() {
  xdotool windowmove --sync "$win" 300 200 >/dev/null 2>&1 || true
  sleep 0.3
}
moved=$(corner_of_run move_it)
[[ $moved != "$first" ]] || fail "the move did not move the window"
for run in 1 2 3; do
  got=$(corner_of_run)
  [[ $got == "$moved" ]] || fail "after the move, restart $run: the window opened at $got, it was at $moved"
done
echo "ok"

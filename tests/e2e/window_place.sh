#!/usr/bin/env bash
# The window keeps its place between runs in window.ini beside the save
# file; a window.ini of nonsense is ignored with one line; --fullscreen wins
# for one run. Runs on a private Xvfb server.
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
echo "ok"

#!/usr/bin/env bash
# The window keeps its place between runs in window.ini beside the save
# file; a window.ini of nonsense is ignored with one line; --fullscreen wins
# for one run. Runs on a private Xvfb server.
# Usage: window_place.sh BINARY
set -euo pipefail
binary=$1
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
  echo "--- game log"; cat "$work/log" 2>/dev/null || true
  echo "--- window.ini"; cat "$work/window.ini" 2>/dev/null || true
  exit 1
}
# Starts the game, reads its window's geometry, closes it cleanly.
geometry_of_run() {
  "$binary" --save-dir "$work" --frames 100000 "$@" 2>"$work/log" &
  game_pid=$!
  local win
  win=$(xdotool search --sync --name "Tibbo Bonkle" | head -1)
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

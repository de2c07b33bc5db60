#!/usr/bin/env bash
# The Windows build in a real window under Wine, on a private Xvfb server
# with a window manager (openbox): the .exe opens its window, reaches the
# main menu, and a quick click on Play (XTest through xdotool) reaches the
# shop. With a second argument, a picture of the screen at the main menu.
# Usage: wine_window.sh EXE [SCREENSHOT.png]
# WINEPREFIX: the Wine prefix to use (run.sh makes one per run).
set -euo pipefail
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shot=${2:-}
for tool in wine Xvfb openbox xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/windows.sh installs it)"; exit 1; }
done
export WINEDEBUG=-all

work=$(mktemp -d)
xvfb_pid="" wm_pid="" game_pid=""
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- game log"; cat "$work/log"
  exit 1
}

source "$(dirname "$0")/../../scripts/private_display.sh"
start_private_display "$work"
xvfb_pid=$private_display_pid
openbox >/dev/null 2>&1 &
wm_pid=$!

# The scene lines of the log come through Wine's standard error.
wine "$exe" --save-dir "$work" --seed 5 --dump-state "$work/state.json" 2>"$work/log" &
game_pid=$!

# Waits until the log says scene $1 has begun; Wine's first start in a
# fresh prefix is slow, hence the long bound.
wait_scene() {
  for _ in $(seq 1200); do
    grep -q "^scene [0-9]* $1 " "$work/log" && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before $1"
    sleep 0.05
  done
  fail "no $1 within 60 s"
}

wait_scene room_MainMenu
win=$(xdotool search --sync --onlyvisible --name "Tibbo Bonkle" | head -1)
[[ -n $win ]] || fail "no window named Tibbo Bonkle"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$win")"
(( WIDTH > 100 && HEIGHT > 100 )) || fail "the window is ${WIDTH}x${HEIGHT}"
scale=$(awk -v w="$WIDTH" 'BEGIN { print w / 768 }')
px() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }'; }
# The entries take presses a second after the menu starts.
sleep 1.5
[[ -n $shot ]] && import -window root "$shot"
xdotool mousemove --window "$win" "$(px 384)" "$(px 270)" mousedown 1 mouseup 1  # Play
wait_scene room_Shop
sleep 0.3
kill -TERM "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=""
echo "ok: the Windows build under Wine opened a ${WIDTH}x${HEIGHT} window, reached the main menu, and Play led to the shop"

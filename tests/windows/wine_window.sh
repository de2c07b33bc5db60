#!/usr/bin/env bash
# The Windows build in a real window under Wine, on a private Xvfb server
# with a window manager (openbox): the .exe opens its window, reaches the
# main menu, and a quick click on Play (XTest through xdotool) reaches the
# shop; Alt+F4 closes it with exit code 0, and the save and window.ini are
# then under the user's AppData, where a Windows player's go. With a second
# argument, a picture of the screen at the main menu.
# Usage: wine_window.sh EXE [SCREENSHOT.png]
# WINEPREFIX: the Wine prefix to use (run.sh makes one per run).
set -euo pipefail
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shot=${2:-}
for tool in wine import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/windows.sh installs it)"; exit 1; }
done
export WINEDEBUG=-all
# The Linux window tests' display, window manager, waits and clicks.
source "$(dirname "$0")/../e2e/window_common.sh"
start_window_manager

# No --save-dir: the save goes where a Windows player's does, under the
# user's AppData (a fresh prefix's user has no save yet).
prefix=${WINEPREFIX:-$HOME/.wine}
find "$prefix/drive_c/users" -ipath "*/AppData/Roaming/KDX/TibboBonkle/*" -delete 2>/dev/null || true
# The scene lines of the log come through Wine's standard error.
wine "$exe" --seed 5 --dump-state "$work/state.json" 2>"$work/log" &
game_pid=$!

wait_scene room_MainMenu
win=$(xdotool search --sync --onlyvisible --name "Tibbo Bonkle" | head -1)
[[ -n $win ]] || fail "no window named Tibbo Bonkle"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$win")"
(( WIDTH > 100 && HEIGHT > 100 )) || fail "the window is ${WIDTH}x${HEIGHT}"
scale=$(awk -v w="$WIDTH" 'BEGIN { print w / 768 }')
# The entries take presses a second after the menu starts.
sleep 1.5
# The window with its frame: the title bar shows the icon of the .exe.
[[ -n $shot ]] && import -frame -window "$win" "$shot"
# Play, clicked again each second until the shop begins: the entries take
# presses after a number of the game's frames, not of the wall clock's
# seconds, and a slow machine (or Wine's first start) may not be there yet.
for _ in $(seq 30); do
  grep -q "^scene [0-9]* room_Shop " "$work/log" && break
  quick_click 384 270
  sleep 1
done
wait_scene room_Shop
sleep 0.3
# Closed as a player closes it: Alt+F4, which openbox turns into the close
# request that Windows programs get (Wine has no signal for it).
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool key alt+F4
for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$game_pid" 2>/dev/null && fail "the window is still open 10 s after Alt+F4"
code=0
wait "$game_pid" || code=$?
game_pid=""
(( code == 0 )) || fail "the game exited with $code"
grep -q '"name": "room_Shop"' "$work/state.json" || fail "the dump at the close is not of the shop"
saved=$(find "$prefix/drive_c/users" -ipath "*/AppData/Roaming/KDX/TibboBonkle/*" -printf "%f " 2>/dev/null)
[[ $saved == *TibboBonkleSave.ini* && $saved == *window.ini* ]] \
  || fail "the save and window.ini are not under AppData\\Roaming\\KDX\\TibboBonkle (found: ${saved:-nothing})"
echo "ok: save files under AppData: $saved"
echo "ok: the Windows build under Wine opened a ${WIDTH}x${HEIGHT} window, reached the main menu, and Play led to the shop"

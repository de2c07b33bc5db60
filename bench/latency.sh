#!/usr/bin/env bash
# Input latency under Xvfb: a synthetic key press (XTest) to the first
# changed pixel of the bat's rows on screen, for our game and for LBreakout2
# (Debian's lbreakout2, if installed) in the same run, PRESSES each.
#
# Usage: latency.sh [-n PRESSES] [-o DIR] BINARY [EXTRA_ARGS...]
#   BINARY is started as: BINARY --windowed --scene 6 --set g_InGameTutorial=0 EXTRA_ARGS...
# Prints each program's median and 95th percentile in ms; every press's
# figure stays in DIR (default: a new folder under /tmp).
# Installs what it needs from Debian when missing: xvfb xdotool gcc libx11-dev
# libxext-dev libxtst-dev, and lbreakout2 for the peer.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
presses=200 out=""
while [ $# -gt 0 ]; do
  case $1 in
    -n) presses=$2; shift 2 ;;
    -o) out=$2; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: latency.sh [-n PRESSES] [-o DIR] BINARY [EXTRA_ARGS...]" >&2; exit 2; }
ours=$1; shift
case $ours in /*) ;; *) ours=$PWD/$ours ;; esac
[ -x "$ours" ] || { echo "latency: $ours is not an executable" >&2; exit 2; }
[ -n "$out" ] || out=$(mktemp -d "${TMPDIR:-/tmp}/latency.XXXXXX")
mkdir -p "$out/home-ours" "$out/home-peer"
"$here/../scripts/install-missing.sh" xvfb xdotool gcc libx11-dev libxext-dev libxtst-dev lbreakout2 || exit 2
cc -O2 -o "$out/latency_probe" "$here/latency_probe.c" -lXtst -lXext -lX11 || exit 2

d=99; while [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ]; do d=$((d + 1)); done
Xvfb :$d -screen 0 1280x1024x24 -nolisten tcp -noreset >"$out/xvfb.log" 2>&1 &
xpid=$!
gpid=""
cleanup() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null && wait "$gpid" 2>/dev/null
  kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null
}
trap cleanup EXIT
export DISPLAY=:$d
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# The largest mapped window: "X Y W H".
window() {
  local id
  id=$(xdotool search --onlyvisible --name . 2>/dev/null | head -1)
  [ -n "$id" ] || { echo "0 0 0 0"; return; }
  xdotool getwindowgeometry --shell "$id" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END {print x, y, w, h}'
}
# PROGRAM TOP BOTTOM: probes the rows between TOP and BOTTOM (fractions of
# the window's height) across the window.
probe() {
  local name=$1 top=$2 bottom=$3 x y w h
  read -r x y w h < <(window)
  [ "$w" -gt 0 ] || { echo "$name: no window"; return 1; }
  local ry=$((y + h * top / 1000)) rh=$((h * (bottom - top) / 1000))
  "$out/latency_probe" "$x" "$ry" "$w" "$rh" "$presses" >"$out/$name.txt"
  echo "$name: $(tail -1 "$out/$name.txt") (ms; window ${w}x${h}, rows $ry+$rh; $(grep -c unsettled "$out/$name.txt") unsettled)"
}
stop() { kill "$gpid" 2>/dev/null; wait "$gpid" 2>/dev/null; gpid=""; sleep 0.5; }

# Ours: a game scene with the ball on the bat, the tutorial's pause off.
HOME=$out/home-ours SDL_AUDIODRIVER=dummy "$ours" --windowed --scene 6 --set g_InGameTutorial=0 \
  --save-dir "$out/home-ours" "$@" >"$out/ours.log" 2>&1 &
gpid=$!
sleep 4
probe ours 865 915
stop

# LBreakout2: Local Game -> Start Original Set, a click to clear the level's title.
peer=$(PATH=/usr/games:$PATH command -v lbreakout2)
if [ -n "$peer" ]; then
  HOME=$out/home-peer SDL_AUDIODRIVER=dummy "$peer" >"$out/peer.log" 2>&1 &
  gpid=$!
  sleep 3
  read -r x y w h < <(window)
  xdotool mousemove $((x + 180)) $((y + 270)) click 1 sleep 1 mousemove $((x + 183)) $((y + 279)) click 1 sleep 2 click 1 sleep 1
  probe lbreakout2 896 970
  stop
else
  echo "lbreakout2: not installed (apt-get install lbreakout2)"
fi
echo "per-press figures: $out"

#!/usr/bin/env bash
# The drawing paths' figures for our game alone, on a private Xvfb
# server (1280x1024x24; no GPU there, so OpenGL would run on Mesa's software
# rasteriser), each program run with SDL_AUDIODRIVER=dummy (the music is
# still loaded and decoded):
#   first frame   the game's own "first frame shown" figure, median of 5 launches
#   CPU           user+system CPU of the process over -t seconds of wall time, in %
#                 of one core: main menu, a game (autoplay), a full field
#                 (--bench-field), a paused game
#   peak memory   VmHWM at the end of the game run (every picture of a game drawn,
#                 the music playing)
#   logic         frames / wall time over a -m minute autoplay run on a full
#                 field, and frames dropped by the catch-up limit
#   GL            the GL libraries mapped by the CPU path's window (none expected)
#   GPU path      update plus drawing calls per frame (--stats) on a full field
# The goals are printed beside the figures; the exit code is 0
# whatever they are.
# Usage: bench/cpu_path.sh [-b BUILD_DIR] [-m MINUTES] [-t SECONDS] [-d auto|cpu|gpu]
#   (defaults: build/release, 10 minutes, 20 seconds, auto)
# Beside the peers, as root, in the 1280x1024 screen where the window sits at (287, 41):
#   ../shared/tools/peer-bench.sh --ours-play "mousemove 640 390 click 1 sleep 1.5 \
#     mousemove 640 390 click 1 sleep 1.5 key space" build/release/tibbo-bonkle
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release minutes=10 window=20 draw=auto
while getopts "b:m:t:d:h" o; do
  case $o in
    b) build=$OPTARG ;;
    m) minutes=$OPTARG ;;
    t) window=$OPTARG ;;
    d) draw=$OPTARG ;;
    *) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 2 ;;
  esac
done
bin=$PWD/$build/tibbo-bonkle
[[ -x $bin ]] || { echo "no $bin (cmake --preset release && cmake --build build/release)"; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)"; exit 2; }

work=$(mktemp -d)
xvfb="" game=""
cleanup() {
  [[ -n $game ]] && kill "$game" 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
source scripts/private_display.sh  # from the root, where the script stands now
start_private_display "$work"
xvfb=$private_display_pid
export SDL_AUDIODRIVER=dummy TB_DRAW=$draw
hz=$(getconf CLK_TCK)

ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
# run NAME SETTLE ARGS...: starts the game, waits SETTLE s, samples CPU for the
# window, then lets it end by itself (--frames) and keeps its log.
run() {
  local name=$1 settle=$2; shift 2
  local frames=$(( (settle + window + 2) * 60 ))
  mkdir -p "$work/save-$name"
  "$bin" --windowed --stats --seed 11 --save-dir "$work/save-$name" --frames "$frames" "$@" \
    2>"$work/$name.log" &
  game=$!
  sleep "$settle"
  local c0 t0 c1 t1
  c0=$(ticks "$game"); t0=$(date +%s%N)
  sleep "$window"
  c1=$(ticks "$game"); t1=$(date +%s%N)
  awk -v c=$((c1 - c0)) -v hz="$hz" -v ns=$((t1 - t0)) 'BEGIN { printf "%.1f", c / hz / (ns / 1e9) * 100 }' \
    >"$work/$name.cpu"
  awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$game/status" >"$work/$name.rss"
  wait "$game" || echo "warning: $name exited with $?"
  game=""
}
stat_of() { grep -m1 "$2" "$work/$1.log" | sed "s/.*$2//" || true; }

echo "bench/cpu_path.sh: $bin, TB_DRAW=$draw, ${window}s windows, ${minutes} min logic run" >&2
firsts=()
for i in 1 2 3 4 5; do
  "$bin" --windowed --stats --frames 10 --save-dir "$work" 2>"$work/launch.log"
  firsts+=("$(grep -oE 'first frame shown after [0-9.]+' "$work/launch.log" | grep -oE '[0-9.]+$')")
done
first=$(printf '%s\n' "${firsts[@]}" | sort -n | sed -n 3p)
path=$(grep -m1 '^drawing: ' "$work/launch.log" || true)

printf "120 key_down p\n121 key_up p\n" >"$work/pause.txt"
echo "  menu..." >&2;       run menu 7
echo "  game..." >&2;       run game 4 --scene 6 --autoplay
echo "  full field..." >&2; run field 4 --scene 6 --autoplay --bench-field
echo "  paused..." >&2;     run paused 5 --scene 6 --autoplay --input "$work/pause.txt"
echo "  logic, $minutes min..." >&2
"$bin" --windowed --stats --seed 11 --save-dir "$work" --scene 6 --autoplay --bench-field \
  --frames "$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 3600 }')" 2>"$work/logic.log"
echo "  GPU path..." >&2
TB_DRAW=gpu "$bin" --windowed --stats --seed 11 --save-dir "$work" --scene 6 --autoplay \
  --bench-field --frames 1800 2>"$work/gpu.log"

cat <<EOF
$path
first frame after launch        $first ms (median of ${firsts[*]})          goal: <= 60 ms
main menu CPU                   $(cat "$work/menu.cpu") % of one core                       goal: <= 10 %
game (autoplay) CPU             $(cat "$work/game.cpu") % of one core                       goal: <= 20 %
full field (--bench-field) CPU  $(cat "$work/field.cpu") % of one core
paused game CPU                 $(cat "$work/paused.cpu") % of one core                       goal: <= 3 %
peak memory, game               $(cat "$work/game.rss") MB (full field: $(cat "$work/field.rss") MB)           goal: <= 80 MB
logic                          $(stat_of logic 'stats: logic frames')
                                (goal: exactly 60 a second, none dropped)
GL libraries in the window     $(stat_of game 'stats: GL libraries mapped:')
CPU path, full field           $(stat_of field 'stats: cpu drawing: composing')
                               $(stat_of field 'stats: cpu drawing: ')
GPU path, full field           update and drawing $(stat_of gpu 'stats: update and drawing') (goal: <= 0.5 ms)
EOF

#!/usr/bin/env bash
# The real window under Xvfb: time to the first frame shown, and CPU time per
# frame (update and drawing) in the main menu, on a full game field, and in
# the shop while its strip is dragged and units are bought; and the time of
# the shop's first frame after the fade from the main menu.
# Usage: bench/windowed.sh [build folder, default build/release]
# The drawing path is the one auto chooses (under Xvfb: the CPU path);
# TB_DRAW=gpu bench/windowed.sh measures the GPU path.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/release}/tibbo-bonkle"
run() { xvfb-run -a -s "-screen 0 1920x1200x24" "$bin" --stats "$@" 2>&1 | grep '^stats:' ; }
echo "main menu:"
for i in 1 2 3; do run --frames 600; done
echo "game scene, full field (16 rows, 3 balls, stream, drops, enemies):"
run --scene 6 --frames 1200 --autoplay --bench-field
echo "shop, strip dragged to and fro and units bought through the box (bench/shop_drag_buy.txt):"
for i in 1 2 3; do run --scene 8 --set g_TotalCoins=1000000 --input bench/shop_drag_buy.txt --frames 1900; done
echo "main menu to the shop: scene 8's first drawn frames after the fade-out:"
play=$(mktemp)
trap 'rm -f "$play"' EXIT
echo "300 tap MenuPlay" >"$play"
for i in 1 2 3; do run --input "$play" --frames 420 | grep 'scene 8'; done

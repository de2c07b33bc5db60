#!/usr/bin/env bash
# The real window under Xvfb: time to the first frame shown, and CPU time per
# frame (update and drawing) in the main menu and on a full game field.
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

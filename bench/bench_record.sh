#!/usr/bin/env bash
# What --record costs: a 30,000-frame headless autoplay run with and without
# it in a game on the full benchmark field, best of five each (the runs are short, so the best is the least noisy).
# Usage: bench/bench_record.sh [BINARY]
set -euo pipefail
binary=${1:-build/release/tibbo-bonkle}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
best() {
  local best_ms=""
  for _ in 1 2 3 4 5; do
    local t0 t1 ms
    t0=$(date +%s%N)
    "$binary" --headless --scene 6 --bench-field --autoplay --seed 11 --frames 30000 "$@" 2>/dev/null
    t1=$(date +%s%N)
    ms=$(( (t1 - t0) / 1000000 ))
    [[ -z $best_ms || $ms -lt $best_ms ]] && best_ms=$ms
  done
  echo "$best_ms"
}
plain=$(best)
recorded=$(best --record "$work/run.replay")
lines=$(wc -l <"$work/run.replay")
awk -v p="$plain" -v r="$recorded" -v l="$lines" 'BEGIN {
  printf "30000 frames: %d ms without --record, %d ms with it (%+.2f %%), %d lines recorded\n",
         p, r, 100 * (r - p) / p, l }'

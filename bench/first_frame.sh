#!/usr/bin/env bash
# Launch to first frame, ours beside LBreakout2, and the floor of any SDL2
# program here (bench/first_frame_floor.c) beside LBreakout2, each in a run
# of peer-bench of its own: compare each run's ratio to the peer, not the
# absolute times of two runs.
# Usage: first_frame.sh PEER_BENCH [BINARY] [ROUNDS]
#   PEER_BENCH: the path of peer-bench.sh; BINARY: default build/release/tibbo-bonkle
set -euo pipefail
peer_bench=${1:?usage: first_frame.sh PEER_BENCH [BINARY] [ROUNDS]}
here=$(cd "$(dirname "$0")" && pwd)
bin=$(realpath "${2:-$here/../build/release/tibbo-bonkle}")
rounds=${3:-3}
out=$(mktemp -d "${TMPDIR:-/tmp}/first_frame.XXXXXX")
# shellcheck disable=SC2046
cc -O2 -o "$out/sdl2-floor" "$here/first_frame_floor.c" $(pkg-config --cflags --libs sdl2)
for who in "$bin" "$out/sdl2-floor"; do
  name=$(basename "$who")
  "$peer_bench" -r "$rounds" -l 5 -t 2 -w 1 -p lbreakout2 -o "$out/run-$name" "$who" >"$out/run-$name.log" 2>&1
  echo "== $name: launch to first frame, ms, median of the rounds' medians [min-max]"
  awk '/^program/ { n++ } n == 1 && /^(lbreakout2|[^ ]*\(ours\)) / { print "   " $1, $2, $3 }' "$out/run-$name/report.txt"
  grep -A1 '^ratios' "$out/run-$name/report.txt" | tail -1 | awk '{print "   ratio to lbreakout2: " $3}'
done
echo "reports: $out"

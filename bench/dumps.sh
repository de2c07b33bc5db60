#!/usr/bin/env bash
# Long headless runs whose dumps and screenshots must not change when the
# simulation is made faster: run it with the binary before and after a
# change and compare the two folders (`diff -r BEFORE AFTER`).
#
# Usage: dumps.sh OUT BINARY
#   Each run writes OUT/NAME.json (the --dump-state dump) and, where the run
#   takes screenshots, OUT/NAME-FRAME.png.
set -uo pipefail
out="${1:?usage: dumps.sh OUT BINARY}"
game="${2:?usage: dumps.sh OUT BINARY}"
mkdir -p "$out"

# NAME ARGUMENTS: full fields (every entity kind, many collisions), long
# autoplayed games on a few seeds and platforms, and drawn frames of both.
runs=(
  "field11 --seed 11 --scene 6 --bench-field --autoplay --frames 30000"
  "field12 --seed 12 --scene 6 --bench-field --autoplay --frames 4000 --screenshot 1500:@ --screenshot 3999:@"
  "auto1 --seed 1 --scene 6 --autoplay --frames 60000"
  "auto7 --seed 7 --scene 6 --autoplay --frames 60000"
  "shots7 --seed 7 --scene 6 --autoplay --frames 2500 --screenshot 900:@ --screenshot 2499:@"
  "phone3 --seed 3 --platform-kind 3 --scene 6 --autoplay --frames 40000"
)
failed=0
for run in "${runs[@]}"; do
  read -r name args <<<"$run"
  # "@" in a screenshot stands for OUT/NAME-FRAME.png.
  words=()
  for a in $args; do
    if [[ "$a" == *:@ ]]; then words+=("${a%:@}:$out/$name-${a%:@}.png"); else words+=("$a"); fi
  done
  if ! "$game" --headless --date 2026-03-14 "${words[@]}" --dump-state "$out/$name.json" 2>"$out/$name.stderr"; then
    echo "dumps: $name failed (see $out/$name.stderr)" >&2
    failed=1
  fi
done
exit $failed

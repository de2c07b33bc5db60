#!/usr/bin/env bash
# The soak of every scene: PARALLEL runs of FRAMES frames each of random
# play (tests/soak/soak_run.cpp) under the address and undefined-behaviour
# sanitizers, every other one with the simple player on, each on a save
# folder of its own. A run fails on a sanitizer report, a global out of its
# range, a purchase not paid at its price, or a save folder that does not
# load back silently. Prints the figures of all runs together at the end.
#
#   scripts/soak.sh [--binary TB_SOAK] FRAMES PARALLEL [SEED]
#
# Without --binary it builds the asan preset's tb_soak first. For hours:
#   nice -n 10 scripts/soak.sh 5000000 8
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary=""
if [[ "${1:-}" == "--binary" ]]; then
  binary="$2"
  shift 2
fi
frames="${1:?usage: scripts/soak.sh [--binary TB_SOAK] FRAMES PARALLEL [SEED]}"
parallel="${2:?usage: scripts/soak.sh [--binary TB_SOAK] FRAMES PARALLEL [SEED]}"
seed="${3:-$(date +%s)}"
if [[ -z "$binary" ]]; then
  cd "$root"
  scripts/setup.sh --tests
  cmake --preset asan ${TB_CMAKE_ARGS:-} >/dev/null
  cmake --build build/asan --target tb_soak -j "${TB_JOBS:-6}"
  binary="$root/build/asan/tests/soak/tb_soak"
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

work="$(mktemp -d "${TMPDIR:-/tmp}/tb-soak.XXXXXX")"
trap 'rm -rf "$work"' EXIT
pids=()
for ((i = 0; i < parallel; i++)); do
  mkdir -p "$work/save$i"
  extra=()
  ((i % 2 == 1)) && extra=(--autoplay)
  "$binary" "$frames" "$((seed + i))" "$work/save$i" "${extra[@]}" >"$work/out$i" 2>"$work/err$i" &
  pids+=($!)
done
failed=0
for ((i = 0; i < parallel; i++)); do
  code=0
  wait "${pids[$i]}" || code=$?
  if ((code != 0)); then
    failed=1
    echo "soak run $i (seed $((seed + i))$( ((i % 2 == 1)) && echo ", autoplay")) ended with exit code $code:" >&2
    tail -n 40 "$work/err$i" >&2
  fi
done
# The figures of every run, added up.
cat "$work"/out* | LC_ALL=C awk '
  /^soak: scene / { frames[$3] += $5; entered[$3] += $7; next }
  /^soak: [a-z]+ [0-9]+$/ { total[$2] += $3 }
  END {
    printf "soak: %d runs, seed %s\n", runs, seed
    for (k in total) printf "soak: %s %d\n", k, total[k]
    n = 0
    for (s in frames) { printf "soak: scene %-16s frames %9d  entered %6d\n", s, frames[s], entered[s]; ++n }
    printf "soak: %d scenes reached\n", n
  }' runs="$parallel" seed="$seed"
exit "$failed"

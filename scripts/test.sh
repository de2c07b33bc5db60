#!/usr/bin/env bash
# Builds the game and its tests (debug) and runs the whole suite.
# With --asan, uses the address and undefined-behaviour sanitizer build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=debug
[[ "${1:-}" == "--asan" ]] && preset=asan
scripts/setup.sh --tests
cmake --preset "$preset" ${TB_CMAKE_ARGS:-} >/dev/null
cmake --build build/"$preset"
# Some tests open a real window: give them a virtual display when there is none.
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset" -j"$(nproc)"
fi
exec ctest --preset "$preset" -j"$(nproc)"

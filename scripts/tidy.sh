#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the game's own sources
# (not the tests, benchmarks or tools) and fails on any finding, in a
# headers-included way: a finding in one of our headers counts once for
# each file that includes it, and is reported once.
# Usage: scripts/tidy.sh [FILE...]   (default: every source of the game)
# It installs clang-tidy where missing and uses the debug build's
# compile_commands.json, configuring the build if needed.
# TB_TIDY_JOBS sets the parallel runs (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tidy
[[ -f build/debug/compile_commands.json ]] || cmake --preset debug ${TB_CMAKE_ARGS:-} >/dev/null

folders='app|game|shell|fx|save|menus|shop|online|play|engine'
if (($#)); then
  files=("$@")
else
  # The sources this build compiles (an edition's own files, such as the
  # Windows ones, are checked by a build of that edition).
  mapfile -t files < <(grep -o '"file": *"[^"]*"' build/debug/compile_commands.json |
    sed -E 's/"file": *"(.*)"/\1/; s|^'"$(pwd)"'/||' | grep -E "^($folders)/" | sort -u)
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The build's flags are GCC's; clang does not know a few of them.
printf '%s\n' "${files[@]}" |
  xargs -P "${TB_TIDY_JOBS:-4}" -n 4 clang-tidy -p build/debug --quiet \
    --header-filter="^$(pwd)/($folders)/" --extra-arg=-Wno-unknown-warning-option \
    >"$log" 2>/dev/null || true
findings=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$log" | sort -u || true)
if [[ -n $findings ]]; then
  echo "$findings"
  echo "tidy: $(wc -l <<<"$findings") finding(s) in ${#files[@]} files" >&2
  exit 1
fi
echo "tidy: ${#files[@]} files clean"

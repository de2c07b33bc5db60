#!/usr/bin/env bash
# Writes the golden runs' expected output anew (tests/golden/expected/) from
# the debug build, after a change meant to alter them. Review the diff before
# committing it: every changed byte is a changed behaviour.
# Usage: scripts/bless-golden.sh [COMMAND...]   (default: the debug build's binary)
set -euo pipefail
cd "$(dirname "$0")/.."
if (( $# == 0 )); then
  scripts/setup.sh --tests
  cmake --preset debug ${TB_CMAKE_ARGS:-} >/dev/null
  cmake --build build/debug --target tibbo-bonkle
  set -- build/debug/tibbo-bonkle
fi
tests/golden/run.sh --bless build/golden-bless -- "$@"
rm -rf build/golden-bless
git status --short tests/golden/expected

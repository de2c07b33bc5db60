#!/usr/bin/env bash
# Installs the build into a fresh prefix (not the configured one) and runs the
# installed binary: it must find its data under that prefix, away from the
# build folder.
# Usage: installed_run.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix/moved" >/dev/null
bin=$(find "$prefix/moved" -type f -name tibbo-bonkle -perm -u+x)
[[ -n $bin && ! -e $(dirname "$bin")/data ]] || { echo "no installed binary, or data/ beside it"; exit 1; }
"$bin" --headless --frames 5 --dump-state "$prefix/state.json"
grep -q '"frame": *5' "$prefix/state.json" || { echo "the installed binary did not run 5 frames"; exit 1; }
echo "installed binary ran from $(dirname "$bin")"

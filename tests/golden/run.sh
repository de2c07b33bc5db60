#!/usr/bin/env bash
# Runs the golden table (cases.txt) and compares each run's dump and save
# folder with expected/ byte for byte. On a mismatch the actual output stays
# in OUT/NAME/ beside a note of the first difference; --bless copies it over
# expected/ instead of comparing.
#
# Usage: run.sh [--bless] OUT -- COMMAND...
#   COMMAND: how to start the game (a binary, or a launcher and its binary);
#   the run's arguments follow it.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bless=0
[[ "${1:-}" == "--bless" ]] && { bless=1; shift; }
out="${1:?usage: run.sh [--bless] OUT -- COMMAND...}"
shift
[[ "${1:-}" == "--" ]] && shift
(( $# > 0 )) || { echo "run.sh: no command to start the game" >&2; exit 2; }
game=("$@")

rm -rf "$out"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
failed=0
ran=0

# The first difference of two files: its byte and a little text each side.
first_difference() {
  local expected="$1" actual="$2" at
  at=$(cmp "$expected" "$actual" 2>&1 | sed -n 's/.* byte \([0-9]*\).*/\1/p')
  if [[ -z "$at" ]]; then
    cmp "$expected" "$actual" 2>&1 | head -1
    return
  fi
  local from=$(( at > 60 ? at - 60 : 1 ))
  echo "  first difference at byte $at"
  echo "  expected: ...$(tail -c +"$from" "$expected" | head -c 120 | tr '\n' ' ')..."
  echo "  actual:   ...$(tail -c +"$from" "$actual" | head -c 120 | tr '\n' ' ')..."
}

while read -r name input args; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  ran=$((ran + 1))
  save="$out/.save/${name%%.*}"
  mkdir -p "$save" "$out/$name/save"
  extra=()
  [[ "$input" != "-" ]] && extra=(--input "$here/input/$input")
  # shellcheck disable=SC2086 # the arguments are words of the table
  "${game[@]}" $args "${extra[@]}" --save-dir "$save" --dump-state "$out/$name/dump.json" \
    2>"$out/$name.stderr"
  code=$?
  cp -p "$save"/* "$out/$name/save/" 2>/dev/null
  if (( code != 0 )); then
    echo "golden $name: exit code $code (stderr in $out/$name.stderr)"
    failed=$((failed + 1))
    continue
  fi
  expected="$here/expected/$name"
  if (( bless )); then
    rm -rf "$expected"
    mkdir -p "$expected"
    cp -r "$out/$name/." "$expected/"
    echo "golden $name: blessed"
    continue
  fi
  report=""
  while read -r file; do
    if [[ ! -f "$out/$name/$file" ]]; then
      report+="  $file: missing from the run"$'\n'
    elif [[ ! -f "$expected/$file" ]]; then
      report+="  $file: not expected"$'\n'
    elif ! cmp -s "$expected/$file" "$out/$name/$file"; then
      report+="  $file differs"$'\n'"$(first_difference "$expected/$file" "$out/$name/$file")"$'\n'
    fi
  done < <( { (cd "$out/$name" && find . -type f); [[ -d "$expected" ]] && (cd "$expected" && find . -type f); } \
             | sed 's|^\./||' | sort -u)
  if [[ -n "$report" ]]; then
    echo "golden $name: differs from $expected"
    printf '%s' "$report"
    echo "  the actual output is kept in $out/$name (stderr in $out/$name.stderr)"
    failed=$((failed + 1))
  else
    rm -rf "${out:?}/$name" "$out/$name.stderr"
  fi
done < "$here/cases.txt"

(( ran > 0 )) || { echo "golden: no case in $here/cases.txt"; exit 1; }
(( bless )) && { echo "golden: $ran runs blessed"; exit $(( failed > 0 )); }
if (( failed )); then
  echo "golden: $failed of $ran runs failed; after an intended change, scripts/bless-golden.sh"
  exit 1
fi
echo "golden: $ran runs as expected"

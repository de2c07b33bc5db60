#!/usr/bin/env bash
# Compares a package's files with the expected layout: every entry of the
# package matches a line of the layout, and every line matches an entry.
# A layout line is `MODE PATH [-> TARGET]`, MODE as dpkg-deb -c prints it;
# `*` in PATH stands for any name (the generated pictures and sounds).
# Usage: check_layout.sh PACKAGE.deb LAYOUT
#        check_layout.sh --listing LISTING LAYOUT   (LISTING: dpkg-deb -c output)
set -euo pipefail
if [[ $1 == --listing ]]; then
  listing=$(cat "$2"); shift 2
else
  listing=$(dpkg-deb -c "$1"); shift
fi
layout=$1

# MODE PATH [-> TARGET], without dpkg-deb's owner, size and date, nor ./ and
# the directories' trailing slash.
entries=$(awk '{ line = $1 " " substr($6, 3); sub(/\/$/, "", line)
                 if ($7 == "->") line = line " -> " $8
                 if (line != $1 " ") print line }' <<<"$listing")
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$layout")

declare -A used=()
faults=0
while IFS= read -r entry; do
  found=""
  for i in "${!wanted[@]}"; do
    # shellcheck disable=SC2053  # the layout line is a pattern
    if [[ $entry == ${wanted[$i]} ]]; then found=1; used[$i]=1; break; fi
  done
  [[ -n $found ]] || { echo "not in the layout: $entry"; faults=$((faults + 1)); }
done <<<"$entries"
for i in "${!wanted[@]}"; do
  [[ -n ${used[$i]:-} ]] || { echo "missing from the package: ${wanted[$i]}"; faults=$((faults + 1)); }
done
if (( faults )); then echo "$faults difference(s) from $layout"; exit 1; fi
echo "the package matches $layout ($(wc -l <<<"$entries") entries)"

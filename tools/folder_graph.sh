#!/usr/bin/env bash
# Prints the folders of the dependency table (tools/deps.txt) from the
# bottom up, a folder after everything it may include, and fails if the
# table itself has a loop: the include check only holds files to the table,
# so a loop in the table would let two folders include each other unseen.
# Usage: tools/folder_graph.sh [TABLE]
set -euo pipefail
table=${1:-"$(dirname "$0")/deps.txt"}
[[ -f $table ]] || { echo "folder_graph: no table $table" >&2; exit 2; }

edges=$(awk '
  { sub(/#.*/, "") }
  NF == 0 { next }
  $1 ~ /^@/ { group[$1] = ""; for (i = 2; i <= NF; ++i) group[$1] = group[$1] " " $i; next }
  { row[++rows] = $0 }
  END {
    for (r = 1; r <= rows; ++r) {
      n = split(row[r], f)
      print f[1], f[1]  # every folder, also one that includes nothing
      for (i = 2; i <= n; ++i) {
        if (f[i] == "-" || f[i] == "*" || f[i] == "SDL") continue
        m = (f[i] in group) ? split(group[f[i]], g, " ") : split(f[i], g, " ")
        for (j = 1; j <= m; ++j) if (g[j] != f[1]) print g[j], f[1]
      }
    }
  }' "$table")

# tsort writes the folders in an order that puts each after what it
# includes, and names the folders of any loop on standard error.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
if ! order=$(tsort <<<"$edges" 2>"$errors"); then
  echo "folder_graph: the table has a loop:" >&2
  grep -v 'input contains a loop:$' "$errors" | sed 's/^tsort: /  /' >&2
  exit 1
fi
printf '%s\n' "$order"

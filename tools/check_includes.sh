#!/usr/bin/env bash
# Checks every #include of the sources (*.h, *.cpp) against the dependency
# table tools/deps.txt. Prints FILE:LINE for each include the table forbids
# and exits 1 if there is any. Usage: tools/check_includes.sh [ROOT]
# (ROOT defaults to the repository this script is in; build* folders and
# .git are skipped).
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"
table=tools/deps.txt
[[ -f $table ]] || { echo "check_includes: no $table in $(pwd)" >&2; exit 2; }

find . \( -name 'build*' -o -name .git \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print |
  sed 's|^\./||' | LC_ALL=C sort |
  xargs -r awk -v table="$table" '
    # The longest folder of the table that the path lies in; "" for none.
    function folder_of(path,   best, k) {
      best = ""
      for (k in known)
        if (index(path, k "/") == 1 && length(k) > length(best)) best = k
      return best
    }
    BEGIN {
      rows = 0
      while ((getline line < table) > 0) {
        sub(/#.*/, "", line)
        n = split(line, f)
        if (n == 0) continue
        if (f[1] ~ /^@/) {  # a group: its name stands for the folders listed
          members[f[1]] = ""
          for (i = 2; i <= n; ++i) members[f[1]] = members[f[1]] " " f[i]
          continue
        }
        row[++rows] = line
      }
      close(table)
      for (r = 1; r <= rows; ++r) {
        n = split(row[r], f)
        known[f[1]] = 1
        for (i = 2; i <= n; ++i) {
          if (f[i] == "-") continue
          if (f[i] ~ /^@/) {
            if (!(f[i] in members)) {
              printf "%s: the group %s is not defined\n", table, f[i]
              exit 2
            }
            m = split(members[f[i]], g)
            for (j = 1; j <= m; ++j) allowed[f[1], g[j]] = 1
          } else {
            allowed[f[1], f[i]] = 1
          }
        }
      }
      bad = 0
    }
    FNR == 1 {
      here = folder_of(FILENAME)
      skip = 0
      if (here == "") {
        printf "%s: its folder is not in %s\n", FILENAME, table
        bad++
        skip = 1
      } else if ((here, "*") in allowed) {
        skip = 1
      }
    }
    skip { next }
    /^[ \t]*#[ \t]*include[ \t]*[<"]/ {
      s = $0
      sub(/^[ \t]*#[ \t]*include[ \t]*/, "", s)
      quote = substr(s, 1, 1)
      name = substr(s, 2)
      if (quote == "<") {
        sub(/>.*/, "", name)
        if (name !~ /^SDL/) next
        there = "SDL"
      } else {
        sub(/".*/, "", name)
        there = folder_of(name)
        if (there == "") there = "a folder not in the table"
      }
      if (there == here || (here, there) in allowed) next
      printf "%s:%d: %s may not include %s (%s)\n", FILENAME, FNR, here, name, there
      bad++
    }
    END {
      if (bad) printf "%d forbidden include(s): see %s\n", bad, table
      exit bad ? 1 : 0
    }' || exit 1

#!/usr/bin/env bash
# Writes headless screenshots of the menus into docs/screens/: the main
# menu, the options, the extra and maker pages, the credits, the three
# tutorial pages (with the longest texts also in Italian and Spanish), a help
# page of the message box and the exit box. Run it after a menu changes.
# Usage: scripts/menu_screens.sh [BUILD_DIR]   (default build/debug)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
binary=$build/tibbo-bonkle
[[ -x $binary ]] || { echo "no $binary: build the game first"; exit 1; }
out=docs/screens
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tutorial's arrows, tapped on pages 0 and 1.
printf '10 tap TutoNext 0\n' >"$work/page1.txt"
printf '10 tap TutoNext 0\n20 tap TutoNext 1\n' >"$work/page2.txt"

# NAME | FRAME | OPTIONS (the entries show at frame 60 and fade in by 80)
while IFS='|' read -r name frame options; do
  [[ -z $name || $name == \#* ]] && continue
  # shellcheck disable=SC2086
  "$binary" --headless --seed 3 --frames "$frame" $options \
    --screenshot "$frame:$out/$name.png" 2>/dev/null
  echo "$out/$name.png"
done <<EOF_SCREENS
main_menu|200|--scene 2
options|120|--scene 3
extra|120|--scene 5
maker|120|--scene 4
credits|120|--scene 11
tutorial_good_items|120|--scene 12
tutorial_bad_items|120|--scene 12 --input $work/page1.txt
tutorial_tips|120|--scene 12 --input $work/page2.txt
tutorial_good_items_es|120|--scene 12 --lang es
tutorial_tips_it|120|--scene 12 --lang it --input $work/page2.txt
message_box_help_page|90|--scene 8 --box 6
message_box_help_page_es|90|--scene 8 --box 5 --lang es
message_box_exit|90|--scene 2 --box 1
EOF_SCREENS

#!/usr/bin/env bash
# Writes docs/screens/: a headless screenshot of every scene, in English and,
# for the scenes with the longest texts, in Italian and Spanish, each at half
# size, and sheet.jpg with all of them side by side. Run it through the build:
#   cmake --build build/debug --target screens
# Usage: scripts/screens.sh GAME_BINARY SHEET_TOOL FONT.ttf OUT_DIR
set -euo pipefail
[[ $# -eq 4 ]] || { echo "usage: $0 GAME_BINARY SHEET_TOOL FONT.ttf OUT_DIR" >&2; exit 2; }
game=$1 sheet_tool=$2 font=$3 out=$4

# One screen a line: NAME | LANGUAGE | FRAME | GAME OPTIONS | INPUT EVENTS.
# The frame is the one shot (after the scene's fade-in). The options go to
# the game as they are; the input events (the --input script's lines,
# separated by ';') are played before it. A new scene or language: one line.
screens=$(cat <<'EOF'
logo          | en | 60  | --scene 1 |
main_menu     | en | 200 | --scene 2 |
options       | en | 120 | --scene 3 |
extra         | en | 120 | --scene 5 |
maker         | en | 120 | --scene 4 |
game          | en | 120 | --scene 6 --bench-field --set g_InGameTutorial=1 |
touch_hints   | en | 60  | --scene 7 --set g_InGameTutorial=0 |
pause         | en | 120 | --scene 6 --bench-field --set g_InGameTutorial=1 | 100 key_down p; 101 key_up p
shop          | en | 80  | --scene 8 |
shop_item_selected   | en | 90  | --scene 8 --set g_TotalCoins=3250 --set g_BoughtBallCapture=515 --set g_BoughtBarFire=258 --set g_BoughtMultiball=4 --set g_BarExtraSpeed=1 --set g_BarExtraHealth=2 --set g_BoughtSlot[0]=4 --set g_BoughtSlot[1]=-1 | 60 press 470 552; 61 release 470 552
shop_slot3_locked    | es | 90  | --scene 8 --set g_TotalCoins=3250 --set g_BoughtBallCapture=515 --set g_BoughtBarFire=258 --set g_BoughtMultiball=4 --set g_BarExtraSpeed=1 --set g_BarExtraHealth=2 --set g_BoughtSlot[0]=-1 | 60 tap Slot2
game_with_slots      | en | 150 | --scene 6 --autoplay --set g_BoughtSlot[0]=4 --set g_BoughtSlot[1]=0 --set g_BoughtSlot[2]=7 --set g_BoughtBarFire=2 --set g_BoughtMultiball=1 --set g_BoughtBarLong=3 |
game_over     | en | 90  | --scene 9 --set g_Score=128470 |
name_entry    | en | 80  | --scene 10 --set g_HighScoreShowInsert=1 --set g_Score=128470 |
high_scores   | en | 200 | --scene 10 --set g_Score=54320 |
credits       | en | 120 | --scene 11 |
tutorial_good_items | en | 120 | --scene 12 |
tutorial_bad_items  | en | 120 | --scene 12 | 10 tap TutoNext 0
tutorial_tips       | en | 120 | --scene 12 | 10 tap TutoNext 0; 20 tap TutoNext 1
message_box_help_page | en | 90 | --scene 8 --box 6 |
message_box_exit    | en | 90 | --scene 2 --box 1 |
extra_android       | en | 120 | --scene 5 --platform-kind 4 |
high_score_android  | en | 200 | --scene 10 --platform-kind 4 --set g_HighScoreShowInsert=2 --set g_Score=12345 |
leaderboard_list    | en | 90  | --scene 5 --platform-kind 3 | 40 tap PostOnline 0; 70 tap LeaderBoardService 0
tutorial_good_items | es | 120 | --scene 12 |
tutorial_tips       | it | 120 | --scene 12 | 10 tap TutoNext 0; 20 tap TutoNext 1
message_box_help_page | es | 90 | --scene 8 --box 5 |
touch_hints   | it | 60  | --scene 7 --set g_InGameTutorial=0 |
pause         | it | 120 | --scene 6 --bench-field --set g_InGameTutorial=1 | 100 key_down p; 101 key_up p
pause         | es | 120 | --scene 6 --bench-field --set g_InGameTutorial=1 | 100 key_down p; 101 key_up p
game_over     | it | 90  | --scene 9 --set g_Score=128470 |
game_over     | es | 90  | --scene 9 --set g_Score=128470 |
name_entry    | it | 80  | --scene 10 --set g_HighScoreShowInsert=1 --set g_Score=128470 |
high_scores   | it | 200 | --scene 10 --set g_Score=54320 |
high_scores   | es | 200 | --scene 10 --set g_Score=54320 |
main_menu_keys      | en | 200 | --scene 2 | 150 key_down down; 151 key_up down; 160 key_down down; 161 key_up down
pause_keys          | en | 120 | --scene 6 --bench-field --set g_InGameTutorial=1 | 100 key_down back; 101 key_up back; 106 key_down down; 107 key_up down
message_box_keys    | en | 120 | --scene 2 | 60 key_down back; 61 key_up back; 80 key_down right; 81 key_up right
shop_keys           | en | 90  | --scene 8 --set g_TotalCoins=3250 | 40 key_down right; 41 key_up right; 50 key_down right; 51 key_up right; 60 key_down down; 61 key_up down
EOF
)

declare -A language_name=([en]=English [it]=Italian [es]=Spanish)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rm -f "$out"/*.jpg
shots=()
while IFS='|' read -r name lang frame options events; do
  name=$(echo "$name" | xargs) lang=$(echo "$lang" | xargs) frame=$(echo "$frame" | xargs)
  [[ -z "$name" ]] && continue
  file=$name
  [[ "$lang" != en ]] && file=${name}_$lang
  input=()
  if [[ -n "$(echo "$events" | xargs)" ]]; then
    echo "$events" | tr ';' '\n' | sed 's/^ *//' >"$work/$file.input"
    input=(--input "$work/$file.input")
  fi
  # shellcheck disable=SC2086  # the options are words on purpose
  "$game" --headless --seed 1 --lang "$lang" $options "${input[@]}" \
    --frames "$frame" --screenshot "$frame:$work/$file.png" >/dev/null 2>"$work/$file.log" || {
    echo "screens: $file failed:" >&2
    cat "$work/$file.log" >&2
    exit 1
  }
  shots+=("$file=$name (${language_name[$lang]})")
done <<<"$screens"
"$sheet_tool" "$font" "$work" "$out" "${shots[@]}"

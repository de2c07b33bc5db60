#!/usr/bin/env bash
# Writes headless screenshots of the shop and of the item slots in a game
# into docs/screens/: the shop with a power-up selected (its description,
# price, stars, buy and upgrade, a slot filled and its button shown), the
# shop with a slot's unlock selected in Spanish (the requirement line), and
# a game whose three slots carry power-ups. Run it after the shop changes.
# Usage: scripts/shop_screens.sh [BUILD_DIR]   (default build/debug)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
binary=$build/tibbo-bonkle
[[ -x $binary ]] || { echo "no $binary: build the game first"; exit 1; }
out=docs/screens
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tap on the strip's third entry (ball capture); a press on slot 3.
printf '60 press 470 552\n61 release 470 552\n' >"$work/select.txt"
printf '60 tap Slot2\n' >"$work/slot3.txt"
stock="--set g_TotalCoins=3250 --set g_BoughtBallCapture=515 --set g_BoughtBarFire=258"
stock+=" --set g_BoughtMultiball=4 --set g_BarExtraSpeed=1 --set g_BarExtraHealth=2"

# NAME | FRAME | OPTIONS
while IFS='|' read -r name frame options; do
  [[ -z $name || $name == \#* ]] && continue
  # shellcheck disable=SC2086
  "$binary" --headless --seed 3 --frames "$frame" $options \
    --screenshot "$frame:$out/$name.png" 2>/dev/null
  echo "$out/$name.png"
done <<EOF_SCREENS
shop_item_selected|90|--scene 8 $stock --set g_BoughtSlot[0]=4 --set g_BoughtSlot[1]=-1 --input $work/select.txt
shop_slot3_locked_es|90|--scene 8 --lang es $stock --set g_BoughtSlot[0]=-1 --input $work/slot3.txt
game_with_slots|150|--scene 6 --autoplay --set g_BoughtSlot[0]=4 --set g_BoughtSlot[1]=0 --set g_BoughtSlot[2]=7 --set g_BoughtBarFire=2 --set g_BoughtMultiball=1 --set g_BoughtBarLong=3
EOF_SCREENS

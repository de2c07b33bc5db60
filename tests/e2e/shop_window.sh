#!/usr/bin/env bash
# The shop in the real window with synthetic X input: two mouse drags pull
# the strip past its right end, where it springs back to show the last
# entry; a quick click selects that entry (protection); a click on the buy
# button and one on OK in the message box buy a unit. The dump and the save
# file must agree on the purchase.
# Usage: shop_window.sh BINARY [GAME OPTIONS...]   (e.g. --no-vsync)
set -euo pipefail
binary=$1
shift
source "$(dirname "$0")/window_common.sh"
start_game "$@"

main_menu_ready
quick_click 384 270  # play
wait_scene room_Shop
sleep 1.2
drag 720 552 40
sleep 0.3
drag 720 552 40
sleep 2  # the spring back to the right end
quick_click 650 552  # where the last entry now stands
sleep 0.3
quick_click 540 676  # buy
sleep 0.5
quick_click 204 732  # OK in the message box
sleep 0.5
stop_game

state=$(cat "$work/state.json")
value() { grep -oE "\"$1\": [-0-9.]+" <<<"$state" | grep -oE '[-0-9.]+$'; }
[[ $(value g_SelectedItem) == 10.0 ]] || fail "selected $(value g_SelectedItem), not protection (10): the drag or the click missed"
[[ $(value g_BoughtProtection) == 1.0 ]] || fail "protection stock $(value g_BoughtProtection), not 1"
[[ $(value g_TotalCoins) == 900.0 ]] || fail "balance $(value g_TotalCoins), not 900"
grep -q '"MessageBox"' <<<"$state" && fail "the message box is still open"
grep -q '^protection1=1$' "$work/TibboBonkleSave.ini" || fail "the save file does not hold the unit"
grep -q '^coins1=900$' "$work/TibboBonkleSave.ini" || fail "the save file does not hold the balance"
echo "ok: strip dragged to its end, protection selected and bought, saved"

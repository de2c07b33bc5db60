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
wait_scene_frames room_Shop 72
drag 720 552 40
wait_frames 18
drag 720 552 40
wait_frames 120  # the spring back to the right end
quick_click 650 552  # where the last entry now stands
wait_frames 18
quick_click 540 676  # buy
wait_frames 30
quick_click 204 732  # OK in the message box
wait_frames 30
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

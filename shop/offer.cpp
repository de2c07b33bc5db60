/*
 * Carries out the shop's transactions on the globals and shows or hides the buttons to match.
 * Selecting an item records it, hides the previous offer and shows what the player can afford; a
 * later confirmation reads the recorded selection, checks price and limits again, then takes the
 * coins. Purchases and upgrades save the game after both coins and goods have changed, so the save
 * holds the two together. A button's visibility is part of the logic, since hidden offer buttons
 * ignore clicks and answers.
 */
#include "shop/offer.h"

#include "menus/message_box.h"
#include "save/save.h"
#include "shell/boot.h"
#include "shell/game.h"
#include "shop/items.h"
#include "shop/slots.h"

namespace tb {
namespace {

// The kinds that never gain a level show no stars and no upgrade.
bool levelled(int kind) { return is_power_up(kind) && kItems[static_cast<size_t>(kind)].has_levels; }

bool unlocked(const Globals& g, int slot) {
  return g.g_BoughtSlot[static_cast<size_t>(slot)] >= kSlotEmpty;
}

// RecoverValues' buttons are the scene's entities.
class SceneButtons : public ShopButtons {
 public:
  explicit SceneButtons(eng::World& w) : w_(w) {}
  void show_buy() override { ShowType(w_, "Buy", true); }
  void show_use_slot(int slot) override {
    ShowType(w_, kUseSlotTypes[static_cast<size_t>(slot)], true);
  }
  void show_upgrade() override { ShowType(w_, "Tools", true); }

 private:
  // A reference, so this object must not outlive the call it is made for.
  eng::World& w_;
};

void show_use_slots(eng::World& w) {
  for (int s = 0; s < kItemSlots; ++s)
    if (unlocked(G(w), s)) ShowType(w, kUseSlotTypes[static_cast<size_t>(s)], true);
}

// Whether the shop still sells the kind: the limits that the buttons' rules
// keep, checked again where coins are taken so that no path past them
// (a stale button, a damaged value) buys beyond them.
bool still_sold(const Globals& g, int kind) {
  // Reads the stored amount, so a power-up at 9 units is refused even if its Buy button is still
  // shown.
  if (is_power_up(kind)) return RecoverAmount(*owned_state(g, kind)) < kShopMaxAmount;
  if (kind >= kItemSlot1 && kind <= kItemSlot3) return !unlocked(g, kind - kItemSlot1);
  if (kind == kItemBarExtraHealth) return g.g_BarExtraHealth < kMaxExtraHealth;
  return kind == kItemBarExtraSpeed;  // its price runs out at the top level
}

}  // namespace

// Applies to every entity of the type; TypeShown asks the first one and gives false if there is
// none.
void ShowType(eng::World& w, const char* type, bool shown) {
  w.each(type, [shown](eng::Entity& e) { e.visible = shown; });
}

bool TypeShown(eng::World& w, const char* type) {
  const eng::Entity* e = w.first(type);
  return e && e->visible;
}

void HideOffer(eng::World& w) {
  ShowType(w, "Buy", false);
  ShowType(w, "Tools", false);
  for (const char* t : kUseSlotTypes) ShowType(w, t, false);
  // Hiding the stars also stops their count, so g_HowManyStars keeps its last value.
  ShowType(w, "Stars", false);
}

std::optional<double> OfferPrice(const Globals& g) {
  const int k = item_kind(g.g_SelectedItem);
  if (k < 0) return std::nullopt;
  if (k == kItemBarExtraSpeed) return bat_speed_price(g);
  // The slots and the extra lives have one price whatever the stars say.
  if (!is_power_up(k)) return price_at(g, k, 0);
  // Uses the displayed star count as the column: 2 stars read column 2, and -1 counts as column 0.
  return price_at(g, k, g.g_HowManyStars);
}

bool SelectPowerUp(eng::World& w, int kind) {
  if (MessageBoxOpen(w) || !is_power_up(kind)) return false;
  Globals& g = G(w);
  g.g_SelectedItem = kind;
  // RecoverValues only shows buttons, so those of the previous selection must be hidden first.
  HideOffer(w);
  ShowType(w, "Stars", true);
  PlaySfx(w, "snd_MenuOk");
  SceneButtons buttons(w);
  RecoverValues(g, buttons, *owned_state(g, kind));
  // Must follow RecoverValues, which does not know about kinds without levels and may just have
  // shown Tools.
  if (!levelled(kind)) {
    ShowType(w, "Tools", false);
    ShowType(w, "Stars", false);
    // The hidden display no longer counts, so without this a count of 3 left by the previous item
    // would price this one from column 3.
    g.g_HowManyStars = 0;
  }
  return true;
}

void SelectLockedSlot(eng::World& w, int slot) {
  Globals& g = G(w);
  const int kind = kItemSlot1 + slot;
  g.g_SelectedItem = kind;
  bool lower_unlocked = true;
  // For slot index 2 this needs indexes 0 and 1 unlocked; index 0 has no condition.
  for (int s = 0; s < slot; ++s) lower_unlocked = lower_unlocked && unlocked(g, s);
  const std::optional<double> price = price_at(g, kind, 0);
  HideOffer(w);
  ShowType(w, "Buy", lower_unlocked && price && g.g_TotalCoins >= *price);
  PlaySfx(w, "snd_MenuOk");
}

void SelectBatUpgrade(eng::World& w, int kind) {
  Globals& g = G(w);
  PlaySfx(w, "snd_MenuOk");
  HideOffer(w);
  // Stays empty at the limit of either upgrade, which keeps Buy hidden while the selection still
  // changes.
  std::optional<double> price;
  if (kind == kItemBarExtraHealth && g.g_BarExtraHealth < kMaxExtraHealth)
    price = price_at(g, kind, 0);
  if (kind == kItemBarExtraSpeed) price = bat_speed_price(g);
  ShowType(w, "Buy", price && g.g_TotalCoins >= *price);
  g.g_SelectedItem = kind;
}

bool ConfirmBuy(eng::World& w) {
  Globals& g = G(w);
  const int kind = item_kind(g.g_SelectedItem);
  const std::optional<double> price = OfferPrice(g);
  // On refusal nothing has been charged yet; only the stale button is put away.
  if (!price || !still_sold(g, kind) || g.g_TotalCoins < *price) {
    ShowType(w, "Buy", false);
    return false;
  }
  g.g_TotalCoins -= *price;
  // The new amount or level, compared with the limits below; a slot leaves it at 0.
  double n = 0;
  if (is_power_up(kind)) {
    double& stock = *owned_state(g, kind);
    stock = InsertValues(stock, 0);
    n = RecoverAmount(stock);
  } else if (kind <= kItemSlot3) {
    // -1 marks the slot as unlocked and empty, ready to take a kind.
    g.g_BoughtSlot[static_cast<size_t>(kind - kItemSlot1)] = -1;
    ShowType(w, "Buy", false);
    OpenPadlock(w, kind - kItemSlot1);
  } else if (kind == kItemBarExtraHealth) {
    n = ++g.g_BarExtraHealth;
    if (n > kMaxExtraHealth - 1) ShowType(w, "Buy", false);
  } else {
    n = ++g.g_BarExtraSpeed;
    if (n > kBatSpeedLevels - 1) ShowType(w, "Buy", false);
  }
  PlaySfx(w, "snd_CoinLost");
  SaveGame(w);
  // The first unit bought makes the item usable, so the slot buttons may have to appear now.
  if (is_power_up(kind)) show_use_slots(w);
  // The next one costs what this one did, but for the faster bat, whose
  // next level has a price of its own (or none).
  const std::optional<double> next =
      kind == kItemBarExtraSpeed ? bat_speed_price(g) : price;
  // With 100 coins and a price of 60, one purchase leaves 40 and both buttons go.
  if (!next || g.g_TotalCoins < *next) {
    ShowType(w, "Buy", false);
    ShowType(w, "Tools", false);
  }
  if (n > kShopMaxAmount - 1) ShowType(w, "Buy", false);
  return true;
}

bool ConfirmUpgrade(eng::World& w) {
  Globals& g = G(w);
  const int kind = item_kind(g.g_SelectedItem);
  // Comes before owned_state is dereferenced, so only power-ups with levels get that far.
  if (!levelled(kind)) return false;
  double& stock = *owned_state(g, kind);
  const std::optional<double> price = OfferPrice(g);
  // The limit is tested on the stored level, while the price follows the star count.
  if (!price || RecoverStars(stock) >= kShopMaxLevel || g.g_TotalCoins < *price) return false;
  g.g_TotalCoins -= *price;
  stock = InsertValues(stock, 1);
  const double n = RecoverStars(stock);
  SaveGame(w);
  PlaySfx(w, "snd_CoinLost");
  if (g.g_TotalCoins < *price) {
    ShowType(w, "Buy", false);
    ShowType(w, "Tools", false);
  }
  if (n > kShopMaxLevel - 1) ShowType(w, "Tools", false);
  return true;
}

// A kind may sit in one slot at a time, but putting it again into the slot that holds it succeeds.
// A locked slot or a selection that is no power-up is refused silently; the other refusals play
// the error sound. No unit is taken from the stock.
bool PutIntoSlot(eng::World& w, int slot) {
  Globals& g = G(w);
  const int kind = item_kind(g.g_SelectedItem);
  if (!unlocked(g, slot) || !is_power_up(kind)) return false;
  bool elsewhere = false;
  for (int s = 0; s < kItemSlots; ++s)
    elsewhere = elsewhere || (s != slot && g.g_BoughtSlot[static_cast<size_t>(s)] == kind);
  // A slot holds a kind only while units of it remain.
  if (elsewhere || RecoverAmount(*owned_state(g, kind)) <= 0) {
    PlaySfx(w, "snd_MenuError");
    return false;
  }
  g.g_BoughtSlot[static_cast<size_t>(slot)] = kind;
  PlaySfx(w, "snd_MenuOk");
  return true;
}

// Call this for an unlocked slot only: writing -1 to a locked one would unlock it. The units stay
// in the stock, since the slot held just the kind's number.
void EmptySlot(eng::World& w, int slot) {
  PlaySfx(w, "snd_MenuBack");
  G(w).g_BoughtSlot[static_cast<size_t>(slot)] = -1;
}

}  // namespace tb

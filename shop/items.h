// The item economy: the prices the shop charges for the sixteen kinds, and
// the packed values in which a power-up's amount and upgrade level share one
// number (level * 256 + amount).
#pragma once

#include <optional>

#include "shell/catalogue.h"

namespace tb {

// The kinds themselves, their prices and their limits are the catalogue's.

// Packed values. Both fields are read from the whole part of v; a value that
// is negative, not finite or too large to be exact (only a tampered save
// holds one) owns nothing. A field never carries into the other: raising a field at 15 keeps
// it at 15, lowering one at 0 keeps it at 0. A field number other than 0
// (amount) or 1 (level) changes nothing; the value is rejoined from its two
// fields either way.
double RecoverAmount(double v);
double RecoverStars(double v);
double InsertValues(double v, double field);
double DecreaseValues(double v, double field);

// The amount owned of a power-up kind; 0 for any other kind.
double RecoverAmountItemSelected(Globals& g, double kind);

// Sets g_PriceList to the prices of kItems.
void FillPriceList(Globals& g);
// g_PriceList at a kind and column, the column's fraction dropped and a
// column below 0 counted as 0. A column past the table (a level read from a
// damaged value) has no price: there is nothing to buy there, and the table
// is never read outside its bounds. No price for no kind either.
std::optional<double> price_at(const Globals& g, double kind, double column);
// What the next purchase of a kind costs: a power-up's current level picks
// the column (a unit and the upgrade from that level cost the same), slots
// and extra lives have one price, the faster bat is charged by its current
// level and has nothing to sell from level 3 on.
std::optional<double> purchase_price(const Globals& g, double kind);
// The price of the faster bat's next level, none once all three are bought.
std::optional<double> bat_speed_price(const Globals& g);

// The shop's buttons that RecoverValues shows; the shop scene implements it.
struct ShopButtons {
  virtual ~ShopButtons() = default;
  virtual void show_buy() = 0;
  virtual void show_use_slot(int slot) = 0;
  virtual void show_upgrade() = 0;
};

// Shows the buttons the selected power-up g_SelectedItem allows, with v its
// packed value: buy while below 9 units and affordable, put into each
// unlocked slot while any unit is owned, upgrade while below level 5 and
// affordable. It only shows: the caller hides them all first. Nothing is
// shown unless a power-up is selected.
void RecoverValues(Globals& g, ShopButtons& buttons, double v);

}  // namespace tb

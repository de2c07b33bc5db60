/*
 * Packs and unpacks a power-up's amount and level, looks up prices, and decides which buttons a
 * selected power-up allows. Stored numbers pass through one check before their bits are read, and
 * table columns pass through another, so a damaged save gives zeros or no price instead of an
 * access out of bounds. Callers must treat an empty price as not for sale.
 */
#include "shop/items.h"

#include <cmath>
#include <cstdint>

#include "shell/catalogue.h"

namespace tb {
namespace {

// Each field holds 0 to 15. Level 2 with 3 units is 2 * 256 + 3 = 515; 515 & 15 gives 3 and 515 >>
// 8 gives 2.
constexpr int64_t kFieldMask = kPackedFieldMask;
constexpr int kLevelShift = kPackedLevelShift;

// The whole part of a packed value; 0 for what no real save holds.
int64_t whole(double v) {
  // The test must come before the cast, because converting NaN or an out-of-range double to an
  // integer is undefined.
  if (!std::isfinite(v) || v < 0 || v >= 0x1p52) return 0;
  return static_cast<int64_t>(v);
}

int64_t amount_of(double v) { return whole(v) & kFieldMask; }
int64_t level_of(double v) { return (whole(v) >> kLevelShift) & kFieldMask; }
double join(int64_t amount, int64_t level) {
  return static_cast<double>((level << kLevelShift) + amount);
}

// The table's column for a level or star count; none past the table.
std::optional<size_t> column_of(double column) {
  if (column < 0) return 0;
  if (!(column < kPriceColumns)) return std::nullopt;  // also NaN
  return static_cast<size_t>(column);
}

}  // namespace

double RecoverAmount(double v) { return static_cast<double>(amount_of(v)); }

double RecoverStars(double v) { return static_cast<double>(level_of(v)); }

// Raising the level of 515 gives 3 * 256 + 3 = 771, with the amount untouched.
double InsertValues(double v, double field) {
  int64_t amount = amount_of(v), level = level_of(v);
  if (field == 0 && amount < kFieldMask) ++amount;
  if (field == 1 && level < kFieldMask) ++level;
  return join(amount, level);
}

double DecreaseValues(double v, double field) {
  int64_t amount = amount_of(v), level = level_of(v);
  if (field == 0 && amount > 0) --amount;
  if (field == 1 && level > 0) --level;
  return join(amount, level);
}

double RecoverAmountItemSelected(Globals& g, double kind) {
  const int k = item_kind(kind);
  return is_power_up(k) ? RecoverAmount(*owned_state(g, k)) : 0;
}

void FillPriceList(Globals& g) {
  // Prices are read from this copy in the globals, so it must be filled before the first lookup.
  for (size_t k = 0; k < kItems.size(); ++k) g.g_PriceList[k] = kItems[k].prices;
}

std::optional<double> price_at(const Globals& g, double kind, double column) {
  const int k = item_kind(kind);
  const std::optional<size_t> c = column_of(column);
  if (k < 0 || !c) return std::nullopt;
  return g.g_PriceList[static_cast<size_t>(k)][*c];
}

std::optional<double> bat_speed_price(const Globals& g) {
  // Written as a negated comparison so that NaN also ends with no price.
  if (!(g.g_BarExtraSpeed < kBatSpeedLevels)) return std::nullopt;
  return price_at(g, kItemBarExtraSpeed, g.g_BarExtraSpeed);
}

std::optional<double> purchase_price(const Globals& g, double kind) {
  const int k = item_kind(kind);
  if (k < 0) return std::nullopt;
  // The level comes from the stored value itself, not from the star display.
  if (is_power_up(k)) return price_at(g, k, RecoverStars(*owned_state(g, k)));
  if (k == kItemBarExtraSpeed) return bat_speed_price(g);
  return price_at(g, k, 0);
}

void RecoverValues(Globals& g, ShopButtons& buttons, double v) {
  const int k = item_kind(g.g_SelectedItem);
  if (!is_power_up(k)) return;
  const int64_t amount = amount_of(v), level = level_of(v);
  // A level past the table (a damaged value) has no price: nothing to buy.
  const std::optional<double> price = price_at(g, k, static_cast<double>(level));
  const bool affordable = price && g.g_TotalCoins >= *price;
  if (amount < kShopMaxAmount && affordable) buttons.show_buy();
  // Use buttons do not depend on coins. With 9 units at level 2 and enough coins, the unlocked
  // slots and the upgrade are shown, but not buy.
  if (amount > 0) {
    for (int slot = 0; slot < kItemSlots; ++slot)
      if (g.g_BoughtSlot[static_cast<size_t>(slot)] >= kSlotEmpty) buttons.show_use_slot(slot);
  }
  if (level < kShopMaxLevel && affordable) buttons.show_upgrade();
}

}  // namespace tb

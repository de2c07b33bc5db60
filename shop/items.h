// The item economy: the sixteen kinds the shop sells, their prices, and the
// packed values in which a power-up's amount and upgrade level share one
// number (level * 256 + amount).
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tb {

struct Globals;

inline constexpr int kItemKinds = 16;
inline constexpr int kPowerUpKinds = 11;  // kinds 0 to 10 go into item slots
inline constexpr int kPriceColumns = 6;
// The shop stops selling units and upgrades here; the packed fields could
// hold up to 15.
inline constexpr int kShopMaxAmount = 9;
inline constexpr int kShopMaxLevel = 5;
// Extra lives in every game: the shop sells up to six.
inline constexpr int kMaxExtraHealth = 6;

// Named after the globals that hold what the player owns of each kind.
enum ItemKind : int {
  kItemMultiBall,
  kItemReduceSpeed,
  kItemBallCapture,
  kItemExtraLife,
  kItemBarFire,
  kItemBallDestroy,
  kItemCoinsAttract,
  kItemBarLong,
  kItemBallSave,
  kItemDoubleCoins,
  kItemProtection,
  kItemSlot1,
  kItemSlot2,
  kItemSlot3,
  kItemBarExtraHealth,
  kItemBarExtraSpeed,
};

struct ItemInfo {
  std::string_view name;         // the shop list's entry; empty for kinds 11 to 15
  std::string_view slot_sprite;  // its picture in an item slot; empty for kinds 11 to 15
  bool has_levels;               // upgraded from level 0 to 5 in the shop
  std::array<double, kPriceColumns> prices;
};

inline constexpr std::array<ItemInfo, kItemKinds> kItems{{
    {"MultiBall", "spr_GI_MultiBall", false, {200, 200, 200, 200, 200, 200}},
    {"Reduce Ball Speed", "spr_GI_SpeedReduce", false, {500, 500, 500, 500, 500, 500}},
    {"Ball Capture", "spr_GI_Capture", true, {100, 150, 250, 400, 650, 1000}},
    {"Life", "spr_GI_Energy", false, {5000, 5000, 5000, 5000, 5000, 5000}},
    {"Fire", "spr_GI_Fire", true, {250, 500, 750, 1000, 1500, 2000}},
    {"Heavy Ball", "spr_GI_Destroy", true, {300, 450, 600, 750, 1000, 1150}},
    {"Coin Attractor", "spr_GI_CoinAttract", true, {250, 500, 800, 1200, 1750, 2500}},
    {"Large Bat", "spr_GI_BarLong", true, {100, 200, 300, 400, 500, 600}},
    {"Ball Safe", "spr_GI_Safe", true, {200, 350, 500, 750, 1000, 1500}},
    {"2X Coins", "spr_GI_2X", true, {250, 500, 750, 1000, 1500, 2000}},
    {"Protection", "spr_GI_Protection", true, {100, 200, 300, 400, 500, 600}},
    {"", "", false, {750, 750, 750, 750, 750, 750}},
    {"", "", false, {2500, 2500, 2500, 2500, 2500, 2500}},
    {"", "", false, {5000, 5000, 5000, 5000, 5000, 5000}},
    {"", "", false, {5000, 5000, 5000, 5000, 5000, 5000}},
    {"", "", false, {250, 500, 750, 1500, 2000, 3000}},
}};

// A kind held in a global (a real) as an index: -1 unless it is a whole
// number from 0 to 15. Every routine here checks kinds through it, so a bad
// g_SelectedItem or slot state never indexes out of bounds.
int item_kind(double kind);
inline bool is_power_up(int kind) { return kind >= 0 && kind < kPowerUpKinds; }

// The global that holds what the player owns of a kind; null for no kind.
double* owned_state(Globals& g, int kind);
const double* owned_state(const Globals& g, int kind);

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
// The faster bat is sold up to this level; its price columns above are never
// charged.
inline constexpr int kBatSpeedLevels = 3;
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

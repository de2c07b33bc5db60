/*
 * Checks the shop's rules without running a scene: the units and level packed into one double, the
 * table of kinds, the price list, and the buttons that a selection allows. The pieces build on
 * each other. owned_state finds the global of a kind, the level packed in a power-up's global
 * picks the price column, and price and balance together decide what may be bought. Most tests run
 * a table of cases through one loop. The price tests start from a Globals whose price list is
 * filled, and they make their changes on copies of it.
 */
#include "shop/items.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "shell/globals.h"

namespace tb {
namespace {

// The amount sits in the lowest four bits and the stars in bits 8 to 11. So 15 * 256 + 15 reads as
// 15 and 15, while the added 16 (bit 4) and 4096 (bit 12) leave 259 at 3 and 1. NaN and infinity
// have no integer value, and converting them would be undefined in C++, so the expected 0 needs a
// check before any conversion.
TEST(PackedValue, FieldsAreReadFromTheirBits) {
  struct Case {
    double v, amount, stars;
  };
  const std::vector<Case> cases = {
      {259, 3, 1},            // level 1, amount 3
      {1289, 9, 5},           // the shop's ceiling: 5 * 256 + 9
      {0, 0, 0},              // a new player
      {15 * 256 + 15, 15, 15},
      {259 + 16 + 4096, 3, 1},  // stray bits outside both fields are not read
      {259.75, 3, 1},         // the whole part counts
      {-1, 0, 0},             // tampered values own nothing
      {NAN, 0, 0},
      {INFINITY, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(RecoverAmount(c.v), c.amount);
    EXPECT_EQ(RecoverStars(c.v), c.stars);
  }
}

// Field 0 is the amount, with a step of 1, and field 1 the level, with a step of 256: 259 at field
// 1 goes up to 515 and down to 3. Each field stops at 0 and at 15 by itself, because a carry or
// borrow would change the other one. A field number that matches neither still rebuilds the value,
// which is why 275 comes back as 259.
TEST(PackedValue, InsertAndDecreaseChangeOneFieldWithoutCarry) {
  struct Case {
    double v, field, inserted, decreased;
  };
  const std::vector<Case> cases = {
      {259, 0, 260, 258},
      {259, 1, 515, 3},
      {0, 0, 1, 0},                       // an amount at 0 stays at 0
      {0, 1, 256, 0},                     // a level at 0 stays at 0, no borrow
      {15, 0, 15, 14},                    // an amount at 15 stays, no carry into the level
      {15 * 256, 1, 15 * 256, 14 * 256},  // a level at 15 stays
      {256, 0, 257, 256},                 // lowering amount 0 does not borrow from the level
      {259, 2, 259, 259},                 // other field numbers change nothing
      {259, -1, 259, 259},
      {259 + 16, 2, 259, 259},            // the value is rejoined from its fields
      {5, 0.5, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "v=" << c.v << " field=" << c.field);
    // Both calls start from c.v, so the decreased value is one step below the case's own value,
    // not below the inserted one.
    EXPECT_EQ(InsertValues(c.v, c.field), c.inserted);
    EXPECT_EQ(DecreaseValues(c.v, c.field), c.decreased);
  }
}

TEST(ItemTable, PowerUpsHaveTheirNamesAndSlotPictures) {
  struct Case {
    int kind;
    std::string name, sprite;
    bool levels;
  };
  const std::vector<Case> cases = {
      {kItemMultiBall, "MultiBall", "spr_GI_MultiBall", false},
      {kItemReduceSpeed, "Reduce Ball Speed", "spr_GI_SpeedReduce", false},
      {kItemBallCapture, "Ball Capture", "spr_GI_Capture", true},
      {kItemExtraLife, "Life", "spr_GI_Energy", false},
      {kItemBarFire, "Fire", "spr_GI_Fire", true},
      {kItemBallDestroy, "Heavy Ball", "spr_GI_Destroy", true},
      {kItemCoinsAttract, "Coin Attractor", "spr_GI_CoinAttract", true},
      {kItemBarLong, "Large Bat", "spr_GI_BarLong", true},
      {kItemBallSave, "Ball Safe", "spr_GI_Safe", true},
      {kItemDoubleCoins, "2X Coins", "spr_GI_2X", true},
      {kItemProtection, "Protection", "spr_GI_Protection", true},
  };
  // Stops the test when the number of power-ups and the rows above differ, so a new power-up needs
  // a row here.
  ASSERT_EQ(cases.size(), static_cast<size_t>(kPowerUpKinds));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(kItems[c.kind].name, c.name);
    EXPECT_EQ(kItems[c.kind].slot_sprite, c.sprite);
    EXPECT_EQ(kItems[c.kind].has_levels, c.levels);
  }
  // The three slots and the two bat upgrades follow the power-ups in the same table. They carry no
  // name, no slot picture and no levels, so code that uses these fields has to check for a
  // power-up first.
  for (int k = kPowerUpKinds; k < kItemKinds; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(kItems[k].name.empty());
    EXPECT_TRUE(kItems[k].slot_sprite.empty());
    EXPECT_FALSE(kItems[k].has_levels);
  }
}

TEST(ItemTable, FillPriceListSetsEveryRow) {
  // Rows are the kinds in numeric order and columns the levels 0 to 5. Ball capture, row 2, costs
  // 100 at level 0 and 1000 at level 5. A row that repeats one number has the same price whatever
  // column is asked for.
  const double expected[kItemKinds][kPriceColumns] = {
      {200, 200, 200, 200, 200, 200},
      {500, 500, 500, 500, 500, 500},
      {100, 150, 250, 400, 650, 1000},
      {5000, 5000, 5000, 5000, 5000, 5000},
      {250, 500, 750, 1000, 1500, 2000},
      {300, 450, 600, 750, 1000, 1150},
      {250, 500, 800, 1200, 1750, 2500},
      {100, 200, 300, 400, 500, 600},
      {200, 350, 500, 750, 1000, 1500},
      {250, 500, 750, 1000, 1500, 2000},
      {100, 200, 300, 400, 500, 600},
      {750, 750, 750, 750, 750, 750},
      {2500, 2500, 2500, 2500, 2500, 2500},
      {5000, 5000, 5000, 5000, 5000, 5000},
      {5000, 5000, 5000, 5000, 5000, 5000},
      {250, 500, 750, 1500, 2000, 3000},
  };
  Globals g;
  // No row holds -7, so a cell that FillPriceList left out would show up, which a cell starting at
  // 0 or at an old price might not.
  for (auto& row : g.g_PriceList) row.fill(-7);
  FillPriceList(g);
  for (int k = 0; k < kItemKinds; ++k)
    for (int c = 0; c < kPriceColumns; ++c)
      EXPECT_EQ(g.g_PriceList[k][c], expected[k][c]) << "kind " << k << " column " << c;
}

TEST(ItemTable, EachKindOwnsItsGlobal) {
  struct Case {
    int kind;
    // A pointer to member names the field without an object; g.*c.member below applies it to the
    // Globals under test.
    double Globals::*member;
  };
  const std::vector<Case> cases = {
      {kItemMultiBall, &Globals::g_BoughtMultiball},
      {kItemReduceSpeed, &Globals::g_BoughtReduceSpeed},
      {kItemBallCapture, &Globals::g_BoughtBallCapture},
      {kItemExtraLife, &Globals::g_BoughtExtraLife},
      {kItemBarFire, &Globals::g_BoughtBarFire},
      {kItemBallDestroy, &Globals::g_BoughtBallDestroy},
      {kItemCoinsAttract, &Globals::g_BoughtCoinsAttract},
      {kItemBarLong, &Globals::g_BoughtBarLong},
      {kItemBallSave, &Globals::g_BoughtBallSave},
      {kItemDoubleCoins, &Globals::g_BoughtDoubleCoins},
      {kItemProtection, &Globals::g_BoughtProtection},
      {kItemBarExtraHealth, &Globals::g_BarExtraHealth},
      {kItemBarExtraSpeed, &Globals::g_BarExtraSpeed},
  };
  Globals g;
  // Addresses are compared, not values: two globals holding the same number would otherwise pass
  // for each other. Callers write through this pointer too, so it has to lead into the Globals
  // they passed.
  for (const Case& c : cases) EXPECT_EQ(owned_state(g, c.kind), &(g.*c.member)) << c.kind;
  // The slots have three consecutive kinds, and the distance from kItemSlot1 is the index into
  // g_BoughtSlot.
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_EQ(owned_state(g, kItemSlot1 + slot), &g.g_BoughtSlot[slot]);
  // Both neighbours of the valid range, -1 and 16, give null, so a caller must know its kind is
  // valid before it follows the pointer.
  EXPECT_EQ(owned_state(g, -1), nullptr);
  EXPECT_EQ(owned_state(g, kItemKinds), nullptr);
}

// Anything that is not exactly a kind becomes -1: 2.5 is refused rather than cut to 2. The range
// has to be tested before the conversion, since 1e300 does not fit an int and NaN has no integer
// value.
TEST(ItemKind, OnlyWholeNumbersFrom0To15AreKinds) {
  struct Case {
    double v;
    int kind;
  };
  const std::vector<Case> cases = {
      {0, 0}, {10, 10}, {15, 15}, {-1, -1}, {16, -1}, {2.5, -1}, {NAN, -1}, {1e300, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(item_kind(c.v), c.kind) << c.v;
}

TEST(RecoverAmountItemSelected, ReadsTheAmountOfPowerUpsOnly) {
  Globals g;
  // The packed value is 519; the level 2 must not leak into the result, which is 7.
  g.g_BoughtBarFire = 2 * 256 + 7;
  g.g_BoughtProtection = 4;
  g.g_BarExtraHealth = 3;  // kind 14 is not a power-up
  struct Case {
    double kind, amount;
  };
  const std::vector<Case> cases = {
      {kItemBarFire, 7}, {kItemProtection, 4}, {kItemMultiBall, 0},
      {kItemBarExtraHealth, 0}, {-1, 0}, {11, 0}, {99, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RecoverAmountItemSelected(g, c.kind), c.amount) << c.kind;
}

// GoogleTest builds a new fixture for each test, so each one starts from a freshly filled price
// list and no test sees the changes of another.
class PriceTest : public testing::Test {
 protected:
  PriceTest() { FillPriceList(g); }
  Globals g;
};

// Kind and column are treated differently: a column may carry a fraction (2.9 reads column 2) or
// be negative (column 0), but an invalid kind has no price.
TEST_F(PriceTest, PriceAtNeverReadsOutsideTheTable) {
  struct Case {
    double kind, column;
    // An empty optional means that nothing is for sale, which is not the same as a price of 0.
    std::optional<double> price;
  };
  const std::vector<Case> cases = {
      {kItemBallCapture, 3, 400},
      {kItemBallCapture, 5, 1000},
      {kItemBallCapture, -1, 100},          // no stars yet counts as column 0
      {kItemBarExtraSpeed, 2.9, 750},       // the fraction is dropped
      {kItemBallCapture, 6, std::nullopt},  // past the last column: nothing to buy
      {kItemBallCapture, 15, std::nullopt},
      {kItemBallCapture, NAN, std::nullopt},
      {kItemBallCapture, INFINITY, std::nullopt},
      {-1, 0, std::nullopt},
      {16, 0, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(price_at(g, c.kind, c.column), c.price) << c.kind << " " << c.column;
}

// For a power-up the column is the level in its own global: ball capture at level 0 costs 100 even
// though g_BarExtraSpeed is 3. The faster bat uses its own level as the column, and it stops at
// level 3 although its row goes on with 1500.
TEST_F(PriceTest, PurchaseIsChargedFromTheKindsColumn) {
  struct Case {
    const char* what;
    int kind;
    double owned;      // the kind's own global
    double bar_speed;  // g_BarExtraSpeed, for the kinds that do not own it
    std::optional<double> price;
  };
  const std::vector<Case> cases = {
      {"ball capture at level 3: unit and upgrade alike", kItemBallCapture, 3 * 256 + 2, 0, 400},
      {"ball capture at level 0", kItemBallCapture, 5, 3, 100},
      {"heavy ball at level 5", kItemBallDestroy, 5 * 256, 0, 1150},
      {"fire at a tampered level 9 has nothing to buy", kItemBarFire, 9 * 256, 0, std::nullopt},
      {"multiball has a flat row", kItemMultiBall, 4, 0, 200},
      {"slot 1", kItemSlot1, -2, 2, 750},
      {"slot 2", kItemSlot2, -2, 0, 2500},
      {"slot 3", kItemSlot3, -2, 0, 5000},
      {"extra life in every game", kItemBarExtraHealth, 4, 2, 5000},
      {"faster bat level 0", kItemBarExtraSpeed, 0, 0, 250},
      {"faster bat level 1", kItemBarExtraSpeed, 1, 1, 500},
      {"faster bat level 2", kItemBarExtraSpeed, 2, 2, 750},
      {"faster bat level 3: all sold", kItemBarExtraSpeed, 3, 3, std::nullopt},
      {"faster bat at a tampered level 7", kItemBarExtraSpeed, 7, 7, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case works on a copy, so the globals it sets do not reach the next case.
    Globals s = g;
    // For the faster bat this line and the next write the same global, so its cases carry the same
    // number in both fields.
    s.g_BarExtraSpeed = c.bar_speed;
    *owned_state(s, c.kind) = c.owned;
    EXPECT_EQ(purchase_price(s, c.kind), c.price);
  }
  EXPECT_EQ(purchase_price(g, -1), std::nullopt);
  EXPECT_EQ(purchase_price(g, 16), std::nullopt);
}

// Records what RecoverValues shows.
struct RecordingButtons : ShopButtons {
  void show_buy() override { ++buy; }
  // The slots are kept in the order of the calls, so the comparison also catches a slot shown
  // twice or out of order.
  void show_use_slot(int slot) override { slots.push_back(slot); }
  void show_upgrade() override { ++upgrade; }
  int buy = 0, upgrade = 0;
  std::vector<int> slots;
};

// Buy needs fewer than 9 units and upgrade a level below 5, and both need a balance that covers
// the price. The slot buttons ignore the balance: they need at least one unit and a slot that is
// not locked.
TEST_F(PriceTest, RecoverValuesShowsWhatTheSelectionAllows) {
  struct Case {
    const char* what;
    // v is passed straight to RecoverValues and not stored in the kind's global, so the price has
    // to follow the level in v: 3 * 256 + 2 costs 400, which 400 coins cover and 399 do not.
    double selected, v, coins;
    // A slot holds -2 while locked, -1 when unlocked and empty, and otherwise the kind put into
    // it. A filled slot still gets its button, as the case with 7 shows.
    std::array<double, 3> slot_states;
    int buy;
    std::vector<int> slots;
    int upgrade;
  };
  const std::vector<Case> cases = {
      {"9 units at level 5: neither buy nor upgrade, unlocked slots show", kItemBallCapture,
       1289, 100000, {-1, 4, -2}, 0, {0, 1}, 0},
      {"no slot unlocked: no slot button", kItemBallCapture, 5, 100000, {-2, -2, -2}, 1, {}, 1},
      {"a balance equal to the price", kItemBallCapture, 3 * 256 + 2, 400, {-2, -2, -2}, 1, {}, 1},
      {"a balance one short of the price", kItemBallCapture, 3 * 256 + 2, 399, {-1, -1, -1}, 0,
       {0, 1, 2}, 0},
      {"nothing owned: no slot button", kItemBarFire, 0, 250, {-1, -1, -1}, 1, {}, 1},
      {"8 units at level 4", kItemBarLong, 4 * 256 + 8, 500, {-2, -2, 7}, 1, {2}, 1},
      {"9 units at level 4", kItemBarLong, 4 * 256 + 9, 500, {-2, -2, -2}, 0, {}, 1},
      {"8 units at level 5", kItemBarLong, 5 * 256 + 8, 600, {-2, -2, -2}, 1, {}, 0},
      {"the price follows the level", kItemBarLong, 5 * 256 + 8, 599, {-2, -2, -2}, 0, {}, 0},
      // The shop hides the upgrade of kinds without levels afterwards.
      {"multiball at level 0", kItemMultiBall, 1, 200, {-2, -2, -2}, 1, {}, 1},
      {"nothing selected", -1, 1, 100000, {-1, -1, -1}, 0, {}, 0},
      {"a slot selected", kItemSlot1, 1, 100000, {-1, -1, -1}, 0, {}, 0},
      {"a kind that is not a whole number", 2.5, 1, 100000, {-1, -1, -1}, 0, {}, 0},
      {"a tampered level 9: no price, so neither buy nor upgrade", kItemBarFire, 9 * 256 + 2,
       100000, {-1, -2, -2}, 0, {0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Globals s = g;
    s.g_SelectedItem = c.selected;
    s.g_TotalCoins = c.coins;
    s.g_BoughtSlot = c.slot_states;
    RecordingButtons b;
    RecoverValues(s, b, c.v);
    EXPECT_EQ(b.buy, c.buy);
    EXPECT_EQ(b.slots, c.slots);
    EXPECT_EQ(b.upgrade, c.upgrade);
  }
}

}  // namespace
}  // namespace tb

// What one frame in the shop may have bought, and that it was paid at the
// price the table gives: shared by the shop's soak and the soak of every
// scene.
#pragma once

#include <array>
#include <string>

#include "shell/globals.h"
#include "shop/items.h"

namespace test {

// A snapshot of what the shop sells and of the balance, with the packed values split into units
// and levels. One is taken before a frame and one after it, and check_frame compares the two.
struct Owned {
  std::array<double, tb::kPowerUpKinds> amount{}, level{};
  std::array<double, 3> slots{};
  double health = 0, speed = 0, coins = 0;
};

// Everything is copied, so the snapshot keeps its numbers while the next frame changes the
// globals.
inline Owned owned(const tb::Globals& g) {
  Owned o;
  for (int k = 0; k < tb::kPowerUpKinds; ++k) {
    o.amount[static_cast<size_t>(k)] = tb::RecoverAmount(*tb::owned_state(g, k));
    o.level[static_cast<size_t>(k)] = tb::RecoverStars(*tb::owned_state(g, k));
  }
  o.slots = g.g_BoughtSlot;
  o.health = g.g_BarExtraHealth;
  o.speed = g.g_BarExtraSpeed;
  o.coins = g.g_TotalCoins;
  return o;
}

// What a frame may have bought, paid at the price the table gives.
inline std::string check_frame(const Owned& before, const Owned& after, const tb::Globals& g) {
  // Spending makes this positive. Coins added during the frame would make it negative and fail the
  // comparison with due, so winnings must be added before the first snapshot.
  double paid = before.coins - after.coins;
  double due = 0;
  int changes = 0;
  for (int k = 0; k < tb::kPowerUpKinds; ++k) {
    const auto i = static_cast<size_t>(k);
    const double da = after.amount[i] - before.amount[i], dl = after.level[i] - before.level[i];
    // In one frame a unit count or level may stay or rise by one, never fall.
    if (da < 0 || da > 1 || dl < 0 || dl > 1) return "kind " + std::to_string(k) + " jumped";
    if (da + dl > 0) {
      ++changes;
      // A unit and an upgrade cost the same, and the price is that of the level held before the
      // frame: from level 3 to 4, ball capture costs 400.
      due += *tb::price_at(g, k, before.level[i]);
    }
    if (after.amount[i] > tb::kShopMaxAmount) return "more than 9 units";
    if (after.level[i] > tb::kShopMaxLevel) return "a level above 5";
    if (dl > 0 && !tb::kItems[i].has_levels) return "a level for a kind without levels";
  }
  for (size_t s = 0; s < 3; ++s) {
    // Going from -2 to anything else is the purchase of the slot; later changes between empty and
    // filled are free.
    if (before.slots[s] == -2 && after.slots[s] != -2) {
      ++changes;
      due += *tb::price_at(g, static_cast<double>(tb::kItemSlot1 + static_cast<int>(s)), 0);
      for (size_t lower = 0; lower < s; ++lower)
        if (after.slots[lower] == -2) return "a slot unlocked before a lower one";
    }
    if (after.slots[s] != -2 && before.slots[s] != -2 && after.slots[s] < -1) return "a slot locked again";
    const int kind = tb::item_kind(after.slots[s]);
    if (after.slots[s] >= 0 && (!tb::is_power_up(kind) || after.amount[static_cast<size_t>(kind)] <= 0))
      return "a slot holds a kind with no units";
    for (size_t t = s + 1; t < 3; ++t)
      if (after.slots[s] >= 0 && after.slots[s] == after.slots[t]) return "a kind in two slots";
  }
  if (after.health != before.health) {
    ++changes;
    // The extra lives have one flat price, 5000, in every column of the table.
    due += 5000;
    if (after.health != before.health + 1 || after.health > tb::kMaxExtraHealth) return "extra lives";
  }
  if (after.speed != before.speed) {
    ++changes;
    due += *tb::price_at(g, tb::kItemBarExtraSpeed, before.speed);
    if (after.speed != before.speed + 1 || after.speed > tb::kBatSpeedLevels) return "bat speed";
  }
  if (changes > 1) return "two purchases in one frame";
  if (paid != due) return "paid " + std::to_string(paid) + " for " + std::to_string(due);
  if (after.coins < 0) return "a balance below 0";
  return "";
}

}  // namespace test

// A long run of random drags, taps, releases, slot touches and message-box
// answers in the shop, checking after every frame that the economy holds:
// nothing bought without its price, no balance below 0, no stock past the
// shop's limits, no kind in two slots, at most one message box. At the end
// the save file must load silently with the values the run ended with.
#include <algorithm>
#include <cstdlib>

#include "engine/base/random.h"
#include "save/save.h"
#include "shop/items.h"
#include "tests/shop/shop_fixture.h"

namespace {

int soak_frames() {
  const char* env = std::getenv("TB_SHOP_SOAK_FRAMES");
  return env ? std::atoi(env) : 50000;
}

struct Owned {
  std::array<double, tb::kPowerUpKinds> amount{}, level{};
  std::array<double, 3> slots{};
  double health = 0, speed = 0, coins = 0;
};

Owned owned(const tb::Globals& g) {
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
std::string check_frame(const Owned& before, const Owned& after, const tb::Globals& g) {
  double paid = before.coins - after.coins;
  double due = 0;
  int changes = 0;
  for (int k = 0; k < tb::kPowerUpKinds; ++k) {
    const auto i = static_cast<size_t>(k);
    const double da = after.amount[i] - before.amount[i], dl = after.level[i] - before.level[i];
    if (da < 0 || da > 1 || dl < 0 || dl > 1) return "kind " + std::to_string(k) + " jumped";
    if (da + dl > 0) {
      ++changes;
      due += *tb::price_at(g, k, before.level[i]);
    }
    if (after.amount[i] > tb::kShopMaxAmount) return "more than 9 units";
    if (after.level[i] > tb::kShopMaxLevel) return "a level above 5";
    if (dl > 0 && !tb::kItems[i].has_levels) return "a level for a kind without levels";
  }
  for (size_t s = 0; s < 3; ++s) {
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

TEST(ShopSoak, RandomPlayKeepsTheEconomySound) {
  test::Shop s;
  eng::Random noise(2024);
  const char* controls[] = {"Buy",      "Tools",    "UseSlot0",     "UseSlot1", "UseSlot2",
                            "Slot0",    "Slot1",    "Slot2",        "AddLives", "AddSpeed",
                            "ShopTuto", "Buy",      "itemListMenu", "Tools",    "itemListMenu"};
  const char* answers[] = {"MessageBoxOk", "MessageBoxOk", "MessageBoxCancel", "MessageBoxLT",
                           "MessageBoxRT", "Buy"};
  std::vector<eng::RawEvent> ev;
  bool down = false;
  double px = 0, py = 0;
  int purchases = 0, boxes = 0, reopened = 0;
  const int frames = soak_frames();
  for (int f = 0; f < frames; ++f) {
    using K = eng::RawEvent::Kind;
    ev.clear();
    const double roll = noise.irandom(99);
    if (down) {
      // A finger on the screen moves, and is lifted sooner or later.
      px += noise.random_range(-40, 40);
      py += noise.random_range(-6, 6);
      ev.push_back({noise.irandom(6) == 0 ? K::PointerUp : K::PointerMove, eng::Key::Left, 0, px, py});
      down = ev.back().kind != K::PointerUp;
    } else if (roll < 6) {
      // A press on the strip or anywhere, to be dragged or lifted at once.
      px = noise.random(768);
      py = roll < 4 ? noise.random_range(488, 616) : noise.random(1024);
      ev.push_back({K::PointerDown, eng::Key::Left, 0, px, py});
      down = true;
    } else if (roll < 36) {
      // A tap on one of the controls, or on the box's buttons while it is open.
      const bool box = s.w().exists("MessageBox");
      const char* type = box ? answers[static_cast<size_t>(noise.irandom(5))]
                             : controls[static_cast<size_t>(noise.irandom(14))];
      if (eng::Entity* e = s.w().first(type)) {
        px = e->x + noise.random_range(-4, 4), py = e->y + noise.random_range(-4, 4);
        if (e == &s.strip()) px = noise.random_range(e->x, e->x + 704), py = s.entry_y();
        ev.push_back({K::PointerDown, eng::Key::Left, 0, px, py});
        ev.push_back({K::PointerUp, eng::Key::Left, 0, px + noise.random_range(-9, 9), py});
      }
    } else if (roll < 38) {
      const double wheel = noise.irandom(1) ? 1 : -1;
      ev.push_back({K::Wheel, eng::Key::Left, 0, 0, wheel});
    } else if (roll < 40) {
      const eng::Key k = noise.irandom(1) ? eng::Key::Left : eng::Key::Right;
      ev.push_back({K::KeyDown, k});
      ev.push_back({K::KeyUp, k});
    } else if (roll == 99 && noise.irandom(20) == 0) {
      // Out of the shop now and then, by either way.
      if (eng::Entity* e = s.w().first(noise.irandom(1) ? "Back" : "Next"))
        ev.push_back({K::PointerDown, eng::Key::Left, 0, e->x, e->y});
      down = true;
      px = ev.empty() ? px : ev.back().x, py = ev.empty() ? py : ev.back().y;
    }
    // Now and then a game's winnings, saved as the end of a game saves them,
    // so that buying goes on.
    if (f % 400 == 0) {
      s.g().g_TotalCoins += noise.irandom(3000);
      tb::SaveCoins(s.w());
    }

    const Owned before = owned(s.g());
    s.step(ev);
    const Owned after = owned(s.g());
    const std::string wrong = check_frame(before, after, s.g());
    ASSERT_EQ(wrong, "") << "frame " << f;
    ASSERT_LE(s.w().count("MessageBox"), 1) << "frame " << f;
    boxes += s.w().exists("MessageBox");
    purchases += after.coins < before.coins;
    if (s.w().scene() != tb::room_Shop) {
      // Left the shop: back in, as the main menu's play button would.
      s.reopen();
      down = false;
      ++reopened;
    }
  }
  EXPECT_GT(purchases, frames / 500) << "the run bought things";
  // And it bought up to the shop's limits, where the rules stop a purchase.
  const Owned last = owned(s.g());
  EXPECT_EQ(*std::max_element(last.amount.begin(), last.amount.end()), tb::kShopMaxAmount);
  EXPECT_EQ(*std::max_element(last.level.begin(), last.level.end()), tb::kShopMaxLevel);
  EXPECT_GT(boxes, 0);
  RecordProperty("purchases", purchases);
  RecordProperty("scenes_left", reopened);

  // The file loads without a message and holds what the run ended with. A
  // slot's content reaches the file only with the next purchase, so only
  // whether each slot is unlocked is compared.
  test::Harness::Config c = test::shop_config();
  c.save_text = s.save_file();
  test::Harness next(c);
  EXPECT_TRUE(next.dialogs().shown().empty());
  const Owned end = owned(s.g()), loaded = owned(next.g());
  EXPECT_EQ(loaded.amount, end.amount);
  EXPECT_EQ(loaded.level, end.level);
  EXPECT_EQ(loaded.health, end.health);
  EXPECT_EQ(loaded.speed, end.speed);
  EXPECT_EQ(loaded.coins, end.coins);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(loaded.slots[i] == -2, end.slots[i] == -2) << i;
}

}  // namespace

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
#include "tests/shop/purchase_check.h"
#include "tests/shop/shop_fixture.h"

namespace {

using test::Owned;
using test::owned;
using test::check_frame;

int soak_frames() {
  const char* env = std::getenv("TB_SHOP_SOAK_FRAMES");
  return env ? std::atoi(env) : 50000;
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

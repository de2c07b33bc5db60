// The shop's strip: dragging, its ends, taps, and the wheel and keys.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "shell/globals.h"
#include "shop/displays.h"
#include "shop/items.h"
#include "tests/shop/shop_fixture.h"

namespace {

using tb::ItemListMenu;

// The range runs from kRightEnd, a negative offset, up to 0. Resting exactly on 0 already counts
// as being at the end, so even a pull inward is damped in its first frame. From -1 on the strip is
// inside its range and takes the finger's full 20 and 60 px.
TEST(Strip, AtTheLeftEndTheFirstFrameOfADragIsDividedBy20ThenItFollowsTheFinger) {
  test::Shop s;
  s.down(400, 550);
  EXPECT_EQ(s.strip().offset, 0);
  s.move(380, 550);
  EXPECT_DOUBLE_EQ(s.strip().offset, -1);  // -20 / 20
  s.move(360, 550);
  EXPECT_DOUBLE_EQ(s.strip().offset, -21);
  s.move(300, 550);
  EXPECT_DOUBLE_EQ(s.strip().offset, -81);
}

// Offsets above 0 lie past the left end and those below kRightEnd past the right one, so each case
// drags outward from its own end.
TEST(Strip, PulledPastAnEndItIsResistedAndSpringsBack) {
  struct Case {
    const char* what;
    double start, finger_step, end;
  };
  const Case cases[] = {
      {"past the left end", 0, 40, 0},
      {"past the right end", ItemListMenu::kRightEnd, -40, ItemListMenu::kRightEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Shop s;
    s.strip().offset = c.start;
    double x = 380;
    s.down(x, 550);
    double pulled = 0;
    for (int i = 0; i < 8; ++i) {
      // Measured as a distance from the end, so both directions share the same checks.
      const double before = std::fabs(s.strip().offset - c.end);
      x += c.finger_step;
      s.move(x, 550);
      const double after = std::fabs(s.strip().offset - c.end);
      // Each frame moves less than the finger, and less the further it is pulled.
      EXPECT_LT(after - before, std::fabs(c.finger_step) / 20 + 1e-9);
      // The first frame has no earlier pull to compare with.
      if (i > 0) {
        EXPECT_LT(after - before, pulled);
      }
      pulled = after - before;
    }
    s.up(x, 550);
    double gap = std::fabs(s.strip().offset - c.end);
    // Eight pulls of under 2 px each leave a gap below 16 px. The 0.05 slack alone would let the
    // gap stall near 0.5, so the check after the loop is what proves that it closes.
    for (int i = 0; i < 90; ++i) {
      s.step();
      const double now = std::fabs(s.strip().offset - c.end);
      EXPECT_LE(now, gap * 0.9 + 0.05) << "frame " << i;  // shrinks to 0.9 a frame
      gap = now;
    }
    EXPECT_LT(gap, 0.01);
    // It came back from its own side: it never springs past the end.
    if (c.finger_step > 0) {
      EXPECT_GE(s.strip().offset, c.end);
    } else {
      EXPECT_LE(s.strip().offset, c.end);
    }
  }
}

// Two moves of 30 px leave the strip at 30 px a frame. With the 0.75 of the test's name, the next
// falls are 22.5 px and then 16.875 px.
TEST(Strip, AfterAFlingTheVelocityDecaysBy075AFrame) {
  test::Shop s;
  s.strip().offset = -600;
  s.down(500, 550);
  s.move(470, 550);
  s.move(440, 550);
  double last = s.strip().offset;
  double speed = 30;
  // The release frame itself is the first without the finger.
  s.up(440, 550);
  for (int i = 0; i < 6; ++i) {
    // The call to up already ran frame 0, so stepping here as well would skip one decay.
    if (i > 0) s.step();
    speed *= ItemListMenu::kFriction;
    EXPECT_NEAR(last - s.strip().offset, speed, 1e-9) << "frame " << i;
    last = s.strip().offset;
  }
}

TEST(Strip, APressAndReleaseLessThan8PixelsApartSelect) {
  struct Case {
    double apart;
    double selected;
  };
  // The limit is exclusive and holds in both directions: 7.9 still selects, while 8 and -8 do not.
  // A selected value of -1 means that nothing is selected.
  const Case cases[] = {{0, 1}, {7, 1}, {-7, 1}, {7.9, 1}, {8, -1}, {-8, -1}, {30, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apart);
    test::Shop s;
    const double x = s.entry_x(1);
    s.down(x, s.entry_y());
    s.up(x + c.apart, s.entry_y());
    s.step();
    EXPECT_EQ(s.g().g_SelectedItem, c.selected);
    // One sound for a selection and none for a refused tap, so a selection made twice would fail
    // too.
    EXPECT_EQ(s.sounds("snd_MenuOk"), c.selected >= 0 ? 1 : 0);
  }
}

TEST(Strip, OnlyThePartOfAnEntryInsideTheStripTakesTaps) {
  struct Case {
    double x, selected;
  };
  // With the strip scrolled 50 px, entry 4 runs from x = 690 past the
  // strip's right edge at 736 to 865.
  const Case cases[] = {{700, 4}, {735, 4}, {737, -1}, {800, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    test::Shop s;
    s.strip().offset = -50;
    s.press(c.x, s.entry_y());
    EXPECT_EQ(s.g().g_SelectedItem, c.selected);
  }
}

TEST(Strip, ADragThatEndsOverAnEntrySelectsNothing) {
  test::Shop s;
  s.strip().offset = -300;
  s.down(600, 550);
  // Twenty moves carry the finger to 400, where it is released without moving further. The last
  // frame's movement is therefore 0, and only the 200 px from the press can rule out a tap.
  for (double x = 590; x >= 400; x -= 10) s.move(x, 550);
  s.up(400, 550);
  // The extra frames would expose a selection that came late.
  s.steps(3);
  EXPECT_EQ(s.g().g_SelectedItem, -1);
}

TEST(Strip, TapsWhileAMessageBoxIsOpenChangeNothing) {
  test::Shop s;
  s.tap("ShopTuto");
  // Without an open box the checks below would say nothing about blocking, so the test stops here.
  ASSERT_TRUE(s.w().exists("MessageBox"));
  // Counted after the box opens, so that a sound from the tap on ShopTuto does not matter.
  const int ok_sounds = s.sounds("snd_MenuOk");
  s.tap_entry(2);
  s.key_down(eng::Key::Right);
  EXPECT_EQ(s.g().g_SelectedItem, -1);
  EXPECT_FALSE(s.shown("Buy"));
  EXPECT_EQ(s.sounds("snd_MenuOk"), ok_sounds);
}

TEST(Strip, TheSelectedKindsDescriptionPriceAndStars) {
  struct Case {
    const char* what;
    int kind;
    // For kinds with levels this is the level times 256 plus a smaller number: 3 * 256 + 2 = 770
    // must give 3 stars.
    double packed, coins;
    const char* title;
    // Empty when no price is to be shown.
    std::optional<double> price;
    double stars;  // g_HowManyStars
    bool stars_shown, buy, upgrade;
  };
  const Case cases[] = {
      {"ball capture at level 3", tb::kItemBallCapture, 3 * 256 + 2, 1000, "BALL CAPTURE##", 400, 3,
       true, true, true},
      {"multiball: no stars, no upgrade, column 0", tb::kItemMultiBall, 4, 1000, "MULTIBALL##", 200,
       0, false, true, false},
      {"an extra life beyond the balance", tb::kItemExtraLife, 0, 1000, "EXTRA LIFE##WOW", 5000, 0,
       false, false, false},
      {"protection at its ceiling", tb::kItemProtection, 5 * 256 + 9, 100000, "BARRIER##", 600, 5,
       true, false, false},
      {"a tampered level 9: nothing to buy", tb::kItemBarFire, 9 * 256 + 1, 100000,
       "FIRE CANNONS##", std::nullopt, 9, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Shop s;
    *tb::owned_state(s.g(), c.kind) = c.packed;
    s.g().g_TotalCoins = c.coins;
    s.tap_entry(c.kind);
    // The texts, price and buttons below all depend on the selection, so a missed tap ends the
    // test here.
    ASSERT_EQ(s.g().g_SelectedItem, c.kind);
    // Searching backwards from position 0 can match only at the start, so just the title and what
    // directly follows it are compared.
    EXPECT_EQ(std::string(tb::DescriptionText(s.g())).rfind(c.title, 0), 0u)
        << tb::DescriptionText(s.g());
    EXPECT_EQ(tb::PriceShown(s.g()), c.price);
    EXPECT_EQ(s.g().g_HowManyStars, c.stars);
    EXPECT_EQ(s.shown("Stars"), c.stars_shown);
    // Either reason hides the button: 5000 is more than the 1000 coins held, while at the ceiling
    // 100000 coins do not help against a price of 600.
    EXPECT_EQ(s.shown("Buy"), c.buy);
    EXPECT_EQ(s.shown("Tools"), c.upgrade);
  }
}

TEST(Strip, AWheelNotchGlidesOneEntryAndStopsAtTheEnds) {
  struct Case {
    double start, notches, end;
  };
  // Negative notches lower the offset, towards the right end. Three notches in one event must add
  // up to three entries, and 50 px short of the right end one notch covers only those 50.
  const Case cases[] = {
      {0, -1, -ItemListMenu::kPitch},
      {0, -3, -3 * ItemListMenu::kPitch},
      {0, 2, 0},                                           // already at the left end
      {ItemListMenu::kRightEnd + 50, -1, ItemListMenu::kRightEnd},
      {-2 * ItemListMenu::kPitch, 1, -ItemListMenu::kPitch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.notches);
    test::Shop s;
    s.strip().offset = c.start;
    // The event's y field carries the notches.
    s.step({{eng::RawEvent::Kind::Wheel, eng::Key::Left, 0, 0, c.notches}});
    // Leaves the glide time to finish, since the offset must then land on the target itself and
    // not merely near it.
    s.steps(40);
    EXPECT_DOUBLE_EQ(s.strip().offset, c.end);
    EXPECT_EQ(s.g().g_SelectedItem, -1);  // the wheel only scrolls
  }
}

TEST(Strip, ArrowKeysMoveTheSelectionOneEntryAndBringItIntoView) {
  test::Shop s;
  // Press and release take a frame each, so every call counts as a new press of the key.
  auto press = [&](eng::Key k) {
    s.key_down(k);
    s.key_up(k);
  };
  press(eng::Key::Right);  // nothing selected: the first entry in view
  EXPECT_EQ(s.g().g_SelectedItem, 0);
  EXPECT_EQ(s.sounds("snd_MenuOk"), 1);  // a selection like a tap's
  // These presses come without waiting for the strip to settle, so the selection must not depend
  // on the glide being over.
  for (int i = 0; i < 4; ++i) press(eng::Key::Right);
  EXPECT_EQ(s.g().g_SelectedItem, 4);
  s.steps(40);
  // Entry 4 now ends at the strip's right edge.
  EXPECT_DOUBLE_EQ(s.strip().offset, ItemListMenu::kVisibleWidth - ItemListMenu::kEntryWidth -
                                          4 * ItemListMenu::kPitch);
  press(eng::Key::Left);
  s.steps(40);
  EXPECT_EQ(s.g().g_SelectedItem, 3);
  EXPECT_DOUBLE_EQ(s.strip().offset, -179);  // entry 3 was in view already
  // Twenty presses are far more than the seven from entry 3 to entry 10, so wrapping round or
  // running on would show.
  for (int i = 0; i < 20; ++i) press(eng::Key::Right);
  EXPECT_EQ(s.g().g_SelectedItem, 10);  // the last entry, no further
  s.steps(40);
  EXPECT_DOUBLE_EQ(s.strip().offset, ItemListMenu::kRightEnd);
}

TEST(Strip, APadsShouldersStepThroughTheStripAsTheArrowsDo) {
  test::Shop s;
  // As with the keys, down and up go in separate frames so that the second press of the same
  // button is seen as new.
  auto shoulder = [&](eng::PadButton b) {
    eng::RawEvent down{eng::RawEvent::Kind::PadDown, eng::Key::Left, 0};
    down.button = b;
    eng::RawEvent up = down;
    up.kind = eng::RawEvent::Kind::PadUp;
    s.step({down});
    s.step({up});
  };
  shoulder(eng::PadButton::RightShoulder);  // nothing selected: the first entry in view
  shoulder(eng::PadButton::RightShoulder);
  EXPECT_EQ(s.g().g_SelectedItem, 1);
  shoulder(eng::PadButton::LeftShoulder);
  EXPECT_EQ(s.g().g_SelectedItem, 0);
}

TEST(Description, TextsByKindSlotsAndLanguage) {
  struct Case {
    double language, selected;
    // In these cases -2 stands for a locked slot, while -1 or an item's number counts as unlocked.
    // The third line about earlier slots appears only while the slot before the selected one is
    // locked: {3, -1, -2} leaves it out for slot 3, and {-1, -2, -1} brings it in.
    std::array<double, 3> slots;
    const char* text;
  };
  const Case cases[] = {
      {0, 12, {-1, -2, -2}, "SLOT 2##Unlock the slot 2."},
      {0, 12, {-2, -2, -2}, "SLOT 2#Unlock the slot 2.#Slot 1 must be already unlocked."},
      {1, 12, {-2, -2, -2}, "SLOT 2#Sblocca lo slot 2.#Lo Slot 1 deve essere già sbloccato."},
      {2, 13, {-1, -2, -2},
       "SLOT 3##Desbloquea el slot 3.#El slot 2 debe haber sido desbloqueado previamente."},
      {1, 13, {3, -1, -2}, "SLOT 3##Sblocca lo slot 3."},
      {0, 13, {-1, -2, -1}, "SLOT 3#Unlock the slot 3.#Slot 1 and 2 must be already unlocked."},
      {2, 4, {-2, -2, -2}, "CAÑONES DE FUEGO##¡Transforma a tu Héroe en un HÉROE de fuego!"},
      {1, 15, {-2, -2, -2}, "INCREMENTA VELOCITA'##Incrementa la tua velocita' di movimento."},
      {7, 9, {-2, -2, -2}, "2X COINS##Double your coins when are captured!"},  // English fallback
  };
  for (const Case& c : cases) {
    // The text is worked out from the globals alone, so no shop needs to run.
    tb::Globals g;
    g.g_LanguageSelected = c.language;
    g.g_SelectedItem = c.selected;
    g.g_BoughtSlot = c.slots;
    EXPECT_STREQ(tb::DescriptionText(g), c.text);
  }
  // Nothing selected: the title and three lines of guidance in each language.
  for (double language : {0, 1, 2}) {
    // Relies on new globals starting with nothing selected.
    tb::Globals g;
    g.g_LanguageSelected = language;
    const std::string text = tb::DescriptionText(g);
    EXPECT_EQ(text.rfind("TIBBO BONKLE##", 0), 0u) << text;
    // Two marks follow the title and two more part the three lines, which makes four.
    EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 4) << text;
  }
}

}  // namespace

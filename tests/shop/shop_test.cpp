// The shop's controls: purchases confirmed in the message box and saved at
// once, the slots, the bat upgrades, help, Tibbo and the ways out.
#include <algorithm>
#include <array>
#include <memory>

#include "engine/base/random.h"
#include "shop/displays.h"
#include "shop/items.h"
#include "shop/keys.h"
#include "shop/slots.h"
#include "tests/save/save_support.h"
#include "tests/shop/shop_fixture.h"

namespace {

using savetest::pairs_of;
using savetest::plain;

// Reads the value back from the save file's text instead of the globals, so it shows that a
// purchase was written. The result is text, and numbers are compared as strings such as "-1".
std::string saved(test::Shop& s, const char* section, const char* key) {
  return plain(pairs_of(s.save_file()), section, key);
}

// Returns null once the slot's padlock is gone. The entity can disappear while frames run, so the
// tests look it up again after stepping instead of keeping the pointer.
tb::Locked* padlock(test::Shop& s, int slot) {
  tb::Locked* found = nullptr;
  s.w().each("Locked", [&](eng::Entity& e) {
    if (static_cast<tb::Locked&>(e).slot == slot) found = static_cast<tb::Locked*>(&e);
  });
  return found;
}

TEST(ShopSlots, Slot1IsOfferedFrom750CoinsAndBuyingItUnlocksItAndSaves) {
  struct Case {
    double coins;
    bool offered;
  };
  // The slot costs 750, so these balances lie just below and exactly at the price; a balance equal
  // to the price is enough.
  for (const Case c : {Case{749, false}, Case{750, true}}) {
    SCOPED_TRACE(c.coins);
    test::Shop s;
    s.g().g_TotalCoins = c.coins;
    s.tap("Slot0");
    EXPECT_EQ(s.g().g_SelectedItem, tb::kItemSlot1);
    EXPECT_EQ(s.shown("Buy"), c.offered);
    EXPECT_FALSE(s.shown("Tools"));
    EXPECT_FALSE(s.shown("Stars"));
    EXPECT_EQ(s.sounds("snd_MenuOk"), 1);
    // With 749 coins the slot can be selected but no buy button appears, so there is nothing to
    // confirm.
    if (!c.offered) continue;

    s.confirm("Buy");
    EXPECT_EQ(s.g().g_TotalCoins, 0);
    // Bought means unlocked and empty, -1, and no longer locked, -2.
    EXPECT_EQ(s.g().g_BoughtSlot[0], -1);
    EXPECT_FALSE(s.shown("Buy"));
    EXPECT_EQ(s.sounds("snd_CoinLost"), 1);
    EXPECT_EQ(saved(s, "items", "slot11"), "-1");
    EXPECT_EQ(saved(s, "score", "coins1"), "0");
    // The padlock opens (6 frames at 0.2 a frame), then fades out.
    ASSERT_NE(padlock(s, 0), nullptr);
    EXPECT_DOUBLE_EQ(padlock(s, 0)->image_speed, 0.2);
    // Six pictures at 0.2 a frame last 30 frames, so after 28 the padlock is still fully opaque.
    // 25 frames later the fade is over and the entity is gone.
    s.steps(28);
    ASSERT_NE(padlock(s, 0), nullptr);
    EXPECT_DOUBLE_EQ(padlock(s, 0)->image_alpha, 1);
    s.steps(25);
    EXPECT_EQ(padlock(s, 0), nullptr);
    EXPECT_NE(padlock(s, 1), nullptr);  // the other slots stay locked
  }
}

TEST(ShopSlots, ALaterSlotIsSoldOnlyAfterTheSlotsBeforeIt) {
  struct Case {
    const char* what;
    int slot;
    std::array<double, 3> states;
    bool offered;
    const char* description;
  };
  const Case cases[] = {
      {"slot 3 with slot 2 locked", 2, {-1, -2, -2}, false,
       "SLOT 3#Unlock the slot 3.#Slot 1 and 2 must be already unlocked."},
      {"slot 3 with slots 1 and 2 locked", 2, {-2, -2, -2}, false,
       "SLOT 3#Unlock the slot 3.#Slot 1 and 2 must be already unlocked."},
      {"slot 3 with both unlocked", 2, {4, -1, -2}, true, "SLOT 3##Unlock the slot 3."},
      {"slot 2 with slot 1 locked", 1, {-2, -2, -2}, false,
       "SLOT 2#Unlock the slot 2.#Slot 1 must be already unlocked."},
      {"slot 2 with slot 1 unlocked", 1, {-1, -2, -2}, true, "SLOT 2##Unlock the slot 2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Shop s;
    // This covers the price of each slot, so only the order of the slots can decide whether Buy is
    // offered.
    s.g().g_TotalCoins = 100000;
    s.g().g_BoughtSlot = c.states;
    // The slots' entities take their state from the globals when the scene starts, so states set
    // afterwards need a new start.
    s.reopen();
    s.tap(tb::kShopSlotTypes[static_cast<size_t>(c.slot)]);
    EXPECT_EQ(s.shown("Buy"), c.offered);
    // The text is a C string, so the characters are compared; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(tb::DescriptionText(s.g()), c.description);
  }
}

TEST(ShopBuy, TheNinthUnitHidesBuyAndShowsTheUnlockedSlotsButtons) {
  test::Shop s;
  // A plain 8 means 8 units at level 0, one below the limit of 9.
  s.g().g_BoughtBarLong = 8;
  s.g().g_BoughtSlot = {-1, -2, 3};
  s.reopen();
  s.tap_entry(tb::kItemBarLong);
  ASSERT_EQ(s.g().g_SelectedItem, tb::kItemBarLong);
  EXPECT_TRUE(s.shown("Buy"));
  s.confirm("Buy");
  EXPECT_EQ(s.g().g_BoughtBarLong, 9);
  // The game starts with 1000 coins and a unit at level 0 costs 100. The 900 left would pay for
  // another, so it is the stock limit that hides Buy.
  EXPECT_EQ(s.g().g_TotalCoins, 900);
  EXPECT_FALSE(s.shown("Buy"));
  EXPECT_TRUE(s.shown("UseSlot0"));
  // Slot 2 is the locked one, at -2. Slot 3 already holds a kind and is still offered.
  EXPECT_FALSE(s.shown("UseSlot1"));
  EXPECT_TRUE(s.shown("UseSlot2"));
  EXPECT_EQ(saved(s, "items", "long1"), "9");
}

TEST(ShopBuy, TheUpgradeFromLevel4To5HidesTheUpgrade) {
  test::Shop s;
  s.g().g_TotalCoins = 2000;
  s.g().g_BoughtBallCapture = 4 * 256 + 1;
  s.tap_entry(tb::kItemBallCapture);
  s.step();  // the stars count the level
  EXPECT_EQ(s.g().g_HowManyStars, 4);
  EXPECT_TRUE(s.shown("Tools"));
  s.confirm("Tools");
  // The upgrade adds 256 and leaves the single unit alone: 1025 becomes 1281, the number expected
  // in the save file below.
  EXPECT_EQ(s.g().g_BoughtBallCapture, 5 * 256 + 1);
  // The upgrade is charged at the level being left, 4, so it costs 650 and not the 1000 of level
  // 5.
  EXPECT_EQ(s.g().g_TotalCoins, 2000 - 650);
  EXPECT_FALSE(s.shown("Tools"));
  EXPECT_TRUE(s.shown("Buy"));  // the balance still covers what was just paid
  EXPECT_EQ(saved(s, "items", "capture1"), "1281");
  s.step();
  EXPECT_EQ(s.g().g_HowManyStars, 5);
  // Once the stars count 5, the price shown is that of level 5, although only units can still be
  // bought at it.
  EXPECT_EQ(tb::PriceShown(s.g()), 1000);
}

TEST(ShopBuy, BatUpgradesStopAtTheirLastLevel) {
  struct Case {
    const char* button;
    double before;  // the upgrade's level before the purchase
    // Points to the global that the button raises, so one loop can set and check either upgrade.
    double tb::Globals::*level;
    double price;
    double last;
  };
  const Case cases[] = {
      {"AddLives", 5, &tb::Globals::g_BarExtraHealth, 5000, 6},
      {"AddSpeed", 2, &tb::Globals::g_BarExtraSpeed, 750, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    test::Shop s;
    s.g().g_TotalCoins = 100000;
    s.g().*c.level = c.before;
    s.tap(c.button);
    EXPECT_TRUE(s.shown("Buy"));
    EXPECT_EQ(tb::PriceShown(s.g()), c.price);
    s.confirm("Buy");
    EXPECT_EQ(s.g().*c.level, c.last);
    EXPECT_EQ(s.g().g_TotalCoins, 100000 - c.price);
    EXPECT_FALSE(s.shown("Buy"));
    EXPECT_EQ(tb::PriceShown(s.g()), std::nullopt);  // nothing left to buy
    // Forty frames outlast the half second in which Buy ignores presses after a purchase, so the
    // next tap meets a shop at rest.
    s.steps(40);
    s.tap(c.button);
    EXPECT_FALSE(s.shown("Buy"));
  }
}

TEST(ShopBuy, APriceColumnPastTheTableSellsNothing) {
  // A damaged save's level 7 shows seven stars' worth of nothing to buy.
  test::Shop s;
  s.g().g_TotalCoins = 100000;
  // Four units are below the limit of 9 and the balance is ample, so it is the missing price at
  // level 7 that hides both buttons.
  s.g().g_BoughtBallSave = 7 * 256 + 4;
  s.tap_entry(tb::kItemBallSave);
  s.step();
  EXPECT_EQ(s.g().g_HowManyStars, 7);
  EXPECT_EQ(tb::PriceShown(s.g()), std::nullopt);
  EXPECT_FALSE(s.shown("Buy"));
  EXPECT_FALSE(s.shown("Tools"));
  // The extra lives keep their one price whatever the stars were left at.
  s.tap("AddLives");
  EXPECT_EQ(tb::PriceShown(s.g()), 5000);
  s.confirm("Buy");
  EXPECT_EQ(s.g().g_BarExtraHealth, 1);
  EXPECT_EQ(s.g().g_TotalCoins, 95000);
}

TEST(ShopBuy, TheLivesDisplayCountsTheExtraLives) {
  test::Shop s;
  s.g().g_Lives = 3;
  s.g().g_BarExtraHealth = 2;
  s.g().g_TotalCoins = 5000;
  s.tap("AddLives");
  s.confirm("Buy");
  EXPECT_EQ(s.g().g_BarExtraHealth, 3);
  // The extra lives are kept apart from g_Lives and added for display: 3 + 3 gives 6, while
  // g_Lives itself is not raised by the purchase.
  EXPECT_EQ(s.g().g_Lives + tb::RecoverAmount(s.g().g_BarExtraHealth), 6);
  EXPECT_EQ(saved(s, "items", "extrahealth1"), "3");
}

TEST(ShopBuy, CancelChangesNothingAndTheResultIsClearedOnTheNextFrame) {
  test::Shop s;
  s.tap_entry(tb::kItemMultiBall);
  s.tap("Buy");
  ASSERT_TRUE(s.w().exists("MessageBox"));
  // Text 2 is the question asked before a purchase; the help pages use the same message box with
  // text 4.
  EXPECT_EQ(s.g().g_MessageBoxTextIndex, 2);
  s.tap("MessageBoxCancel");
  EXPECT_FALSE(s.w().exists("MessageBox"));
  // The answer is a one-time signal: the tap runs on past the frame that reads it, and by then it
  // is back at 0.
  EXPECT_EQ(s.g().g_MessageBoxResult, 0);
  EXPECT_EQ(s.g().g_TotalCoins, 1000);
  EXPECT_EQ(s.g().g_BoughtMultiball, 0);
  EXPECT_TRUE(s.shown("Buy"));
  // The help pages' close leaves a 2 behind too: the next buy starts from 0.
  s.tap("ShopTuto");
  s.tap("MessageBoxCancel");
  s.step();
  EXPECT_EQ(s.g().g_MessageBoxResult, 0);
  s.confirm("Buy");
  EXPECT_EQ(s.g().g_BoughtMultiball, 1);
}

// The price is checked again when OK is pressed, not only when the question opens. Fire at level 1
// costs 500, so a balance of 499 is one coin short and neither the coins nor the units may change.
TEST(ShopBuy, AConfirmationThatTheBalanceNoLongerCoversBuysNothing) {
  struct Case {
    const char* button;
    // After the refusal Buy is hidden, while Tools stays in view.
    bool stays;
  };
  for (const Case c : {Case{"Buy", false}, Case{"Tools", true}}) {
    SCOPED_TRACE(c.button);
    test::Shop s;
    s.g().g_BoughtBarFire = 256 + 2;
    s.tap_entry(tb::kItemBarFire);
    s.step();
    ASSERT_TRUE(s.shown(c.button));
    s.tap(c.button);
    s.g().g_TotalCoins = 499;  // spent elsewhere while the question was open
    s.tap("MessageBoxOk");
    EXPECT_EQ(s.g().g_TotalCoins, 499);
    EXPECT_EQ(s.g().g_BoughtBarFire, 256 + 2);
    EXPECT_EQ(s.shown(c.button), c.stays);
    EXPECT_EQ(s.g().g_MessageBoxResult, 0);
  }
}

TEST(ShopBuy, APurchaseSurvivesARestartInTheSameSaveFolder) {
  savetest::TempDir dir("shop_restart");
  test::Harness::Config c = test::shop_config();
  // Both runs use this folder, so the second one starts from the file the first one wrote. The
  // TempDir has to outlive them both.
  c.save_dir = dir.path.string();
  {
    // The inner block ends the first run before the second one loads the file.
    test::Shop s(c);
    s.tap_entry(tb::kItemMultiBall);
    s.confirm("Buy");
    s.steps(30);  // the buy button's pressed look after a purchase
    s.tap("Slot0");
    s.confirm("Buy");
    // From 1000 coins, 200 go to the multi-ball and 750 to slot 1.
    ASSERT_EQ(s.g().g_TotalCoins, 50);
  }
  test::Shop again(c);
  EXPECT_EQ(again.g().g_BoughtMultiball, 1);
  EXPECT_EQ(again.g().g_BoughtSlot[0], -1);
  EXPECT_EQ(again.g().g_TotalCoins, 50);
  // Loading must raise no dialog. GoogleTest evaluates the streamed message only on failure, when
  // the list has a first entry.
  EXPECT_TRUE(again.dialogs().shown().empty()) << again.dialogs().shown()[0];
}

TEST(ShopBuy, AfterAPurchaseBuyIgnoresPressesForHalfASecond) {
  test::Shop s;
  s.tap_entry(tb::kItemMultiBall);
  s.confirm("Buy");
  s.tap("Buy");
  EXPECT_FALSE(s.w().exists("MessageBox"));
  // The game runs at 60 frames a second, so these 30 frames are the half second.
  s.steps(30);
  s.tap("Buy");
  EXPECT_TRUE(s.w().exists("MessageBox"));
}

TEST(ShopSlots, APressOnAFilledSlotEmptiesItAndTheUnitsStay) {
  test::Shop s;
  s.g().g_BoughtSlot = {4, -2, -2};
  s.g().g_BoughtBarFire = 2;
  s.reopen();
  // A kind other than the one in the slot is selected, so a press that changed the selection would
  // be noticed.
  s.g().g_SelectedItem = tb::kItemBarLong;
  s.tap("Slot0");
  // Emptying leaves the slot unlocked at -1; it need not be bought again.
  EXPECT_EQ(s.g().g_BoughtSlot[0], -1);
  EXPECT_EQ(s.g().g_BoughtBarFire, 2);
  EXPECT_EQ(s.g().g_SelectedItem, tb::kItemBarLong);  // the selection stays
  EXPECT_EQ(s.sounds("snd_MenuBack"), 1);
}

TEST(ShopSlots, AKindGoesIntoOneSlotOnly) {
  test::Shop s;
  s.g().g_BoughtSlot = {4, -1, -1};
  s.g().g_BoughtBarFire = 2;
  s.reopen();
  s.tap_entry(tb::kItemBarFire);
  ASSERT_TRUE(s.shown("UseSlot1"));
  // Fire already sits in slot 1, so the press is refused with the error sound and slot 2 stays
  // empty.
  s.tap("UseSlot1");
  EXPECT_EQ(s.g().g_BoughtSlot[1], -1);
  EXPECT_EQ(s.sounds("snd_MenuError"), 1);
  s.tap("UseSlot0");  // where it is already: fine
  EXPECT_EQ(s.g().g_BoughtSlot[0], 4);
  // Once the first slot is emptied it may go into another.
  s.tap("Slot0");
  s.tap("UseSlot2");
  // The outer parentheses keep the commas of the array from splitting the macro's arguments.
  EXPECT_EQ(s.g().g_BoughtSlot, (std::array<double, 3>{-1, -1, 4}));
}

TEST(ShopLeave, NextGoesToScene6For50DrawsAndToScene7ForThe51Others) {
  test::Shop s;
  int game1 = 0, game2 = 0;
  // The draws 0 to 100 are 101 numbers: 50 lie below 50, and 51 from 50 upwards.
  for (int draw = 0; draw <= 100; ++draw) {
    s.reopen();
    auto scripted = std::make_unique<eng::ScriptedRandom>(1);
    scripted->push_int(draw);
    // The scripted numbers are put in after the scene has started, so the start cannot use up the
    // draw meant for Next.
    s.w().set_random(std::move(scripted));
    // Any value but 0 would do here; the check after the tap shows that Next resets it.
    s.g().g_ExitGame = 3;
    s.tap("Next");
    EXPECT_EQ(s.g().g_ExitGame, 0);
    // The target is known as soon as the fade begins, so the loop need not wait for the scene to
    // change. Only the last draw, 100, is followed into its scene below.
    const int room = static_cast<int>(s.g().g_FadeNextRoom);
    game1 += room == tb::room_Game1;
    game2 += room == tb::room_Game2;
    EXPECT_EQ(room, draw < 50 ? tb::room_Game1 : tb::room_Game2) << draw;
  }
  EXPECT_EQ(game1, 50);
  EXPECT_EQ(game2, 51);
  EXPECT_GE(s.run_until_scene(tb::room_Game2, 80), 0);
}

TEST(ShopLeave, BackLeadsToTheMainMenu) {
  test::Shop s;
  s.tap("Back");
  EXPECT_EQ(s.sounds("snd_MenuBack"), 1);
  EXPECT_GE(s.run_until_scene(tb::room_MainMenu, 80), 0);
}

TEST(ShopLeave, OnAKeyboardTheBackKeyLeavesAndSpaceOrEnterStartsAGame) {
  struct Case {
    eng::Key key;
    int room;
  };
  const Case cases[] = {{eng::Key::Back, tb::room_MainMenu},
                        {eng::Key::Space, tb::room_Game1},
                        {eng::Key::Enter, tb::room_Game1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    test::Shop s;
    auto scripted = std::make_unique<eng::ScriptedRandom>(1);
    // A draw of 0 lies below 50, so Space and Enter lead to the first game scene each time.
    scripted->push_int(0);
    s.w().set_random(std::move(scripted));
    s.key_down(c.key);
    s.key_up(c.key);
    EXPECT_EQ(s.g().g_FadeNextRoom, c.room);
    EXPECT_GE(s.run_until_scene(c.room, 80), 0);
  }
  // Not while a message box is up: there the keys answer the box.
  test::Shop s;
  s.tap("ShopTuto");
  s.key_down(eng::Key::Back);
  EXPECT_FALSE(s.w().exists("fadeOutBlack"));
}

// The whole purchase without the mouse: an item by the arrows, the buy
// button by Up and Down, the box's OK by Enter.
TEST(ShopKeys, AKeyboardPlayerSelectsBuysAndStillLeavesBySpace) {
  test::Shop s;
  s.g().g_TotalCoins = 1000;
  // The key goes down and up again, so each call counts as a separate press.
  auto tap = [&](eng::Key k) {
    s.key_down(k);
    s.key_up(k);
  };
  tap(eng::Key::Right);  // the first entry, multi-ball at 200
  ASSERT_EQ(s.g().g_SelectedItem, 0);
  ASSERT_TRUE(s.shown("Buy"));
  // The light moves one control at a time, and how many lie before Buy is left open. The limit of
  // 30 makes the test fail instead of hang if Buy is never reached. While nothing is lit the
  // function returns null, so that is tested before the name is read.
  for (int i = 0; i < 30 && !(tb::LitShopControl(s.w()) &&
                               tb::LitShopControl(s.w())->type_name() == "Buy");
       ++i)
    tap(eng::Key::Down);
  ASSERT_NE(tb::LitShopControl(s.w()), nullptr);
  ASSERT_EQ(tb::LitShopControl(s.w())->type_name(), "Buy");
  tap(eng::Key::Enter);
  ASSERT_TRUE(s.w().exists("MessageBox"));
  EXPECT_FALSE(s.w().exists("fadeOutBlack")) << "Enter acted on Buy, not on Next";
  tap(eng::Key::Enter);  // OK is lit when the box opens
  s.steps(10);
  EXPECT_EQ(s.g().g_TotalCoins, 800);
  EXPECT_EQ(tb::RecoverAmount(s.g().g_BoughtMultiball), 1);
  EXPECT_FALSE(s.w().exists("MessageBox")) << "the Enter that answered asks nothing again";
  // From nothing lit, Up takes the last control in reading order and Down
  // wraps from there to the first; with nothing lit, space takes Next.
  tb::PutOutShopLight(s.w());
  tap(eng::Key::Up);
  EXPECT_EQ(tb::LitShopControl(s.w())->type_name(), "Next");
  tap(eng::Key::Down);
  EXPECT_EQ(tb::LitShopControl(s.w())->type_name(), "Back");
  tb::PutOutShopLight(s.w());
  tap(eng::Key::Space);
  EXPECT_TRUE(s.w().exists("fadeOutBlack"));
  // The draw is not scripted here, so either game scene is accepted.
  EXPECT_GE(s.g().g_FadeNextRoom, tb::room_Game1);
}

TEST(ShopLeave, BackAndNextSwayInTheirBands) {
  struct Case {
    const char* type;
    // Back swings between 7 pixels left and 1 pixel right of its start, and Next the other way
    // round.
    double low, high;  // offsets from the start, as far as a move takes it
  };
  for (const Case c : {Case{"Back", -7, 1}, Case{"Next", -1, 7}}) {
    SCOPED_TRACE(c.type);
    test::Shop s;
    eng::Entity& b = *s.w().first(c.type);
    const double start = b.x;
    s.steps(2);
    EXPECT_EQ(b.x, start - 1);  // leftwards at first
    double low = b.x - start, high = b.x - start;
    int turns = 0;
    // The first move was leftwards, so the direction starts at -1 and that move is not counted as
    // a turn.
    double last = b.x, dir = -1;
    for (int i = 0; i < 200; ++i) {
      s.step();
      // The button does not have to move in each frame, and a frame at rest must not count as a
      // turn.
      if (b.x != last) {
        const double d = b.x > last ? 1 : -1;
        turns += d != dir;
        dir = d;
      }
      last = b.x;
      low = std::min(low, b.x - start);
      high = std::max(high, b.x - start);
    }
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
    // Reaching both ends once would satisfy the two checks above; the number of turns shows that
    // the swaying goes on.
    EXPECT_GE(turns, 10);
  }
}

TEST(ShopHelp, TheHelpPagesOpenAndTheShopStaysLiveButDeafUnderThem) {
  test::Shop s;
  s.tap("ShopTuto");
  ASSERT_TRUE(s.w().exists("MessageBox"));
  EXPECT_EQ(s.g().g_MessageBoxTextIndex, 4);
  // Still there (active, drawn) under the box, and refusing presses.
  for (const char* type : {"itemListMenu", "Description", "AddCoins", "Slot0", "TibboShop", "Next"})
    EXPECT_NE(s.w().first(type), nullptr) << type;
  s.tap("AddLives");
  s.tap("Next");
  // Neither press got through: nothing is selected and no fade has begun. The same tap on AddLives
  // works once the box is closed, so it was the box that blocked it.
  EXPECT_EQ(s.g().g_SelectedItem, -1);
  EXPECT_FALSE(s.w().exists("fadeOutBlack"));
  s.tap("MessageBoxCancel");
  s.tap("AddLives");
  EXPECT_EQ(s.g().g_SelectedItem, tb::kItemBarExtraHealth);
}

TEST(Tibbo, EveryThreeSecondsOneOfThreeIdleAnimations) {
  test::Shop s;
  auto scripted = std::make_unique<eng::ScriptedRandom>(1);
  // The draws pick the animations in the order listed below: 2 the ears, 0 the eyes and 1 the
  // tail.
  for (int d : {2, 0, 1}) scripted->push_int(d);
  s.w().set_random(std::move(scripted));
  s.reopen();
  // The entity is fetched after reopen, because the scene builds its entities anew and an earlier
  // reference would no longer be valid.
  eng::Entity& tibbo = *s.w().first("TibboShop");
  int64_t standing_since = s.w().frame();
  for (const char* idle : {"spr_TibboShopEars", "spr_TibboShopEyes", "spr_TibboShopTail"}) {
    SCOPED_TRACE(idle);
    while (tibbo.sprite_is("spr_TibboShopStand") && s.w().frame() < 2000) s.step();
    // Three seconds at 60 frames are 180, counted from the scene's start the first time and from
    // the end of the previous animation after that.
    EXPECT_EQ(s.w().frame() - standing_since, 180);
    EXPECT_TRUE(tibbo.sprite_is(idle));
    // The frame limit of 2000 in both waiting loops ends the test with a failure if Tibbo never
    // changes his picture.
    const int64_t started = s.w().frame();
    while (tibbo.sprite_is(idle) && s.w().frame() < 2000) s.step();
    EXPECT_NEAR(static_cast<double>(s.w().frame() - started), 40, 1);  // 8 frames at 0.2
    EXPECT_TRUE(tibbo.sprite_is("spr_TibboShopStand"));
    EXPECT_DOUBLE_EQ(tibbo.image_speed, 0.2);
    standing_since = s.w().frame();
  }
}

}  // namespace

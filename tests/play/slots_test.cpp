// The game scene's item slots: uses, refusals, the refill and the keys.
#include <array>
#include <functional>

#include "play/items.h"
#include "play/slots.h"
#include "shop/items.h"
#include "tests/play/field.h"
#include "tests/save/save_support.h"

namespace {

using savetest::pairs_of;
using savetest::plain;

// Drives the three item slots of a running game scene by touch and by key, then reads the outcome
// from the globals, the sounds and the save file. A test writes slots and stock through start(),
// puts the ball in play with in_play(), since a resting ball refuses uses, and then calls touch().
// The entries of g_BoughtSlot carry the whole story: a kind number is a filled slot, -1 an empty
// one and -2 a locked one. Changes made to globals after in_play() set up the situation that a use
// meets.
class Slots : public test::Field {
 public:
  // Starts the game again with these slot states and stocks in place.
  void start(std::array<double, 3> slots, int kind = -1, double stock = 0) {
    // State goes in before the scene starts, so the new scene finds it in place. With kind left at
    // -1 no stock is touched.
    g().g_BoughtSlot = slots;
    if (kind >= 0) *tb::owned_state(g(), kind) = stock;
    w().start(tb::room_Game1);
  }
  // The ball in play, standing still so that no test loses it.
  void in_play() { fly(384, 600, 90, 0); }
  // Counts slots from 0 and needs the game scene to be running, because the slot entity is
  // dereferenced without a check.
  void touch(int i) {
    eng::Entity& e = *w().first(tb::kGameSlotTypes[static_cast<size_t>(i)]);
    press(e.x, e.y);
  }
  // The raw state packs the level in steps of 256 above the units; this gives the units alone, so
  // 515 (level 2) reads as 3.
  double stock(int kind) { return tb::RecoverAmount(*tb::owned_state(g(), kind)); }
  std::string saved(const char* section, const char* key) {
    return plain(pairs_of(save_file()), section, key);
  }
};

TEST(GameSlots, WithRefillAndThreeFiresTheSlotFillsAgainASecondAfterEachUse) {
  Slots f;
  f.g().g_ItemsAutoReFill = 1;
  // Slot 0 holds fire with three units at level 0; the other two are locked.
  f.start({tb::kItemBarFire, -2, -2}, tb::kItemBarFire, 3);
  f.in_play();
  // The values are the units left after the use, so the passes go from a stock of 3 down to 0.
  for (double left : {2, 1, 0}) {
    SCOPED_TRACE(left);
    f.touch(0);
    EXPECT_EQ(f.stock(tb::kItemBarFire), left);
    // The slot empties at once; the refill comes later and does not hide the use.
    EXPECT_EQ(f.g().g_BoughtSlot[0], -1);
    // Seven seconds at 60 frames each; the margin of 2 allows for frames already run off the
    // timer.
    EXPECT_NEAR(f.g().g_Fire, 7 * 60, 2);
    EXPECT_EQ(f.sounds("snd_MenuOk"), 1);
    // Saved at once, slot and stock alike.
    EXPECT_EQ(f.saved("items", "fire1"), tb::WholeText(left));
    EXPECT_EQ(f.saved("items", "slot11"), "-1");
    // 59 frames here and one more below make the full second, which pins the refill to its exact
    // frame.
    f.steps(59);
    EXPECT_EQ(f.g().g_BoughtSlot[0], -1);
    f.step();  // a second after the use
    // The last pass leaves no units, so the slot stays at -1.
    EXPECT_EQ(f.g().g_BoughtSlot[0], left > 0 ? tb::kItemBarFire : -1);
    // A use is refused while fire runs, so the effect has to be over before the next pass touches
    // the slot.
    tb::EndEarly(f.g().g_Fire);
    f.steps(3);
    ASSERT_EQ(f.g().g_Fire, 0);
  }
  f.steps(120);
  EXPECT_EQ(f.g().g_BoughtSlot[0], -1);  // nothing left to refill with
}

TEST(GameSlots, WithRefillOffAUsedSlotStaysEmpty) {
  Slots f;
  f.g().g_ItemsAutoReFill = 0;
  // The middle slot is used here, between an empty one and a locked one.
  f.start({-1, tb::kItemMultiBall, -2}, tb::kItemMultiBall, 5);
  f.in_play();
  f.touch(1);
  EXPECT_EQ(f.stock(tb::kItemMultiBall), 4);
  // Ten seconds, ten times the wait after which a refill would have come.
  f.steps(600);
  EXPECT_EQ(f.g().g_BoughtSlot[1], -1);
}

// Each kind: a situation that refuses it, and what a use does.
struct KindCase {
  const char* what;
  // Also the index into tb::kItems, where the test looks up whether the kind has levels.
  int kind;
  // Sets up the rival effect after the ball is in play. Null skips the refusal half of the case.
  std::function<void(Slots&)> refusing;
  // Null here leaves out the use half, for rows that merely add another reason to refuse.
  std::function<void(Slots&)> used;  // checks after a use on a fresh field
};

TEST(GameSlots, EachKindIsRefusedWhileItOrARivalRunsAndOtherwiseUsed) {
  const double lvl2 = 2 * 256;  // level 2 stocks: each length is 2 seconds longer
  const KindCase cases[] = {
      {"multiball", tb::kItemMultiBall, [](Slots& f) { f.g().g_MultiBallActive = 2; },
       [](Slots& f) {
         // Two new balls join the one in play; g_MultiBallActive counts the extra ones, hence 2
         // and not 3.
         EXPECT_EQ(f.w().count("BallParent"), 3);
         EXPECT_EQ(f.g().g_MultiBallActive, 2);
       }},
      {"slower ball", tb::kItemReduceSpeed, [](Slots& f) { f.g().g_BallSpeed = 8; },
       [](Slots& f) {
         // One ball takes one step off the 12 that the loop sets.
         EXPECT_EQ(f.g().g_BallSpeed, 11);
         EXPECT_EQ(f.ball().speed, 11);
       }},
      {"capture while fire runs", tb::kItemBallCapture, [](Slots& f) { f.g().g_Fire = 100; },
       [](Slots& f) { EXPECT_NEAR(f.g().g_BallCapture, 12 * 60, 2); }},
      {"capture while heavy ball runs", tb::kItemBallCapture,
       [](Slots& f) { f.g().g_BallDestroy = 100; }, nullptr},
      {"capture while capture runs", tb::kItemBallCapture,
       [](Slots& f) { f.g().g_BallCapture = 100; }, nullptr},
      {"extra life", tb::kItemExtraLife, nullptr,
       [](Slots& f) { EXPECT_EQ(f.g().g_Lives, 4); }},
      {"fire", tb::kItemBarFire, [](Slots& f) { f.g().g_Fire = 100; },
       [](Slots& f) {
         // Fire lasts 7 seconds at level 0, so level 2 makes it 9.
         EXPECT_NEAR(f.g().g_Fire, 9 * 60, 2);
         EXPECT_TRUE(f.w().exists("BatCannon"));
       }},
      {"heavy ball while capture runs", tb::kItemBallDestroy,
       [](Slots& f) { f.g().g_BallCapture = 100; },
       [](Slots& f) {
         EXPECT_NEAR(f.g().g_BallDestroy, 10 * 60, 2);
         EXPECT_TRUE(f.w().exists("ParticlesRedStream"));
       }},
      {"heavy ball while multiball runs", tb::kItemBallDestroy,
       [](Slots& f) { f.g().g_MultiBallActive = 2; }, nullptr},
      {"coin attractor", tb::kItemCoinsAttract, [](Slots& f) { f.g().g_CoinsAttracted = 5; },
       [](Slots& f) { EXPECT_NEAR(f.g().g_CoinsAttracted, 10 * 60, 2); }},
      {"large bat", tb::kItemBarLong, [](Slots& f) { f.g().g_BarExtraSize = 5; },
       [](Slots& f) {
         EXPECT_NEAR(f.g().g_BarExtraSize, 9 * 60, 2);
         EXPECT_TRUE(f.bat().sprite_is("spr_BatLargeStand1"));
         EXPECT_DOUBLE_EQ(f.bat().image_speed, 0.1);
       }},
      {"ball safe", tb::kItemBallSave, [](Slots& f) { f.g().g_BallSafe = 5; },
       [](Slots& f) {
         EXPECT_NEAR(f.g().g_BallSafe, 10 * 60, 2);
         EXPECT_TRUE(f.w().exists("SafeBar"));
       }},
      {"2X coins", tb::kItemDoubleCoins, [](Slots& f) { f.g().g_DoubleCoins = 5; },
       [](Slots& f) { EXPECT_NEAR(f.g().g_DoubleCoins, 9 * 60, 2); }},
      {"protection", tb::kItemProtection, [](Slots& f) { f.g().g_BarProtection = 5; },
       [](Slots& f) {
         EXPECT_NEAR(f.g().g_BarProtection, 9 * 60, 2);
         EXPECT_TRUE(f.w().exists("ProtectionSmall"));
       }},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    const bool levels = tb::kItems[static_cast<size_t>(c.kind)].has_levels;
    // With levels the raw state is 512 + 3 = 515, without them plain 3; both mean three units.
    const double stock = (levels ? lvl2 : 0) + 3;
    if (c.refusing) {
      Slots f;
      f.start({static_cast<double>(c.kind), -2, -2}, c.kind, stock);
      f.in_play();
      // Must come before refusing(), which lowers the speed to 8 in the slower ball case and would
      // otherwise be overwritten.
      f.g().g_BallSpeed = 12;
      c.refusing(f);
      f.touch(0);
      // A refusal keeps both the slot and the stock.
      EXPECT_EQ(f.g().g_BoughtSlot[0], c.kind);
      EXPECT_EQ(f.stock(c.kind), 3);
      // Multiball is the exception that is refused without a sound.
      EXPECT_EQ(f.sounds("snd_MenuError"), c.kind == tb::kItemMultiBall ? 0 : 1);
      EXPECT_EQ(f.sounds("snd_MenuOk"), 0);
    }
    if (c.used) {
      // A new field, so that nothing set by the refusal half can block this use.
      Slots f;
      f.start({static_cast<double>(c.kind), -2, -2}, c.kind, stock);
      f.in_play();
      f.g().g_BallSpeed = 12;
      f.touch(0);
      EXPECT_EQ(f.g().g_BoughtSlot[0], -1);
      EXPECT_EQ(f.stock(c.kind), 2);
      EXPECT_EQ(f.sounds("snd_MenuOk"), 1);
      c.used(f);
      // A power-up from a slot shows no timer icon.
      for (const char* icon :
           {"ShowCapture", "ShowFire", "ShowDestroy", "ShowCoinAttract", "ShowBarLong", "Show2X"})
        EXPECT_FALSE(f.w().first(icon)->visible) << icon;
    }
  }
}

TEST(GameSlots, ASlowerBallTakesOneUnitPerStepAndNeverMoreThanTheStock) {
  struct Case {
    int balls;
    double speed, stock, speed_after, stock_after;
    bool used;
  };
  // The steps taken are the least of balls, stock and speed above 8. Three balls at 10 with 5
  // units give min(3, 5, 2) = 2, so the speed ends at 8 and 3 units stay.
  const Case cases[] = {
      {1, 12, 5, 11, 4, true},
      {3, 12, 5, 9, 2, true},   // three balls: three steps, three units
      {3, 10, 5, 8, 3, true},   // it stops at 8
      {3, 12, 2, 10, 0, true},  // the stock runs out before the balls do
      {3, 8, 5, 8, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.balls << " balls at " << c.speed << ", stock " << c.stock);
    Slots f;
    f.start({tb::kItemReduceSpeed, -2, -2}, tb::kItemReduceSpeed, c.stock);
    if (c.balls == 3) {
      f.w().create("Ball1", 300, 600);
      f.w().create("Ball2", 460, 600);
    }
    f.in_play();
    // Set after in_play(), directly before the touch, so the use starts from exactly this speed.
    f.g().g_BallSpeed = c.speed;
    f.touch(0);
    EXPECT_EQ(f.g().g_BallSpeed, c.speed_after);
    EXPECT_EQ(f.stock(tb::kItemReduceSpeed), c.stock_after);
    // With no step to take the use is refused and the slot keeps its item.
    EXPECT_EQ(f.g().g_BoughtSlot[0], c.used ? -1 : tb::kItemReduceSpeed);
  }
}

TEST(GameSlots, NoUseWhileTheBallRestsOrTheBatDies) {
  struct Case {
    const char* what;
    double go, death;
  };
  // The first case has go at 0 and a living bat; the second has the ball launched but death set,
  // so each condition is tested by itself.
  for (const Case c : {Case{"ball on the bat", 0, 0}, Case{"death animation", 1, 1}}) {
    SCOPED_TRACE(c.what);
    Slots f;
    f.start({tb::kItemExtraLife, -2, -2}, tb::kItemExtraLife, 1);
    f.control().go = c.go;
    f.bat().death = c.death;
    f.touch(0);
    EXPECT_EQ(f.g().g_BoughtSlot[0], tb::kItemExtraLife);
    EXPECT_EQ(f.stock(tb::kItemExtraLife), 1);
    EXPECT_EQ(f.g().g_Lives, 3);
    EXPECT_EQ(f.sounds("snd_MenuError"), 1);
    EXPECT_EQ(f.control().go, c.go);  // the touch launched nothing either
  }
}

TEST(GameSlots, ALockedSlotShowsItsPadlockAndIgnoresTouches) {
  Slots f;
  f.start({-1, -2, -2});
  f.in_play();
  // One padlock for each -2; the empty slot 0 has none.
  EXPECT_EQ(f.w().count("Locked"), 2);
  eng::Entity& slot = *f.w().first("GameSlot1");
  eng::Entity& lock = *f.w().first("Locked");
  EXPECT_EQ(lock.x, slot.x);
  EXPECT_EQ(lock.y, slot.y);
  f.touch(1);
  f.touch(0);  // empty: nothing either
  EXPECT_EQ(f.sounds("snd_MenuError") + f.sounds("snd_MenuOk"), 0);
  EXPECT_EQ(f.g().g_BoughtSlot, (std::array<double, 3>{-1, -2, -2}));
}

TEST(GameSlots, AnExtraLifeAnyTimeTheBallIsInPlayWithNoUpperLimit) {
  Slots f;
  f.start({tb::kItemExtraLife, -2, -2}, tb::kItemExtraLife, 2);
  f.in_play();
  // Starts just below 100, so a cap at two digits would show.
  f.g().g_Lives = 99;
  // These three effects refuse other kinds, but must not hold back an extra life.
  f.g().g_BallCapture = 50;
  f.g().g_Fire = 50;
  f.g().g_MultiBallActive = 2;
  f.touch(0);
  EXPECT_EQ(f.g().g_Lives, 100);
}

TEST(GameSlots, TheKeys1To3UseTheirSlots) {
  Slots f;
  f.start({tb::kItemExtraLife, tb::kItemDoubleCoins, tb::kItemCoinsAttract});
  // start() stocks one kind at most, so the three stocks are written here, before the first key.
  for (int kind : {tb::kItemExtraLife, tb::kItemDoubleCoins, tb::kItemCoinsAttract})
    *tb::owned_state(f.g(), kind) = 1;
  f.in_play();
  // The middle key goes first: a key bound to the wrong slot would show in the next check.
  f.key_down(eng::Key::Num2);
  f.key_up(eng::Key::Num2);
  EXPECT_EQ(f.g().g_BoughtSlot, (std::array<double, 3>{tb::kItemExtraLife, -1, tb::kItemCoinsAttract}));
  EXPECT_GT(f.g().g_DoubleCoins, 0);
  f.key_down(eng::Key::Num3);
  f.key_up(eng::Key::Num3);
  // No release follows, as the use happens on the press.
  f.key_down(eng::Key::Num1);
  EXPECT_EQ(f.g().g_BoughtSlot, (std::array<double, 3>{-1, -1, -1}));
  EXPECT_EQ(f.g().g_Lives, 4);
}

TEST(GameSlots, ASlotWhoseStockIsGoneGivesNothing) {
  // Only a damaged save holds a kind in a slot with no units of it.
  Slots f;
  f.start({tb::kItemExtraLife, -2, -2}, tb::kItemExtraLife, 0);
  f.in_play();
  f.touch(0);
  EXPECT_EQ(f.g().g_Lives, 3);
  // The stock must stay at 0 and not drop below it.
  EXPECT_EQ(f.stock(tb::kItemExtraLife), 0);
  EXPECT_EQ(f.sounds("snd_MenuError"), 1);
}

}  // namespace

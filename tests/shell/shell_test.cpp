/*
 * Steps the game frame by frame and checks start-up, the fades between scenes, the resets of the
 * globals and the start of a game scene. A Harness boots into the configured first scene, by
 * default the logo, and tests then change globals or request scenes before stepping on. Expected
 * frame counts follow from the fade speed of 0.02 a frame and the waits between fades. The fade
 * target is one shared global, so the scene set last wins whichever cover finishes first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "play/ball.h"
#include "shell/boot.h"
#include "shell/fade.h"
#include "shell/scenes.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;

// At 0.02 a frame the cover clears in 50 frames and the 120-frame wait ends at frame 170. The
// fade-out adds its first 0.02 within that same frame, so it needs only 49 more: 50 + 120 + 49 =
// 219.
TEST(Boot, LogoClearsWaitsAndDarkensIntoTheMainMenu) {
  Harness h;
  ASSERT_EQ(h.w().scene(), tb::room_logo);
  auto* in = h.w().first_as<tb::FadeInBlack>("fadeInBlack");
  ASSERT_NE(in, nullptr);
  h.steps(49);
  EXPECT_GT(in->alpha, 0.01);
  h.step();  // frame 50: the cover is clear and the 120-frame wait starts
  // Fifty steps of 0.02 do not add up exactly in binary, hence the tolerance.
  EXPECT_NEAR(in->alpha, 0, 1e-9);
  EXPECT_EQ(in->timer[0], 120);
  h.steps(119);  // frame 169: still waiting
  EXPECT_EQ(h.w().count("fadeOutBlack"), 0);
  h.step();  // frame 170: the wait is over, the fade-out starts
  EXPECT_EQ(h.w().count("fadeInBlack"), 0);
  auto* out = h.w().first_as<tb::FadeOutBlack>("fadeOutBlack");
  ASSERT_NE(out, nullptr);
  EXPECT_NEAR(out->alpha, 0.02, 1e-9);
  h.steps(48);  // frame 218: nearly dark
  EXPECT_EQ(h.w().scene(), tb::room_logo);
  h.step();  // frame 219: dark; the main menu starts after this frame
  EXPECT_EQ(h.w().scene(), tb::room_MainMenu);
  EXPECT_EQ(h.w().frame(), 219);
}

TEST(Boot, FadeInitLogsTheOverlaySize) {
  Harness h;
  EXPECT_EQ(h.g().g_FadeWidth, 768);
  EXPECT_EQ(h.g().g_FadeHeight, 1024);
  ASSERT_FALSE(h.log().lines.empty());
  // The size has to be the very first line logged; any earlier message during boot would fail
  // this.
  EXPECT_EQ(h.log().lines.front(), "w = 768 h = 1024");
}

TEST(Boot, TwoFadeOutsGoToTheSceneSetLast) {
  Harness::Config c;
  c.first_scene = tb::room_Options;
  Harness h(c);
  tb::FadeTo(h.w(), tb::room_Credits);
  h.steps(10);
  tb::FadeTo(h.w(), tb::room_Tutorial);
  EXPECT_EQ(h.w().count("fadeOutBlack"), 2);
  // The first cover becomes opaque 40 frames later and leads to the last target.
  h.steps(39);
  EXPECT_EQ(h.w().scene(), tb::room_Options);
  // The first cover has now had 10 + 40 = 50 steps and is opaque, while the second is only at 40 *
  // 0.02 = 0.8. Reaching the tutorial now shows that a cover does not keep a target of its own.
  h.step();
  EXPECT_EQ(h.w().scene(), tb::room_Tutorial);
}

TEST(Boot, CuttingTheOpeningStartsTheFadeOutFromClear) {
  Harness::Config c;
  c.first_scene = tb::room_GameOver;
  Harness h(c);
  h.steps(10);  // the cover is still clearing
  auto* in = h.w().first("fadeInBlack");
  ASSERT_NE(in, nullptr);
  // A timer of 1 runs out in the next step, which ends the opening while the cover is still at
  // about 1 - 10 * 0.02 = 0.8. The fade-out does not take over that darkness but starts at 0.02,
  // so it still needs its full 50 frames.
  in->timer[0] = 1;
  h.step();
  EXPECT_EQ(h.w().count("fadeInBlack"), 0);
  auto* out = h.w().first_as<tb::FadeOutBlack>("fadeOutBlack");
  ASSERT_NE(out, nullptr);
  EXPECT_NEAR(out->alpha, 0.02, 1e-9);
  EXPECT_EQ(h.g().g_FadeNextRoom, tb::room_HighScore);
  h.steps(49);
  EXPECT_EQ(h.w().scene(), tb::room_HighScore);
}

TEST(Boot, GameOverSceneMovesOnAfterItsWait) {
  Harness::Config c;
  c.first_scene = tb::room_GameOver;
  Harness h(c);
  // The same sum as for the logo: 50 frames to clear, 120 to wait and 49 more to darken.
  EXPECT_EQ(h.run_until_scene(tb::room_HighScore), 219);
}

TEST(Boot, MainMenuClearsTheExitRequestEachTimeItStarts) {
  Harness h;
  h.g().g_ExitGame = 1;
  h.run_until_scene(tb::room_MainMenu);
  EXPECT_EQ(h.g().g_ExitGame, 0);
  h.g().g_ExitGame = 2;
  // Going to the scene that is already running starts it again, so the request is cleared a second
  // time.
  h.w().goto_scene(tb::room_MainMenu);
  h.step();
  EXPECT_EQ(h.g().g_ExitGame, 0);
}

TEST(Boot, DeviceLanguageChoosesTheDisplayLanguage) {
  const std::pair<const char*, double> cases[] = {
      {"it", 1}, {"es", 2}, {"fr", 0}, {"de", 0}, {"en", 0}, {"", 0}};
  for (const auto& [code, lang] : cases) {
    Harness::Config c;
    c.language = code;
    // The language is chosen while booting, so each code needs a harness of its own.
    Harness h(c);
    EXPECT_EQ(h.g().g_LanguageSelected, lang) << "language code '" << code << "'";
  }
}

TEST(Boot, StartingBalanceDependsOnThePlatform) {
  const std::pair<int, double> cases[] = {{0, 1000}, {1, 1000}, {3, 1000}, {4, 1000}, {8, 5000}};
  for (const auto& [kind, coins] : cases) {
    Harness::Config c;
    c.platform_kind = kind;
    Harness h(c);
    EXPECT_EQ(h.g().g_TotalCoins, coins) << "platform kind " << kind;
  }
}

TEST(Boot, StartUpGivesTheGlobalsTheirDefaults) {
  Harness h;
  const tb::Globals& g = h.g();
  // The inner parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(g.g_BoughtSlot, (std::array<double, 3>{-2, -2, -2}));
  EXPECT_EQ(g.g_SelectedItem, -1);
  EXPECT_EQ(g.g_HowManyStars, -1);
  EXPECT_EQ(g.g_BallSpeed, 7);
  EXPECT_EQ(g.g_PriceList[2][5], 1000);
  EXPECT_EQ(g.g_PriceList[15][0], 250);
  // An exact comparison works here because the value is stored as a constant, unlike a cover's
  // alpha, which builds up rounding errors.
  EXPECT_EQ(g.g_FadeSpeed, 0.02);
  EXPECT_EQ(g.g_ScoreToBeSent, -1);
}

TEST(Boot, GameResetLeavesScoreLivesAndBalanceAlone) {
  Harness h;
  tb::Globals& g = h.g();
  g.g_Score = 4321;
  g.g_Lives = 2;
  g.g_TotalCoins = 777;
  g.g_BoughtBarFire = 515;
  g.g_BallSpeed = 12;
  g.g_Fire = 300;
  g.g_Coins = 40;
  g.g_AmountOfLinesCreated = 9;
  tb::GameReset(h.w());
  EXPECT_EQ(g.g_Score, 4321);
  EXPECT_EQ(g.g_Lives, 2);
  EXPECT_EQ(g.g_TotalCoins, 777);
  EXPECT_EQ(g.g_BoughtBarFire, 515);
  EXPECT_EQ(g.g_BallSpeed, 7);
  EXPECT_EQ(g.g_Fire, 0);
  // The 40 coins are dropped, not added to g_TotalCoins, which stays at 777; any transfer has to
  // happen before the reset.
  EXPECT_EQ(g.g_Coins, 0);
  EXPECT_EQ(g.g_AmountOfLinesCreated, 0);
}

// Which number globals each reset puts back: every number is first set to a
// value no global starts with, and those that come back to their start value
// are the reset's. A global given the wrong lifecycle shows up here by name.
TEST(Boot, EachResetPutsBackExactlyItsGlobals) {
  const std::set<std::string> life = {
      "g_BallSpeed",   "g_MultiBallActive", "g_BallCapture",     "g_BallDestroy",
      "g_BallSafe",    "g_BarProtection",   "g_BarExtraSize",    "g_CoinsAttracted",
      "g_DoubleCoins", "g_Fire",            "g_FireDelay",       "g_CannonCreted",
      "g_BadInvertMovement", "g_BadSlowDownBar"};
  // A new game puts back everything a lost life does, so a global added to the first set belongs
  // to both.
  std::set<std::string> game = life;
  game.insert({"g_Coins", "g_AmountOfLinesCreated", "g_CreateBricks", "g_CreateBadBricks",
               "g_BrickCanMove", "g_BallIncreaseSpeed", "g_PauseGame"});
  // A new player's: the shop's, the options that start off and the dialogs'.
  const std::set<std::string> start = {
      "g_LanguageSelected",  "g_InGameTutorial",    "g_LastMusicIndex",   "g_ExitGame",
      "g_TotalCoins",        "g_BoughtMultiball",   "g_BoughtReduceSpeed", "g_BoughtBallCapture",
      "g_BoughtExtraLife",   "g_BoughtBarFire",     "g_BoughtBallDestroy", "g_BoughtCoinsAttract",
      "g_BoughtBarLong",     "g_BoughtBallSave",    "g_BoughtDoubleCoins", "g_BoughtProtection",
      "g_BarExtraHealth",    "g_BarExtraSpeed",     "g_BarExtraTime",     "g_BarExtraLucky",
      "g_SelectedItem",      "g_HowManyStars",      "g_HighScoreShowInsert", "g_BestScoreSubmitted",
      "g_MessageBoxTextIndex", "g_MessageBoxResult", "g_TutoPage"};
  struct Case {
    const char* routine;
    std::function<void(Harness&)> run;
    std::set<std::string> reset;
  };
  const Case cases[] = {
      {"a lost life", [](Harness& h) { tb::GemeLoseLife(h.w()); }, life},
      {"a new game", [](Harness& h) { tb::GameReset(h.w()); }, game},
      {"a new player", [](Harness& h) { tb::ResetGlobals(h.g(), tb::Lifecycle::Start); }, start},
  };
  constexpr double kDirty = 4242;
  const tb::Globals fresh;
  std::map<std::string, double> start_values;
  tb::ForEachGlobal(fresh, [&](const char* name, const auto& v) {
    // The globals have different types, and this picks out the plain numbers at compile time.
    // Arrays such as g_BoughtSlot are passed over and need a check of their own.
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, double>) start_values[name] = v;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    Harness h;
    // This has to follow the boot, which writes start values itself and would wipe out the marks.
    tb::ForEachGlobal(h.g(), [](const char*, auto& v) {
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, double>) v = kDirty;
    });
    h.g().g_BoughtSlot = {3, 3, 3};
    c.run(h);
    std::set<std::string> reset;
    tb::ForEachGlobal(h.g(), [&](const char* name, const auto& v) {
      // Any change counts, not just a return to the start value. If GemeLoseLife took a life off
      // g_Lives, 4242 would become 4241 and the name would turn up as an extra.
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, double>)
        if (v != kDirty) reset.insert(name);
    });
    EXPECT_EQ(reset, c.reset);
    // And each to the value a fresh set of globals holds.
    tb::ForEachGlobal(h.g(), [&](const char* name, const auto& v) {
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, double>)
        if (reset.count(name)) {
          EXPECT_EQ(v, start_values.at(name)) << name;
        }
    });
    // The loops above skip this array, so it was marked with 3s separately. Only the new player's
    // reset may bring back the -2s; comparing the expected set with start tells which case is
    // running.
    const bool slots_back = h.g().g_BoughtSlot == fresh.g_BoughtSlot;
    EXPECT_EQ(slots_back, c.reset == start) << "the slot states";
  }
}

TEST(Boot, GameSceneStartCountsBoughtLivesAndLaysTheTouchZones) {
  Harness::Config c;
  c.first_scene = tb::room_MainMenu;
  Harness h(c);
  // Set before the scene starts, because that is when the lives are counted: 2 bought ones bring
  // the total to 5.
  h.g().g_BarExtraHealth = 2;
  h.w().goto_scene(tb::room_Game1);
  h.step();
  EXPECT_EQ(h.g().g_Lives, 5);
  EXPECT_GT(h.g().g_VKeyLt, 0);
  // A touch on the lower left acts as the left arrow held down.
  h.step({{eng::RawEvent::Kind::PointerDown, eng::Key::Left, 0, 100, 900}});
  EXPECT_TRUE(h.w().input().held(eng::Key::Left));
  EXPECT_FALSE(h.w().input().held(eng::Key::Space));
  // The touch's position decides the key, not the key field of the event: this second touch also
  // carries Key::Left, yet it presses Space. The first finger lifts in the same step, so its zone
  // no longer holds a key.
  h.step({{eng::RawEvent::Kind::PointerUp, eng::Key::Left, 0, 100, 900},
          {eng::RawEvent::Kind::PointerDown, eng::Key::Left, 1, 400, 100}});
  EXPECT_TRUE(h.w().input().pressed(eng::Key::Space));
  // Just above the middle line, inside the 4-pixel gap: no key.
  h.step({{eng::RawEvent::Kind::PointerUp, eng::Key::Left, 1, 400, 100},
          {eng::RawEvent::Kind::PointerDown, eng::Key::Left, 0, 400, 510}});
  // With a 768 by 1024 screen the middle is at (384, 512), so (400, 510) lies right of centre and
  // 2 pixels above the line. Space above and Right below are the neighbouring zones that could
  // catch it by mistake.
  EXPECT_FALSE(h.w().input().held(eng::Key::Space));
  EXPECT_FALSE(h.w().input().held(eng::Key::Right));
}

// The number is passed in, so the choice can be tested without chance. The boundary lies between
// 49 and 50, and both ends of the range, 0 and 100, are covered.
TEST(Boot, ShopStartButtonChoosesAGameScene) {
  EXPECT_EQ(tb::ChooseGameRoom(0), tb::room_Game1);
  EXPECT_EQ(tb::ChooseGameRoom(49), tb::room_Game1);
  EXPECT_EQ(tb::ChooseGameRoom(50), tb::room_Game2);
  EXPECT_EQ(tb::ChooseGameRoom(100), tb::room_Game2);
}

}  // namespace

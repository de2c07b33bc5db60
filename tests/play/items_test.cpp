/*
 * Covers what falls from broken bricks and what it does: the drop table, good and bad items,
 * enemies, coins, and the pause and hint displays. Most tests place an item just above the bat,
 * step once so that it is caught, and compare the global countdown or counter it changes. Where
 * chance decides, Scripted queues the random draws in the order the game asks for them, so a
 * change in that order breaks the tests. Balls are often given a tiny speed to keep them in play
 * without hitting anything.
 */
#include <cmath>
#include <map>

#include "play/drops.h"
#include "play/hud.h"
#include "play/items.h"
#include "play/powerups.h"
#include "tests/play/field.h"

namespace {

using test::Field;

// A field whose random draws can be forced.
struct Scripted : Field {
  // Not owned: the world takes the generator over in the constructor, so this pointer is good only
  // while the world keeps it.
  eng::ScriptedRandom* rng;
  Scripted() {
    auto r = std::make_unique<eng::ScriptedRandom>(5);
    // Taken before the move below, which leaves r empty.
    rng = r.get();
    w().set_random(std::move(r));
    brick(96, 200, 0);  // keeps the field from refilling
  }
  // The drop roll with r forced (the coin's spin timer draws first).
  void roll(double r) {
    // Draws are served in the order pushed, so the coin's value must go in before the roll.
    rng->push_int(30);
    rng->push_int(r);
    tb::CreateBonus(w(), 300, 500);
  }
  int items() {
    int n = 0;
    // Coins are not a FallingItem, so a roll that gives only a coin leaves this count unchanged.
    w().each("FallingItem", [&](eng::Entity&) { ++n; });
    return n;
  }
};

TEST(Drops, TableCasesWithAForcedRoll) {
  // The roll r runs from 0 to 1000. Some entries also need enough rows created: 865 drops nothing
  // at two rows, while 855 already gives Sub10.
  struct Case {
    const char* what;
    double r, lines;
    const char* falling;  // an item already falling, or null
    const char* dropped;  // null: only the coin
  } cases[] = {
      {"a multi-ball already falls", 10, 0, "MultiBall", nullptr},
      {"top of the range", 1000, 0, nullptr, nullptr},
      {"the quiet middle", 500, 0, nullptr, nullptr},
      {"the single extra-life value", 235, 0, nullptr, "Energy"},
      {"too few rows for 25 coins", 865, 2, nullptr, nullptr},
      {"ten coins from two rows", 855, 2, nullptr, "Sub10"},
      {"the first value", 0, 0, nullptr, "MultiBall"},
      {"strong row late in a game", 915, 15, nullptr, "StrongBrick"},
  };
  for (const Case& c : cases) {
    Scripted f;
    f.g().g_AmountOfLinesCreated = c.lines;
    if (c.falling) f.w().create(c.falling, 600, 300);
    const int before = f.items();
    f.roll(c.r);
    EXPECT_EQ(f.w().count("Coin"), 1) << c.what;
    if (c.dropped) {
      EXPECT_EQ(f.items(), before + 1) << c.what;
      // Adds one when an item of the same type was falling before the roll.
      EXPECT_EQ(f.w().count(c.dropped), 1 + (c.falling && std::string(c.falling) == c.dropped)) << c.what;
    } else {
      EXPECT_EQ(f.items(), before) << c.what;
    }
  }
}

std::map<std::string, int> distribution(const tb::Globals& g, double facing) {
  std::map<std::string, int> n;
  // Both ends count, which makes 1001 values. Calling DropFor for each one replaces sampling with
  // an exact count.
  for (int r = 0; r <= 1000; ++r) {
    const char* item = tb::DropFor(g, facing, r);
    ++n[item ? item : "nothing"];
  }
  return n;
}

TEST(Drops, TheThousandAndOneValuesDivideAsTheTableSays) {
  tb::Globals g;
  // Fifteen rows are enough to open the late entries, such as StrongBrick.
  g.g_AmountOfLinesCreated = 15;
  g.g_BallSpeed = 8;
  const std::map<std::string, int> expected = {
      {"MultiBall", 50}, {"BarLong", 30}, {"Safe", 50}, {"Capture", 20}, {"CoinAttract", 30},
      {"Fire", 20}, {"2X", 15}, {"Destroy", 20}, {"Energy", 1}, {"Protection", 14},
      {"Sub10", 10}, {"Sub25", 10}, {"Sub50", 5}, {"Sub100", 5}, {"BadAddBallSpeed", 10},
      {"BadInvertDirection", 5}, {"ReduceBarSpeed", 5}, {"AddBricks", 10}, {"StrongBrick", 10},
      {"nothing", 681}};
  // The bands follow one another from 0: MultiBall has 0 to 49, BarLong 50 to 79, Safe 80 to 129.
  // Altogether 320 values drop an item and 681 do not.
  EXPECT_EQ(distribution(g, 1), expected);

  auto mirrored = distribution(g, -1);
  EXPECT_EQ(mirrored.count("BarLong"), 0u);
  // The 30 values of BarLong join the 50 of Safe when the bat faces the other way.
  EXPECT_EQ(mirrored["Safe"], 80) << "50 to 79 fall through to the ball safe";
  g.g_BallSpeed = 10;
  mirrored = distribution(g, -1);
  EXPECT_EQ(mirrored["SpeedReduce"], 70);

  g.g_BallSpeed = 8;
  g.g_MultiBallActive = 2;
  // The one extra-life value gains 20 more while several balls fly, and likewise while capture
  // runs. The same globals are reused, so each effect is put back to 0 before the next is tried.
  EXPECT_EQ(distribution(g, 1)["Energy"], 21);
  g.g_MultiBallActive = 0;
  g.g_BallCapture = 100;
  EXPECT_EQ(distribution(g, 1)["Energy"], 21);
  g.g_BallCapture = 0;
  g.g_Fire = 100;
  auto fire = distribution(g, 1);
  EXPECT_EQ(fire.count("Protection"), 0u) << "236 to 249 drop nothing while fire lasts";
  EXPECT_EQ(fire.count("MultiBall"), 0u);
}

TEST(Items, CaptureDuringMultiBallPassesTheBatAndSmokesBlue) {
  Scripted f;
  // No extra balls are made; this global alone tells the item that several are flying.
  f.g().g_MultiBallActive = 2;
  const uint64_t item = f.w().create("Capture", f.bat().x, tb::field::kBatY - 40).serial();
  f.steps(6);
  EXPECT_TRUE(f.w().alive(item));
  EXPECT_EQ(f.g().g_BallCapture, 0);
  f.steps(20);
  EXPECT_FALSE(f.w().alive(item));
  EXPECT_EQ(f.w().count("ParticleSmokeBlue"), 1);
}

TEST(Items, FireAtLevelFiveLastsFifteenSecondsOrAThirdWithThreeBalls) {
  for (int balls : {1, 3}) {
    Scripted f;
    // Level five is stored as 5 x 256.
    f.g().g_BoughtBarFire = 5 * 256 + 1;
    // Almost still, so the ball neither breaks bricks nor falls during the 900 frames.
    f.fly(300, 500, 90, 0.001);
    if (balls == 3) {
      f.g().g_MultiBallActive = 2;
      f.w().create("Ball1", 400, 500).speed = 0.001;
      f.w().create("Ball2", 500, 500).speed = 0.001;
    }
    f.w().create("Fire", f.bat().x, tb::field::kBatY - 10);
    f.step();
    const double start = f.g().g_Fire;
    // Three frames of slack leave room for each ball to have counted once in the frame of the
    // catch.
    EXPECT_NEAR(start, 15 * 60, 3);
    EXPECT_EQ(f.w().count("BatCannon"), 1);
    int frames = 0;
    while (f.g().g_Fire > 0 && frames < 2000) f.step(), ++frames;
    // Every ball in play takes one off the countdown each frame: 900 frames with one ball, 900 / 3
    // = 300 with three.
    EXPECT_NEAR(frames, 15 * 60 / balls, 2) << balls << " balls";
    EXPECT_EQ(f.w().count("BatCannon"), 0);
  }
}

TEST(Items, LargeBatIsPushedOutOfTheWallInFivePixelSteps) {
  Scripted f;
  // The normal bat reaches 60 pixels to each side, which leaves a gap of 2. The large one overlaps
  // the wall and has to move left.
  f.bat().x = tb::field::kWallRight - 62;  // normal bat just clear of the wall
  const double x0 = f.bat().x;
  tb::StartLargeBat(f.w(), 300);
  EXPECT_TRUE(f.bat().sprite_is("spr_BatLargeStand1"));
  EXPECT_FALSE(f.w().place_meeting(f.bat(), f.bat().x, f.bat().y, "Wall"));
  EXPECT_LT(f.bat().x, x0);
  // No remainder means the push was made of whole 5-pixel steps.
  EXPECT_EQ(std::fmod(x0 - f.bat().x, 5), 0);
}

TEST(Items, BallSafeResetsToTheFullLength) {
  Scripted f;
  f.g().g_BoughtBallSave = 2 * 256;
  f.w().create("SafeBar", 384, tb::field::kSafeBarY);
  // A leftover of 100 frames. The catch sets the length to 600 instead of adding up to 700, and
  // keeps the bar that is already there.
  f.g().g_BallSafe = 100;
  f.w().create("Safe", f.bat().x, tb::field::kBatY - 10);
  f.step();
  EXPECT_EQ(f.w().count("SafeBar"), 1);
  EXPECT_NEAR(f.g().g_BallSafe, 10 * 60, 2);
}

TEST(Items, ReduceSpeedCountsOnePerBallAndStopsAtEight) {
  struct Case {
    int balls;
    double from, to;
  } cases[] = {{1, 8, 8}, {1, 10, 9}, {3, 10, 8}, {3, 15, 12}};
  for (const Case& c : cases) {
    Scripted f;
    f.fly(300, 500, 90, c.from);
    if (c.balls == 3) {
      f.g().g_MultiBallActive = 2;
      f.w().create("Ball1", 400, 500);
      f.w().create("Ball2", 500, 500);
    }
    f.g().g_BallSpeed = c.from;
    tb::CatchReduceSpeed(f.w());
    EXPECT_EQ(f.g().g_BallSpeed, c.to) << c.balls << " balls from " << c.from;
    // The extra balls were never given the starting speed, so equal speeds here come from the
    // catch setting every ball in play.
    f.w().each("BallParent", [&](eng::Entity& b) { EXPECT_EQ(b.speed, c.to); });
  }
}

TEST(Items, AnIconCaughtAgainWhileFadingComesBackInFull) {
  Scripted f;
  // Close enough to the end for the icon to be fading already.
  f.g().g_CoinsAttracted = 15;
  tb::ShowIcon(f.w(), "ShowCoinAttract");
  f.fly(300, 500, 90, 0.001);
  f.steps(5);
  eng::Entity* icon = f.w().first("ShowCoinAttract");
  ASSERT_NE(icon, nullptr);
  EXPECT_LT(icon->image_alpha, 1);
  f.w().create("CoinAttract", f.bat().x, tb::field::kBatY - 10);
  f.step();
  // The same entity must recover; the pointer from before the catch is read again, not a new icon.
  EXPECT_TRUE(icon->visible);
  EXPECT_NEAR(icon->image_alpha, 1, 1e-9);
}

TEST(Items, ProtectionReplacesTheShieldAndRestartsItsLength) {
  Scripted f;
  tb::StartProtection(f.w(), 50);
  // The serial tells the old shield from its replacement, since the count is 1 either way.
  const uint64_t old = f.w().first("ProtectionSmall")->serial();
  f.steps(10);
  f.w().create("Protection", f.bat().x, tb::field::kBatY - 10);
  f.step();
  EXPECT_FALSE(f.w().alive(old));
  EXPECT_EQ(f.w().count("ProtectionSmall"), 1);
  // Seven seconds from the catch; what was left of the first 50 frames is not added.
  EXPECT_NEAR(f.g().g_BarProtection, 7 * 60, 2);
}

TEST(Items, MultiBallMakesTheOtherTwoBalls) {
  Scripted f;
  f.fly(300, 500, 90, 7);
  f.g().g_BallCapture = 300;
  tb::CatchMultiBall(f.w(), 0, 0);
  // Counts the extra balls, so 2 means three in play.
  EXPECT_EQ(f.g().g_MultiBallActive, 2);
  EXPECT_EQ(f.w().count("Ball1"), 1);
  EXPECT_EQ(f.w().count("Ball2"), 1);
  // Set to 1 and not 0, so that capture still ends through its own countdown.
  EXPECT_EQ(f.g().g_BallCapture, 1) << "capture ends at its next count";
  f.w().each("BallParent", [](eng::Entity& b) { EXPECT_GT(b.speed, 0); });
}

TEST(BadItems, CatchesCostAndHamper) {
  struct Case {
    const char* item;
    double protection;
    double coins_before, coins_after;
    bool sound;
  } cases[] = {
      {"Sub50", 0, 30, 0, true},
      {"Sub10", 0, 30, 20, true},
      {"Sub100", 200, 300, 300, false},
  };
  for (const Case& c : cases) {
    Scripted f;
    f.g().g_Coins = c.coins_before;
    f.g().g_BarProtection = c.protection;
    const uint64_t item = f.w().create(c.item, f.bat().x, tb::field::kBatY - 10).serial();
    // Clears earlier voices, so only a sound made by the catch is counted.
    f.audio().stop_all();
    f.step();
    EXPECT_FALSE(f.w().alive(item)) << c.item;
    EXPECT_EQ(f.g().g_Coins, c.coins_after) << c.item;
    EXPECT_EQ(f.sounds("snd_CoinLost") == 1, c.sound) << c.item;
  }
}

TEST(BadItems, FasterBallsStopAtFifteen) {
  struct Case {
    int balls;
    double from, to;
  } cases[] = {{1, 15, 15}, {3, 13, 15}, {1, 9, 10}};
  for (const Case& c : cases) {
    Scripted f;
    f.fly(300, 500, 90, c.from);
    if (c.balls == 3) {
      f.g().g_MultiBallActive = 2;
      f.w().create("Ball1", 400, 500);
      f.w().create("Ball2", 500, 500);
    }
    f.g().g_BallSpeed = c.from;
    f.w().create("BadAddBallSpeed", f.bat().x, tb::field::kBatY - 10);
    f.step();
    EXPECT_EQ(f.g().g_BallSpeed, c.to);
  }
}

TEST(BadItems, InversionRestartsItsFullSevenSeconds) {
  Scripted f;
  // Two seconds left over, which must be replaced by 420 and not added to it.
  f.g().g_BadInvertMovement = 120;
  f.w().create("BadInvertDirection", f.bat().x, tb::field::kBatY - 10);
  f.step();
  EXPECT_EQ(f.g().g_BadInvertMovement, 7 * 60) << "caught after the ball counted this frame";
}

TEST(BadItems, TwoExtraRowsThirtyFramesApartBringOneRow) {
  Scripted f;
  f.fly(300, 600, 90, 0.0001);
  f.g().g_CreateBricks = 20;
  f.w().create("AddBricks", f.bat().x, tb::field::kBatY - 10);
  f.step();
  EXPECT_EQ(f.g().g_CreateBricks, 65) << "the row due in 20 frames now comes in 65";
  // The row is 36 frames away after these, and the second catch sets it back to 65. Both items
  // share one countdown, so the second delays the row instead of adding another.
  f.steps(29);
  f.w().create("AddBricks", f.bat().x, tb::field::kBatY - 10);
  f.step();
  EXPECT_EQ(f.g().g_CreateBricks, 65);
  f.steps(64);
  EXPECT_EQ(f.w().count("Brick"), 1);
  f.step();
  EXPECT_EQ(f.w().count("Brick"), 11) << "one row, 65 frames after the second item";
  // Well short of the regular wait for the next row, so no further bricks may appear.
  f.steps(200);
  EXPECT_EQ(f.w().count("Brick"), 11);
}

TEST(Enemies, TheDrawChoosesTheSide) {
  // The two values on either side of the limit: 49 brings the enemy in from the right, 50 from the
  // left.
  for (double draw : {49.0, 50.0}) {
    Scripted f;
    // The side is drawn first, then the height. Both replace the position given to create.
    f.rng->push_int(draw);
    f.rng->push_int(200);  // the height: 180 + 200
    auto& e = f.w().create("Enemy01", -100, -100);
    if (draw < 50) {
      EXPECT_EQ(e.x, 832);
      EXPECT_LT(e.hspeed(), 0);
      EXPECT_EQ(e.image_xscale, 1);
    } else {
      EXPECT_EQ(e.x, -64);
      EXPECT_GT(e.hspeed(), 0);
      EXPECT_EQ(e.image_xscale, -1);
    }
    EXPECT_EQ(e.y, 380);
  }
}

TEST(Enemies, AHitGivesScoreAndTenCoinsAndASecondBallPassesThrough) {
  Scripted f;
  f.g().g_AmountOfLinesCreated = 7;
  // At least 50, so the enemy enters from the left at x = -64; it is then moved to 300, above the
  // ball.
  f.rng->push_int(60);
  f.rng->push_int(220);  // y = 400
  auto& e = f.w().create("Enemy02", -100, -100);
  e.x = 300;
  f.fly(300, 440, 90, 6);
  f.steps(8);
  EXPECT_TRUE(e.sprite_is("spr_Enemy02_GetHit"));
  EXPECT_EQ(f.sounds("snd_Crow"), 1);
  EXPECT_GT(f.ball().vspeed(), 0) << "the first ball bounced off";
  // A second ball flying through during the hit frames neither bounces nor hits.
  f.g().g_MultiBallActive = 1;
  auto& second = f.w().create("Ball1", e.x, e.y + 30);
  second.direction = 90;
  second.speed = 5;
  // The hit has happened but has not been paid yet: the score comes only when the hit frames are
  // over, which the loop below waits for.
  const double score_before = f.g().g_Score;
  f.steps(2);
  EXPECT_EQ(second.direction, 90);
  EXPECT_EQ(f.g().g_Score, score_before);
  int frames = 0;
  while (f.g().g_Score == score_before && frames < 20) f.step(), ++frames;
  // Fits 10 x 7 + 1 for the seven rows set above; a brick would give 10 x 8 = 80.
  EXPECT_EQ(f.g().g_Score - score_before, 71);
  EXPECT_EQ(f.w().count("CoinGo"), 1);
  const double coins = f.g().g_Coins;
  frames = 0;
  while (f.w().exists("CoinGo") && frames < 300) f.step(), ++frames;
  // The ten coins travel with CoinGo, so the total is complete only once it has gone.
  EXPECT_EQ(f.g().g_Coins - coins, 10);
}

TEST(Hud, PauseAndASecondPressResume) {
  Scripted f;
  eng::Entity& ball = f.fly(300, 500, 90, 7);
  tb::PressPause(f.w());
  EXPECT_EQ(f.g().g_PauseGame, 1);
  EXPECT_EQ(f.w().count("ButtonPauseResume"), 1);
  EXPECT_EQ(f.w().count("ControlScore"), 1) << "the HUD stays awake";
  // Taken after the pause, so any movement in the next ten frames shows.
  const double y = ball.y;
  f.steps(10);
  EXPECT_EQ(ball.y, y);
  tb::PressPause(f.w());
  EXPECT_EQ(f.g().g_PauseGame, 0);
  EXPECT_EQ(f.w().count("ButtonPauseResume"), 0);
  EXPECT_EQ(f.w().count("ButtonExitGame"), 0);
  f.step();
  EXPECT_LT(ball.y, y);
}

TEST(Hud, PauseButtonAndPKeyPauseWithoutLaunching) {
  Scripted f;
  eng::Entity* pause = f.w().first("ButtonPause");
  // A touch this high would otherwise act as Space and launch the ball.
  f.press(pause->x, pause->y);
  EXPECT_EQ(f.g().g_PauseGame, 1);
  EXPECT_EQ(f.control().go, 0) << "the touch zone under the button does not launch";
  eng::Entity* exit = f.w().first("ButtonExitGame");
  ASSERT_NE(exit, nullptr);
  f.press(exit->x, exit->y);
  EXPECT_EQ(f.g().g_PauseGame, 0);
  // Already 2, so the controller has acted on the exit request; the pause had to end for that.
  EXPECT_EQ(f.g().g_ExitGame, 2);
  Scripted k;
  k.key_down(eng::Key::P);
  EXPECT_EQ(k.g().g_PauseGame, 1);
}

TEST(Hud, NoPauseWhileTheSceneCloses) {
  Scripted f;
  f.g().g_Lives = 0;  // the game ends on the next frame and the fade-out starts
  f.step();
  ASSERT_EQ(f.w().count("fadeOutBlack"), 1);
  tb::PressPause(f.w());
  // The second way into a pause. Both the button and the suspension are refused once the fade-out
  // exists.
  f.system().suspended = true;
  f.step();
  EXPECT_EQ(f.g().g_PauseGame, 0);
  EXPECT_EQ(f.run_until_scene(tb::room_GameOver, 100), 50);
}

TEST(Hud, SpanishPauseLabelsWithEnglishHints) {
  test::Harness::Config c = test::game_config();
  // The language has to be set before the game boots, so this test builds a Harness itself instead
  // of a Field.
  c.language = "es";
  test::Harness h(c);
  EXPECT_EQ(h.w().count("ShowBallArea"), 1);
  tb::PressPause(h.w());
  // The labels are drawn text: check them through a renderer that records lines.
  struct Recorder : eng::NullRenderer {
    std::vector<std::string> lines;
    bool draws() const override { return true; }  // it keeps the lines
    void text_line(int, double, double, std::string_view s, eng::Color, double, double) override {
      // Makes a string of its own, since the view may not outlive the call.
      lines.emplace_back(s);
    }
  } rec;
  eng::Draw d(rec);
  h.w().each("ButtonPauseResume", [&](eng::Entity& e) { e.on_draw(h.w(), d); });
  h.w().each("ButtonExitGame", [&](eng::Entity& e) { e.on_draw(h.w(), d); });
  // Resumes the game, because the hint objects sleep during a pause and are not found by type.
  // They are drawn in the overlay pass, unlike the buttons.
  tb::PressPause(h.w());
  h.w().each("ShowLeftArea", [&](eng::Entity& e) { e.on_draw_overlay(h.w(), d); });
  auto has = [&](const std::string& s) {
    return std::find(rec.lines.begin(), rec.lines.end(), s) != rec.lines.end();
  };
  EXPECT_TRUE(has("CONTINUAR"));
  EXPECT_TRUE(has("SALIR DEL JUEGO"));
  EXPECT_TRUE(has("to move to left."));
}

TEST(Hud, HintsEndForGoodOnlyAfterAPlayersLaunch) {
  {
    Field f;
    f.brick(96, 200, 0);
    // The timer takes the hints off the screen but leaves the flag at 0, so they may return in the
    // next game. Only a launch by the player sets it to 1.
    f.steps(10 * 60);  // the automatic launch
    EXPECT_EQ(f.w().count("ShowBallArea"), 0);
    EXPECT_EQ(f.g().g_InGameTutorial, 0);
  }
  Field f;
  f.brick(96, 200, 0);
  f.launch();
  EXPECT_EQ(f.w().count("ShowBallArea") + f.w().count("ShowLeftArea"), 0);
  EXPECT_EQ(f.g().g_InGameTutorial, 1);
  f.w().goto_scene(tb::room_Game2);
  // The scene change takes effect with this frame.
  f.step();
  EXPECT_EQ(f.w().count("ShowBallArea"), 0) << "the next game shows no hints";
}

TEST(Hud, RecoveredBallNoticeShowsThreeSecondsThenFades) {
  Scripted f;
  auto& n = f.w().create_as<tb::RecoverBallText>("RecoverBallText", 384, 512);
  const uint64_t id = n.serial();
  f.steps(179);
  EXPECT_EQ(n.alpha, 1);
  f.step();  // the 180th drawing is still full, then the fade starts
  EXPECT_NEAR(n.alpha, 0.95, 1e-9);
  // Each frame takes off 0.05, so 18 more leave 0.05 and the next one reaches 0 and removes the
  // notice.
  f.steps(18);
  EXPECT_TRUE(f.w().alive(id));
  f.step();
  EXPECT_FALSE(f.w().alive(id));
}

TEST(Coins, CaughtCoinsCountDoubleWhileTwoXLasts) {
  Scripted f;
  f.g().g_DoubleCoins = 600;
  f.fly(300, 500, 90, 0.001);
  f.w().create("Coin", f.bat().x, tb::field::kBatY - 10);
  f.step();
  // One coin counted twice. With the effect over, the next coin adds one, which makes 3.
  EXPECT_EQ(f.g().g_Coins, 2);
  EXPECT_EQ(f.w().count("2X_Show"), 1);
  f.g().g_DoubleCoins = 0;
  f.w().create("Coin", f.bat().x, tb::field::kBatY - 10);
  f.step();
  EXPECT_EQ(f.g().g_Coins, 3);
}

TEST(Coins, AttractedCoinKeepsItsCourseAfterTheAttractorEnds) {
  Scripted f;
  f.g().g_CoinsAttracted = 2;
  auto& c = f.w().create("Coin", 600, 300);
  f.step();
  f.step();
  // Recorded after the attractor's two frames; the coin must hold this course and not turn to fall
  // straight down.
  const double dir = c.direction;
  EXPECT_DOUBLE_EQ(c.speed, 8);
  f.steps(5);
  EXPECT_DOUBLE_EQ(c.direction, dir);
}

TEST(Coins, LostLifeClearsCoinsAndItemsButNotFlyingCoins) {
  Scripted f;
  f.w().create("Coin", 300, 300);
  f.w().create("Fire", 300, 300);
  f.w().create("CoinGo", 300, 300);
  tb::DestroyObjects(f.w());
  EXPECT_EQ(f.w().count("Coin"), 0);
  EXPECT_EQ(f.w().count("FallingItem"), 0);
  // These coins are already won and are added on arrival, so clearing them would lose them.
  EXPECT_EQ(f.w().count("CoinGo"), 1);
}

}  // namespace

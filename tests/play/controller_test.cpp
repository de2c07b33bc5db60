/*
 * Covers the controller's schedule: filling an empty field, timing and mixing new rows, raising
 * the ball speed, ending or leaving a game, pausing and music. Tests shorten long waits by writing
 * the countdown globals, which are in frames at 60 to the second, and then step over the moment of
 * interest. Chance is handled by repeating a test over fixed seeds, so the results stay
 * repeatable.
 */
#include "tests/play/field.h"

#include "shell/fade.h"

namespace {

using test::Field;

TEST(Controller, RowTimerAndRefillTables) {
  const std::pair<double, double> rows[] = {{0, 15}, {6, 15}, {7, 14}, {9, 14}, {10, 13},
                                            {12, 13}, {13, 12}, {14, 12}, {15, 11}, {17, 11},
                                            {18, 10}, {40, 10}};
  // Seconds between rows fall from 15 to 10 as rows are created. The changes come at 7, 10, 13, 15
  // and 18, so the 12-second band covers only 13 and 14.
  for (const auto& [l, s] : rows) EXPECT_EQ(tb::RowSeconds(l), s) << "L = " << l;
  const std::pair<double, int> refills[] = {{0, 10}, {19, 10}, {20, 11}, {22, 13}, {24, 15}, {25, 16}, {30, 16}};
  // From 20 rows on the refill is L - 9, capped at 16: 22 gives 13, 25 gives 16, and 30 still
  // gives 16.
  for (const auto& [l, n] : refills) EXPECT_EQ(tb::RefillRows(l), n) << "L = " << l;
}

TEST(Controller, AnEmptyFieldIsFilledWithTenRowsInTheFirstFrame) {
  Field f;
  EXPECT_EQ(f.w().count("Brick"), 0);
  f.step();
  EXPECT_EQ(f.w().count("Brick"), 100);
  EXPECT_EQ(f.g().g_AmountOfLinesCreated, 10);
}

TEST(Controller, EmptyingTheFieldLateBringsMoreRows) {
  Field f;
  // At 22 rows the refill is 13 rows of ten bricks, and the counter moves on to 22 + 13 = 35.
  f.g().g_AmountOfLinesCreated = 22;
  f.step();
  EXPECT_EQ(f.w().count("Brick"), 130);
  EXPECT_EQ(f.g().g_AmountOfLinesCreated, 35);
  // Refill rows stand at y = 120 + 32 r and take kinds 0 to 7.
  double lowest = 0;
  f.w().each("Brick", [&](eng::Entity& b) {
    lowest = std::max(lowest, b.y);
    EXPECT_LE(static_cast<tb::Brick&>(b).what, 7);
  });
  // Thirteen rows are numbered 0 to 12, so the lowest stands at 504.
  EXPECT_EQ(lowest, 120 + 32 * 12);
}

TEST(Controller, RowTimerWaitsWhileTheBallRests) {
  Field f;
  f.brick(96, 300, 0);
  const double before = f.g().g_CreateBricks;
  f.steps(100);
  EXPECT_EQ(f.g().g_CreateBricks, before);
  // Marks the ball as in play without launching it, which is all the timer waits for.
  f.control().go = 1;
  f.steps(10);
  EXPECT_EQ(f.g().g_CreateBricks, before - 10);
}

TEST(Controller, BadItemRowComesWithItsWarningThen64FramesLater) {
  Field f;
  f.brick(96, 600, 0);
  f.fly(400, 500, 80, 0.0001);  // in play, barely moving
  // The first step takes this to 64, where the warning appears; 64 more frames bring it to 0 and
  // the row.
  f.g().g_CreateBricks = 65;
  f.step();
  EXPECT_EQ(f.w().count("CreateBricks"), 1);
  EXPECT_EQ(f.w().count("Brick"), 1);
  f.steps(63);
  EXPECT_EQ(f.w().count("Brick"), 1);
  f.step();
  EXPECT_EQ(f.w().count("Brick"), 11);
  EXPECT_EQ(f.w().count("CreateBricks"), 1) << "the warning is still showing";
  EXPECT_EQ(f.g().g_CreateBricks, 15 * 60) << "the next row follows the schedule";
  // The push-down takes the new row from 90 to 122 in 16 frames.
  f.steps(16);
  double top = 1e9;
  // The old brick at 600 is pushed down too, so the minimum picks out the new row.
  f.w().each("Brick", [&](eng::Entity& b) { top = std::min(top, b.y); });
  EXPECT_EQ(top, 122);
}

TEST(Controller, RowKindsFollowTheRowsCreated) {
  struct Case {
    double lines;
    double bad;
    int max_kind;
  } cases[] = {{0, 0, 6}, {9, 0, 6}, {10, 0, 7}, {19, 0, 7}, {20, 0, 8}, {3, 1, 8}};
  for (const Case& c : cases) {
    int seen_max = -1, seen_min = 9;
    // Forty seeds give 400 bricks a case, enough for the highest allowed kind to turn up.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      Field f(0, seed);
      f.brick(96, 600, 0);
      f.g().g_AmountOfLinesCreated = c.lines;
      f.g().g_CreateBadBricks = c.bad;
      f.control().go = 1;
      // One frame left, so the next step creates the row.
      f.g().g_CreateBricks = 1;
      f.step();
      f.w().each("Brick", [&](eng::Entity& b) {
        if (b.y != 92) return;  // the new row, one push-down step in
        const int k = static_cast<int>(static_cast<tb::Brick&>(b).what);
        seen_max = std::max(seen_max, k);
        seen_min = std::min(seen_min, k);
      });
      if (c.bad == 1) {
        // The request is used up by one row.
        EXPECT_EQ(f.g().g_CreateBadBricks, 0);
      }
    }
    if (c.bad == 1) {
      EXPECT_EQ(seen_min, 8) << "a strong row whatever L is";
    } else {
      EXPECT_EQ(seen_max, c.max_kind) << "L = " << c.lines;
    }
  }
}

TEST(Controller, SpeedRampRunsWhileRestingAndStopsAtFifteen) {
  Field f;
  f.brick(96, 300, 0);
  f.steps(20 * 60 - 1);
  EXPECT_EQ(f.g().g_BallSpeed, 7);
  f.step();
  EXPECT_EQ(f.g().g_BallSpeed, 8);
  // At the cap a due increase leaves the speed alone but still restarts the 20-second count.
  f.g().g_BallSpeed = 15;
  f.g().g_BallIncreaseSpeed = 1;
  f.step();
  EXPECT_EQ(f.g().g_BallSpeed, 15);
  EXPECT_EQ(f.g().g_BallIncreaseSpeed, 20 * 60);
}

TEST(Controller, EndOfTheGameBooksTheCoinsAndComparesWithTheTenthScore) {
  struct Case {
    double score;
    const char* tenth;
    double insert;
  } cases[] = {{500, "400", 1}, {400, "400", 2}, {300, "400", 2}, {10, "", 1}};
  for (const Case& c : cases) {
    Field f;
    f.brick(96, 300, 0);
    // The table holds text while the score is a number. A tie with the tenth place does not earn
    // an entry: 400 against "400" gives 2, the same as a lower score.
    f.g().g_HighScoreTable[9][1] = c.tenth;
    f.g().g_Score = c.score;
    f.g().g_Coins = 42;
    f.g().g_Lives = 0;
    f.step();
    // The total starts at 1000 in these tests, so 42 coins make 1042. Lives stay at 0 in the later
    // frames, so a second booking would show.
    EXPECT_EQ(f.g().g_TotalCoins, 1042);
    EXPECT_EQ(f.g().g_HighScoreShowInsert, c.insert) << c.score << " vs " << c.tenth;
    EXPECT_EQ(f.control().out, 1);
    EXPECT_EQ(f.g().g_FadeNextRoom, tb::room_GameOver);
    f.steps(5);
    EXPECT_EQ(f.g().g_TotalCoins, 1042) << "booked once";
    EXPECT_EQ(f.run_until_scene(tb::room_GameOver, 100), 50);
  }
}

TEST(Controller, LeavingThroughTheExitButtonLosesTheGamesCoins) {
  Field f;
  f.brick(96, 300, 0);
  f.g().g_Coins = 42;
  f.g().g_HighScoreShowInsert = 0;
  f.g().g_ExitGame = 1;
  f.step();
  // The controller moves the request from 1 to 2 once it has acted on it.
  EXPECT_EQ(f.g().g_ExitGame, 2);
  EXPECT_TRUE(f.audio().voices().empty()) << "every sound stopped";
  f.run_until_scene(tb::room_GameOver, 100);
  EXPECT_EQ(f.g().g_TotalCoins, 1000);
  EXPECT_EQ(f.g().g_HighScoreShowInsert, 0);
}

TEST(Controller, SuspensionPausesEverythingButTheController) {
  Field f;
  f.brick(96, 300, 0);
  // Held as a reference, since a sleeping ball can no longer be found by type.
  eng::Entity& ball = f.fly(400, 500, 80, 7);
  f.step();
  f.system().suspended = true;
  f.step();
  EXPECT_EQ(f.g().g_PauseGame, 1);
  const double y = ball.y;
  const int enemy_timer = f.control().timer[0];
  f.steps(30);
  EXPECT_EQ(f.w().count("Ball"), 0) << "asleep balls are not found";
  EXPECT_EQ(f.control().timer[0], enemy_timer) << "the enemy timer stands still";
  EXPECT_EQ(ball.y, y) << "the ball stands still";
  EXPECT_FALSE(ball.active());
}

TEST(Controller, GameMusicIsOneOfTheFiveGameTracks) {
  // Indexed by track number, so entries 0 to 3 stay unused.
  bool seen[9] = {};
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Field f(0, seed);
    int playing = 0;
    for (int t = 4; t <= 8; ++t)
      if (f.sounds("track" + std::to_string(t)) == 1) seen[t] = true, ++playing;
    EXPECT_EQ(playing, 1);
  }
  for (int t = 4; t <= 8; ++t) EXPECT_TRUE(seen[t]) << "track" << t;
}

}  // namespace

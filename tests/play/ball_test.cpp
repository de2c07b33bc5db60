/*
 * Flies balls in a test field and checks how they bounce, how they are lost and what that does to
 * lives, timers and power-ups. Each test builds its own Field, places at least one brick, sets the
 * globals it needs, launches the ball with fly(x, y, direction, speed) and steps frames before
 * reading the result. Directions are in degrees with 0 to the right and 90 up, while y grows
 * downwards, so a falling ball has a positive vertical speed. The Field holds the ball, bat,
 * control and globals together, so nothing carries over between tests.
 */
#include "tests/play/field.h"

#include "engine/base/math.h"

namespace {

using test::Field;

// Flies the ball until it has touched the bat (its vertical motion turns up).
void until_bounced(Field& f, int limit = 200) {
  // The limit ends the loop if the ball never meets the bat. That is not reported here, so callers
  // have to check the direction afterwards.
  for (int i = 0; i < limit && f.ball().vspeed() > 0; ++i) f.step();
}

TEST(Ball, StraightDownOntoTheCentreLeavesStraightUp) {
  Field f;
  f.brick(96, 300, 0);
  f.g().g_BallSpeed = 9;
  f.fly(f.bat().x, 700, 270, 9);
  until_bounced(f);
  EXPECT_NEAR(f.ball().direction, 90, 1e-6);
  EXPECT_NEAR(f.ball().speed, 9, 1e-9);
}

TEST(Ball, RightOfCentreLeavesUpAndToTheRight) {
  for (double offset : {10.0, 30.0, 55.0}) {
    Field f;
    f.brick(96, 300, 0);
    f.g().g_BallSpeed = 9;
    f.fly(f.bat().x + offset, 700, 270, 9);
    until_bounced(f);
    EXPECT_GT(f.ball().direction, 0) << offset;
    EXPECT_LT(f.ball().direction, 90) << offset;
    EXPECT_NEAR(f.ball().speed, 9, 1e-9);
  }
  // Further out goes further right.
  Field a, b;
  for (Field* f : {&a, &b}) f->brick(96, 300, 0);
  a.fly(a.bat().x + 10, 700, 270, 9);
  b.fly(b.bat().x + 50, 700, 270, 9);
  until_bounced(a);
  until_bounced(b);
  // A smaller angle lies nearer to flat right, so the ball landing 50 from the centre must leave
  // at a lower angle than the one landing 10 from it.
  EXPECT_GT(a.ball().direction, b.ball().direction);
}

TEST(Ball, FlatIntoAWallNeverComesBackFlat) {
  // The raise is random within its range, so several seeds are tried to sample different angles.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Field f(0, seed);
    f.brick(96, 300, 0);
    f.fly(tb::field::kWallRight - 20, 600, 0, 7);
    // Five steps of 7 cover 35, more than the 20 between the ball and the wall, so the bounce
    // falls within them.
    for (int i = 0; i < 5; ++i) f.step();
    const double d = f.ball().direction;
    // Raised by 5 to 10 degrees, then mirrored by the wall: 170 to 175.
    EXPECT_GE(d, 170 - 1e-9) << seed;
    EXPECT_LE(d, 175 + 1e-9) << seed;
  }
}

TEST(Ball, HeavyBallKeepsItsCourseThroughARow) {
  Field f;
  for (int i = 0; i < 5; ++i) f.brick(96 + 64 * i, 400, i);
  f.brick(96, 200, 7);  // keeps the field from refilling
  f.g().g_BallDestroy = 600;
  f.fly(60 + 5, 400, 0, 8);
  // Fifty steps of 8 carry the ball 400 to the right, from 65 to 465, past the last brick of the
  // row at 352. Only the brick at height 200 is left.
  f.steps(50);
  EXPECT_NEAR(f.ball().direction, 0, 1e-9);
  EXPECT_EQ(f.w().count("Brick"), 1);
  EXPECT_EQ(f.ball().image_index, 1) << "the heavy look";
}

TEST(Ball, ThreeBallsCountSharedTimersThreeTimesAsFast) {
  Field f;
  f.brick(96, 300, 0);
  f.g().g_MultiBallActive = 2;
  // At this speed a ball drifts a tenth of a unit in 100 frames, so no bounce or loss disturbs the
  // timers.
  f.fly(300, 500, 45, 0.001);
  f.w().create("Ball1", 400, 500).speed = 0.001;
  f.w().create("Ball2", 500, 500).speed = 0.001;
  f.g().g_Fire = 15 * 60;
  f.g().g_DoubleCoins = 300;
  f.steps(100);
  // Each of the three balls takes one off per frame, which makes 300 in 100 frames: 900 falls to
  // 600, and the 300 of double coins runs out exactly.
  EXPECT_EQ(f.g().g_Fire, 15 * 60 - 300);
  EXPECT_EQ(f.g().g_DoubleCoins, 0);
}

TEST(Ball, LosingExtraBallsCostsNoLife) {
  Field f;
  f.brick(96, 300, 0);
  // Set by hand to match the two extra balls created below; losing both brings it to 0.
  f.g().g_MultiBallActive = 2;
  f.fly(300, 500, 90, 0.001);
  auto& b1 = f.w().create("Ball1", 300, 1000);
  auto& b2 = f.w().create("Ball2", 500, 1000);
  b1.speed = b2.speed = 0.001;
  const double lives = f.g().g_Lives;
  f.step();
  EXPECT_EQ(f.g().g_MultiBallActive, 0);
  EXPECT_EQ(f.g().g_Lives, lives);
  EXPECT_EQ(f.w().count("ParticleSpark"), 2);
  // The same depth that cost nothing for the extra balls now costs a life, because this is the
  // last ball in play.
  f.ball().y = 1000;
  f.step();
  EXPECT_EQ(f.g().g_Lives, lives - 1);
}

TEST(Ball, BoughtExtraLivesAreUsedFirst) {
  Field f;
  f.brick(96, 300, 0);
  f.g().g_BarExtraHealth = 2;
  f.g().g_Lives = 5;
  f.fly(300, 1000, 270, 1);
  f.step();
  // One loss lowers both numbers by one, 2 to 1 and 5 to 4, so the bought life does not spare
  // g_Lives.
  EXPECT_EQ(f.g().g_BarExtraHealth, 1);
  EXPECT_EQ(f.g().g_Lives, 4);
  EXPECT_EQ(f.bat().death, 1);
  EXPECT_EQ(f.bat().timer[0], 600);
  EXPECT_TRUE(f.w().exists("ParticleSpark") == false);
  // The bat brings the next ball when its death animation ends.
  f.steps(40);
  EXPECT_EQ(f.w().count("Ball"), 1);
  EXPECT_EQ(f.control().go, 0);
  EXPECT_EQ(f.bat().death, 0);
}

TEST(Ball, LosingALifeEndsEveryPowerUp) {
  Field f;
  f.brick(96, 300, 0);
  // Each value differs from what a reset would leave, so a power-up that was missed, or a total
  // that was wrongly cleared, shows up below.
  f.g().g_Fire = 100, f.g().g_BallSpeed = 12, f.g().g_BarExtraSize = 50, f.g().g_DoubleCoins = 7;
  f.g().g_Coins = 9, f.g().g_Score = 120, f.g().g_AmountOfLinesCreated = 4;
  f.w().create("SafeBar", 384, tb::field::kSafeBarY);
  f.fly(300, 1000, 270, 1);
  f.step();
  EXPECT_EQ(f.g().g_Fire, 0);
  // The ball speed goes back to 7, not to 0 as the other power-up values do. Coins, score and
  // lines created belong to the whole game and survive the loss.
  EXPECT_EQ(f.g().g_BallSpeed, 7);
  EXPECT_EQ(f.g().g_BarExtraSize, 0);
  EXPECT_EQ(f.g().g_DoubleCoins, 0);
  EXPECT_EQ(f.w().count("SafeBar"), 0);
  EXPECT_EQ(f.g().g_Coins, 9);
  EXPECT_EQ(f.g().g_Score, 120);
  EXPECT_EQ(f.g().g_AmountOfLinesCreated, 4);
}

TEST(Ball, ABallThatEscapesComesBackWithTheNotice) {
  Field f;
  f.brick(96, 300, 0);
  f.g().g_Fire = 100;
  const double lives = f.g().g_Lives;
  f.fly(384, -100, 90, 3);  // outside the top edge
  f.step();
  EXPECT_EQ(f.w().count("RecoverBallText"), 1);
  // An escape through the top is not the player's loss: no life goes, but power-ups such as fire
  // still end. Ball and bat return to the start position and wait there, with go at 0.
  EXPECT_EQ(f.g().g_Lives, lives);
  EXPECT_EQ(f.g().g_Fire, 0);
  EXPECT_EQ(f.w().count("Ball"), 1);
  EXPECT_EQ(f.ball().y, tb::field::kBatY - 22);
  EXPECT_EQ(f.bat().x, 384);
  EXPECT_EQ(f.bat().timer[0], 180);
  EXPECT_EQ(f.control().timer[0], 600);
  EXPECT_EQ(f.control().go, 0);
}

// The safety bar lies below the bat, so a ball it sends back meets the bat from underneath.
// ballSafe marks such a ball, and the bat must not turn it while that lasts.
TEST(Ball, AfterTheSafetyBarTheBallPassesUpThroughTheBat) {
  Field f;
  f.brick(96, 300, 0);
  f.w().create("SafeBar", 384, tb::field::kSafeBarY);
  f.g().g_BallSafe = 500;
  f.fly(f.bat().x, tb::field::kSafeBarY - 30, 270, 7);
  int bounced_at = -1;
  // Falling 30 at 7 a frame takes about five frames. The loop stops at the bounce itself, so
  // ballSafe is read while it is fresh.
  for (int i = 0; i < 10 && bounced_at < 0; ++i) {
    f.step();
    if (f.ball().vspeed() < 0) bounced_at = i;
  }
  ASSERT_GE(bounced_at, 0);
  auto& ball = static_cast<tb::BallParent&>(f.ball());
  EXPECT_GT(ball.ballSafe, 20);
  // It rises through the bat without turning.
  const double dir = ball.direction;
  // Ten steps of 7 lift the ball about 70, enough to clear the bat. An unchanged direction shows
  // that the bat did not touch it.
  f.steps(10);
  EXPECT_LT(ball.y, tb::field::kBatY - 30);
  EXPECT_NEAR(ball.direction, dir, 1e-9);
}

TEST(Ball, CaptureHoldsTheBallOnTheBat) {
  Field f;
  f.brick(96, 300, 0);
  f.g().g_BallCapture = 600;
  f.fly(f.bat().x + 20, 800, 270, 7);
  f.steps(30);
  EXPECT_EQ(f.control().go, 0);
  EXPECT_EQ(f.ball().speed, 0);
  EXPECT_EQ(f.ball().y, tb::field::kBatY - 22);
  // Taken after the catch instead of comparing with 600, so that only frames in which the ball is
  // held are judged.
  const double capture = f.g().g_BallCapture;
  f.steps(10);
  EXPECT_EQ(f.g().g_BallCapture, capture) << "a held ball does not count the capture down";
}

}  // namespace

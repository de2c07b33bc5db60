/*
 * Checks how bricks take their kind, wear down, score, drop coins, grow in and cost coins at the
 * limit line, and how the warning before a new row plays out. Tests that need an exact brick use
 * Field::brick, which fixes kind and size; those about creation itself call the world directly. A
 * spare brick at (400, 200) keeps the field from refilling after the tested one breaks.
 */
#include "tests/play/field.h"

namespace {

using test::Field;

TEST(Bricks, KindFromTheRowOfItsPosition) {
  Field f;
  // The cases fit the row number, y / 32 rounded down, taken modulo 7: 90 is in row 2, 120 in row
  // 3, 197 in row 6, and 224 starts row 7, which wraps to 0.
  const std::pair<double, double> cases[] = {{90, 2}, {224, 0}, {120, 3}, {32 * 6 + 5, 6}};
  for (const auto& [y, kind] : cases) {
    auto& b = f.w().create_as<tb::Brick>("Brick", 96, y);
    EXPECT_EQ(b.what, kind) << "y = " << y;
  }
  EXPECT_EQ(f.w().create_as<tb::Brick>("Brick08", 96, 90).what, 8);
  EXPECT_EQ(f.w().count("Brick"), 5) << "layout bricks count as bricks";
}

TEST(Bricks, StrongBrickTakesThreeBallHitsAndScoresOnlyTheLast) {
  Field f;
  f.brick(400, 200, 0);
  auto& b = f.brick(96, 300, 8);
  f.g().g_AmountOfLinesCreated = 12;
  // TakeBallHit returns true only for the hit that destroys the brick. Kind 8 drops to 7, then to
  // an ordinary kind of at most 6, and the third hit breaks it.
  EXPECT_FALSE(b.TakeBallHit(f.w()));
  EXPECT_EQ(b.what, 7);
  EXPECT_TRUE(b.sprite_is("spr_Brik_07_Stand"));
  EXPECT_EQ(f.w().count("BrickDeath08"), 1);
  EXPECT_FALSE(b.TakeBallHit(f.w()));
  EXPECT_LE(b.what, 6);
  EXPECT_EQ(f.w().count("BrickDeath07"), 1);
  EXPECT_EQ(f.g().g_Score, 0);
  EXPECT_TRUE(b.TakeBallHit(f.w()));
  EXPECT_FALSE(f.w().alive(b.serial()));
  EXPECT_EQ(f.g().g_Score, 130) << "10 x (12 + 1)";
}

TEST(Bricks, BallBreaksABrickAndRollsTheDropAtTheBall) {
  Field f;
  f.brick(400, 200, 0);
  f.brick(96, 300, 3);
  f.fly(96, 340, 90, 6);
  f.steps(5);
  EXPECT_EQ(f.w().count("Brick"), 1);
  EXPECT_EQ(f.g().g_Score, 10);
  ASSERT_EQ(f.w().count("Coin"), 1) << "every roll drops a coin";
  // The brick is 16 pixels from centre to lower edge, so a coin made at its centre would fail
  // here.
  EXPECT_GT(f.w().first("Coin")->y, 300 + 16) << "at the ball, below the brick";
  EXPECT_GT(f.ball().vspeed(), 0) << "the ball bounced back down";
}

TEST(Bricks, BulletBreaksAStrongBrickInOneHit) {
  Field f;
  f.brick(400, 200, 0);
  f.brick(96, 300, 8);
  f.g().g_AmountOfLinesCreated = 3;
  f.w().create("Bullet", 96, 360);
  f.steps(10);
  EXPECT_EQ(f.w().count("Brick"), 1);
  EXPECT_EQ(f.g().g_Score, 40);
  EXPECT_EQ(f.w().count("Bullet"), 0);
  EXPECT_EQ(f.w().count("Coin"), 1);
}

TEST(Bricks, TheLimitTakesACoinOnlyWhileThereAreCoins) {
  Field f;
  f.brick(400, 200, 0);
  f.g().g_Coins = 1;
  // Both bricks reach the limit in the same frame. The first takes the only coin; the second finds
  // none, so the count stops at 0 and it vanishes without the break effect.
  f.brick(96, tb::field::kBrickLimitY - 10, 0);
  f.brick(160, tb::field::kBrickLimitY - 10, 0);
  f.step();
  EXPECT_EQ(f.g().g_Coins, 0);
  EXPECT_EQ(f.w().count("Brick"), 1);
  EXPECT_EQ(f.w().count("BrickDeath"), 1) << "only the brick that took a coin shows the break";
  EXPECT_EQ(f.sounds("snd_CoinLost"), 1);
}

// From 0.1 by 0.1: nine steps, the ninth meeting 1 exactly though nine
// additions of 0.1 fall short of it by an ulp (the Conventions' tolerance).
TEST(Bricks, NewBricksAndBulletsReachFullSizeOnTheNinthFrame) {
  for (const char* type : {"Brick", "Bullet"}) {
    Field f;
    f.brick(400, 200, 0);
    // Created directly, because Field::brick would set the scale to 1 at once.
    eng::Entity& e = f.w().create(type, 96, 600);
    EXPECT_EQ(e.image_xscale, 0.1) << type;
    f.steps(8);
    EXPECT_LT(e.image_xscale, 0.95) << type << ": frame 8";
    EXPECT_LT(e.image_yscale, 0.95) << type << ": frame 8";
    f.step();
    EXPECT_EQ(e.image_xscale, 1.0) << type << ": frame 9";
    EXPECT_EQ(e.image_yscale, 1.0) << type << ": frame 9";
    f.step();
    EXPECT_EQ(e.image_xscale, 1.0) << type << ": and it stays";
  }
}

TEST(Bricks, WarningPlaysThenPulsesAndFades) {
  Field f;
  f.brick(400, 200, 0);
  auto& warn = f.w().create("CreateBricks", 384, 120);
  // Kept while the warning exists, so its end can be checked by serial later.
  const uint64_t id = warn.serial();
  EXPECT_EQ(f.sounds("snd_CreateBricks"), 1);
  f.steps(16);  // 8 frames at 0.5
  EXPECT_EQ(warn.image_speed, 0);
  EXPECT_EQ(warn.image_index, warn.image_number() - 1);
  f.steps(2);
  EXPECT_NEAR(warn.image_yscale, 2.2, 1e-9);
  f.steps(2);
  EXPECT_NEAR(warn.image_yscale, 2.0, 1e-9);
  // The four pulse frames above are taken off, so this stops 128 frames after the animation ended,
  // 144 after creation.
  f.steps(128 - 4);
  EXPECT_NEAR(warn.image_alpha, 0.90, 1e-9);
  int frames = 0;
  while (f.w().alive(id) && frames < 200) f.step(), ++frames;
  EXPECT_FALSE(f.w().alive(id));
  EXPECT_NEAR(frames, 19 * 4, 4);
}

}  // namespace

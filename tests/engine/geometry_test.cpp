#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/math.h"
#include "engine/geom/shape.h"
#include "tests/engine/test_world.h"

namespace {

eng::Shape box(double l, double t, double r, double b) { return eng::Shape{l, t, r, b, 0}; }
eng::Shape circle(double x, double y, double r) { return eng::Shape{x, y, x, y, r}; }

TEST(Shapes, OverlapCases) {
  struct Case {
    const char* what;
    eng::Shape a, b;
    bool overlap;
  } cases[] = {
      {"boxes apart", box(0, 0, 10, 10), box(20, 0, 30, 10), false},
      {"boxes sharing an edge do not overlap", box(0, 0, 10, 10), box(10, 0, 20, 10), false},
      {"boxes overlapping", box(0, 0, 10, 10), box(9, 9, 20, 20), true},
      {"circle near a box corner but outside", circle(13, 13, 4), box(0, 0, 10, 10), false},
      {"circle touching a box side", circle(13, 5, 4), box(0, 0, 10, 10), true},
      {"circles apart", circle(0, 0, 5), circle(11, 0, 5), false},
      {"circles overlapping", circle(0, 0, 5), circle(9, 0, 5), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::overlaps(c.a, c.b), c.overlap) << c.what;
    EXPECT_EQ(eng::overlaps(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
}

TEST(Shapes, MirroredScaleMirrorsTheShape) {
  eng::ShapeDef d{eng::ShapeDef::Kind::Box, -10, -5, 30, 5, 0};
  const eng::Shape s = eng::place(d, 100, 100, -1, 1);
  EXPECT_DOUBLE_EQ(s.left, 70);
  EXPECT_DOUBLE_EQ(s.right, 110);
}

class Mover : public eng::Entity {};

class BounceTest : public ::testing::Test {
 protected:
  test::TestWorld tw;
  eng::World* w = nullptr;
  void SetUp() override {
    tw.types.add<Mover>("Mover");
    w = &tw.make();
  }
  eng::Entity& ball(double x, double y, double dir, double speed) {
    auto& b = w->create("Mover", x, y);
    b.sprite = &w->sprite("spr_Ball");  // circle of radius 12
    b.direction = dir;
    b.speed = speed;
    return b;
  }
  eng::Entity& brick(double x, double y) {
    auto& b = w->create("Mover", x, y);
    b.sprite = &w->sprite("spr_Box");  // 32 x 32 centred
    return b;
  }
};

TEST_F(BounceTest, HorizontalEdgeReversesTheVerticalPart) {
  auto& k = brick(100, 100);          // top edge at y = 84
  auto& b = ball(105, 71, 300, 7);    // moving down and right onto the top
  const double vx = b.hspeed(), vy = b.vspeed();
  w->bounce(b, k);
  EXPECT_NEAR(b.hspeed(), vx, 1e-9);
  EXPECT_NEAR(b.vspeed(), -vy, 1e-9);
  EXPECT_DOUBLE_EQ(b.speed, 7);
}

TEST_F(BounceTest, VerticalEdgeReversesTheHorizontalPart) {
  auto& k = brick(100, 100);          // left edge at x = 84
  auto& b = ball(71, 98, 20, 6);      // moving right and up onto the left side
  const double vx = b.hspeed(), vy = b.vspeed();
  w->bounce(b, k);
  EXPECT_NEAR(b.hspeed(), -vx, 1e-9);
  EXPECT_NEAR(b.vspeed(), vy, 1e-9);
}

TEST_F(BounceTest, CornerMirrorsAboutTheNormal) {
  auto& k = brick(100, 100);          // top-left corner at (84, 84)
  // Heading straight at the corner along the diagonal: comes straight back.
  auto& b = ball(84 - 9, 84 - 9, 315, 2);
  w->bounce(b, k);
  EXPECT_NEAR(b.direction, 135, 1e-6);
  EXPECT_DOUBLE_EQ(b.speed, 2);
}

TEST_F(BounceTest, MovingAwayDoesNotBounce) {
  auto& k = brick(100, 100);
  auto& b = ball(105, 71, 90, 7);     // already leaving upwards
  w->bounce(b, k);
  EXPECT_NEAR(b.direction, 90, 1e-9);
}

TEST_F(BounceTest, MoveOutStepsOnePixelAtATimeUntilFree) {
  auto& k = brick(100, 100);
  auto& b = ball(100, 80, 270, 7);    // overlapping the top by 8 pixels
  w->move_out(b, k, 90);
  EXPECT_FALSE(w->overlaps(b, k));
  EXPECT_DOUBLE_EQ(b.x, 100);
  EXPECT_NEAR(b.y, 72, 1e-9);         // 8 whole steps up: 80 -> 72
}

TEST_F(BounceTest, MoveOutOfSomethingItCannotLeaveStops) {
  auto& k = brick(100, 100);
  k.image_xscale = k.image_yscale = 1000;  // far larger than any scene
  auto& b = ball(100, 100, 0, 0);
  w->move_out(b, k, 0);
  EXPECT_TRUE(w->overlaps(b, k));     // gave up instead of hanging
}

TEST(Math, DirectionsAreCounterclockwiseWithYDown) {
  EXPECT_DOUBLE_EQ(eng::point_direction(0, 0, 10, 0), 0);
  EXPECT_DOUBLE_EQ(eng::point_direction(0, 0, 0, -10), 90);
  EXPECT_DOUBLE_EQ(eng::point_direction(0, 0, -10, 0), 180);
  EXPECT_DOUBLE_EQ(eng::point_direction(0, 0, 0, 10), 270);
}

TEST(Math, FiftyStepsOfTwoHundredthsMeetTheirBounds) {
  double up = 0, down = 1;
  int up_frames = 0, down_frames = 0;
  while (!eng::at_least(up, 1)) up += 0.02, ++up_frames;
  while (!eng::at_most(down, 0)) down -= 0.02, ++down_frames;
  EXPECT_EQ(up_frames, 50);
  EXPECT_EQ(down_frames, 50);
  double a = 1;
  int steps = 0;
  while (!eng::at_most(a, 0)) a -= 0.05, ++steps;
  EXPECT_EQ(steps, 20);
}

// Drawing relies on this matching std::lround bit for bit (the screenshots
// of particles must not change); adding 0.5 and truncating would fail at
// the largest double below one half, and truncation alone at every half.
TEST(Math, RoundHalfAwayIsLround) {
  const double cases[] = {0.0, 0.49999999999999994, 0.5, 1.5, 2.5, 127.49999999999999,
                          127.5, 254.50000000000003, 255.0, -0.5, -2.5, 4503599627370495.5,
                          std::nextafter(1.0, 0.0)};
  for (double v : cases) EXPECT_EQ(eng::round_half_away(v), std::lround(v)) << v;
  for (int a = 0; a <= 255; a += 15)
    for (int b = 0; b <= 255; b += 17)
      for (int age = 0; age <= 40; ++age) {
        const double v = a + (b - a) * (age / 40.0);
        EXPECT_EQ(eng::round_half_away(v), std::lround(v)) << v;
      }
}

}  // namespace

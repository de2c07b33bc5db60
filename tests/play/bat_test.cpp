/*
 * Drives the bat through a whole booted game: steps and walls, the launch by key, touch or timer,
 * the cannon, and the death on the last life. Each test builds its own Field, sets the game's
 * globals directly, then lets frames run and reads the entities back. The lone brick placed at the
 * start matters, because a field without bricks is refilled in the next frame and would get in the
 * way.
 */
#include "tests/play/field.h"

#include "engine/base/math.h"

namespace {

using test::Field;

TEST(Bat, StepLengthAndDirection) {
  struct Case {
    double extra_speed, slowed, inverted;
    eng::Key key;
    double dx, facing;
  } cases[] = {
      {0, 0, 0, eng::Key::Right, 6, -1}, {3, 0, 0, eng::Key::Right, 9, -1},
      {0, 1, 0, eng::Key::Left, -4, 1},  {3, 1, 0, eng::Key::Left, -7, 1},
      {0, 0, 1, eng::Key::Right, -6, -1},  // inverted: moves left, faces as for right
      {0, 0, 1, eng::Key::Left, 6, 1},
  };
  // The 0 or 1 in the table becomes a countdown of 0 or 100, long enough to hold through the key
  // press. The steps add up: 6 normally, 4 when slowed, plus the extra speed, so slowed with 3
  // extra gives 7.
  for (const Case& c : cases) {
    Field f;
    f.brick(96, 300, 0);
    f.g().g_BarExtraSpeed = c.extra_speed;
    f.g().g_BadSlowDownBar = c.slowed * 100;
    f.g().g_BadInvertMovement = c.inverted * 100;
    const double x0 = f.bat().x;
    f.key_down(c.key);
    EXPECT_EQ(f.bat().x - x0, c.dx);
    EXPECT_EQ(f.bat().facing(), c.facing);
    EXPECT_TRUE(f.bat().sprite_is("spr_Bat"));
    EXPECT_EQ(f.bat().move, 1);
    f.key_up(c.key);
    EXPECT_EQ(f.bat().move, 0);
    EXPECT_EQ(f.bat().facing(), c.facing);
  }
}

TEST(Bat, NoPartialStepIntoAWall) {
  Field f;
  f.brick(96, 300, 0);
  // The bat's left edge 5 pixels from the wall: a 6-pixel step would touch it.
  const double half = 60;
  f.bat().x = tb::field::kWallLeft + half + 5;
  f.key_down(eng::Key::Left);
  // A step that does not fit is dropped whole, not shortened, so three tries leave the bat where
  // it was.
  f.steps(3);
  EXPECT_EQ(f.bat().x, tb::field::kWallLeft + half + 5);
  f.g().g_BadSlowDownBar = 100;  // 4-pixel steps fit once
  f.step();
  EXPECT_EQ(f.bat().x, tb::field::kWallLeft + half + 1);
}

TEST(Bat, DesktopLaunchGoesUpWithinFortyFiveDegrees) {
  for (uint64_t seed = 1; seed <= 25; ++seed) {
    Field f(0, seed);
    f.brick(96, 300, 0);
    // Set away from 7 on purpose, so that the reset at launch shows.
    f.g().g_BallSpeed = 11;
    f.launch();
    EXPECT_EQ(f.control().go, 1);
    EXPECT_GE(f.ball().direction, 45);
    EXPECT_LT(f.ball().direction, 135);
    EXPECT_EQ(f.ball().speed, 7);
    EXPECT_EQ(f.g().g_BallSpeed, 7) << "a new life starts at speed 7";
    EXPECT_EQ(f.w().count("SafeBar"), 1);
    EXPECT_EQ(f.bat().timer[0], -1) << "the automatic launch is cancelled";
  }
}

TEST(Bat, PhoneLaunchGoesTowardsTheTouch) {
  Field f(4);
  f.brick(96, 300, 0);
  // Read before the touch, since the ball moves once launched. The aim is 200 right and 600 up,
  // about 71.6 degrees.
  const double bx = f.ball().x, by = f.ball().y;
  // A touch in the upper zone acts as space.
  f.step({{eng::RawEvent::Kind::PointerDown, eng::Key::Left, 0, bx + 200, by - 600}});
  EXPECT_EQ(f.control().go, 1);
  EXPECT_NEAR(f.ball().direction, eng::point_direction(bx, by, bx + 200, by - 600), 1e-9);
  EXPECT_GT(f.ball().direction, 45);
  EXPECT_LT(f.ball().direction, 90);
}

TEST(Bat, CaptureReleaseKeepsTheBallSpeedAndSavesNothing) {
  Field f;
  f.brick(96, 300, 0);
  // With capture running, Space releases a held ball instead of starting a life: the speed is not
  // reset to 7 and no SafeBar appears.
  f.g().g_BallCapture = 500;
  f.g().g_BallSpeed = 12;
  f.launch();
  EXPECT_EQ(f.control().go, 1);
  EXPECT_EQ(f.ball().speed, 12);
  EXPECT_EQ(f.w().count("SafeBar"), 0);
}

TEST(Bat, AutomaticLaunchAfterTenSeconds) {
  Field f;
  f.brick(96, 300, 0);
  f.steps(10 * 60 - 1);
  EXPECT_EQ(f.control().go, 0);
  f.step();
  EXPECT_EQ(f.control().go, 1);
  EXPECT_GE(f.ball().direction, 45);
  EXPECT_LT(f.ball().direction, 135);
  EXPECT_EQ(f.g().g_InGameTutorial, 0) << "an automatic launch does not end the hints";
}

TEST(Bat, SpaceDoesNothingWhileDyingOrWhileTheBallFlies) {
  Field f;
  f.brick(96, 300, 0);
  f.bat().StartDeath(f.w());
  f.launch();
  EXPECT_EQ(f.control().go, 0);
  Field g;
  g.brick(96, 300, 0);
  g.launch();
  const double dir = g.ball().direction;
  // A real launch would choose a new angle, so an unchanged direction shows that the second press
  // was ignored.
  g.launch();
  EXPECT_EQ(g.ball().direction, dir);
}

TEST(Bat, CannonShootsPairsOnlyOnceUnfolded) {
  Field f;
  f.brick(96, 300, 0);
  f.g().g_Fire = 2000;
  f.w().create("BatCannon", f.bat().x, f.bat().y);
  int frames_to_first = 0;
  while (f.w().count("Bullet") == 0 && frames_to_first < 100) f.step(), ++frames_to_first;
  EXPECT_EQ(f.g().g_CannonCreted, 1);
  EXPECT_GE(frames_to_first, 20) << "six frames at 0.3 unfold first";
  EXPECT_EQ(f.w().count("Bullet"), 2);
  f.steps(8);
  EXPECT_EQ(f.w().count("Bullet"), 4);
}

TEST(Bat, LastLifeStopsOnTheLastDeathFrame) {
  Field f;
  f.brick(96, 300, 0);
  f.g().g_Lives = 1;
  // Direction 270 is straight down, so the ball is lost within the two frames below.
  eng::Entity& b = f.fly(400, 970, 270, 7);
  (void)b;
  f.steps(2);
  EXPECT_EQ(f.g().g_Lives, 0);
  f.steps(40);  // the death animation, well before the fade-out ends
  EXPECT_TRUE(f.bat().sprite_is("spr_BatDeath"));
  EXPECT_EQ(f.bat().image_speed, 0);
  EXPECT_EQ(f.bat().image_index, f.bat().image_number() - 1);
  EXPECT_EQ(f.w().count("BallParent"), 0);
}

}  // namespace

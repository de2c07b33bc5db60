/*
 * Measures how long particle effects live, by running frames until their entity is gone, and
 * checks that the red stream can be frozen and thawed. The loops are capped at 200 frames so that
 * an effect that never ends fails the test instead of hanging it.
 */
#include "tests/play/field.h"

#include "fx/effects.h"

namespace {

using test::Field;

TEST(Effects, EveryBurstIsGoneWithinItsLongestLife) {
  const std::pair<const char*, int> cases[] = {
      {"ParticleSmokeWhite", 50}, {"ParticleSmokeOrange", 50}, {"ParticleSmokeBlue", 50},
      {"ParticleSmokeRed", 50},   {"ParticleSmokeGreen", 50},  {"ParticleSpark", 15},
      {"ParticleSparkCoin", 15}};
  for (const auto& [type, life] : cases) {
    Field f;
    f.brick(400, 200, 0);
    f.w().create(type, 300, 500);
    int frames = 0;
    while (f.w().exists(type) && frames < 200) f.step(), ++frames;
    // Two frames of slack for creation and removal; the lower bound catches a burst that is
    // removed before it shows.
    EXPECT_LE(frames, life + 2) << type;
    EXPECT_GE(frames, 5) << type;
  }
}

TEST(Effects, StreamStopsWithinAFrameOfTheLastBallAndFades) {
  Field f;
  f.brick(400, 200, 0);
  auto& s = f.w().create("ParticlesRedStream", 300, 500);
  const uint64_t id = s.serial();
  f.steps(5);
  f.w().destroy(f.ball());
  f.step();   // sees no ball: the stop fires next frame
  f.step();
  EXPECT_EQ(s.timer[1], -1);
  int frames = 0;
  while (f.w().alive(id) && frames < 200) f.step(), ++frames;
  // The last particles may live 50 frames after the stop, again with two to spare.
  EXPECT_LE(frames, 52);
}

TEST(Effects, FrozenStreamNeitherMovesNorShows) {
  Field f;
  f.brick(400, 200, 0);
  f.w().create("ParticlesRedStream", 300, 500);
  f.steps(3);
  tb::FreezeRedStream(f.w(), true);
  const std::vector<double> depths = f.w().particles().depths();
  EXPECT_TRUE(depths.empty()) << "not drawn while frozen";
  const int frozen = tb::RedStreamParticleCount(f.w());
  EXPECT_EQ(frozen, 24) << "three frames of 8";
  // Twice the longest particle life, so any ageing would empty the stream.
  f.steps(100);
  EXPECT_EQ(tb::RedStreamParticleCount(f.w()), frozen)
      << "no particle was emitted, and none aged to its end (they live 10 to 50 frames)";
  tb::FreezeRedStream(f.w(), false);
  EXPECT_EQ(f.w().particles().depths().size(), 1u);
  // Longer than any particle lives, so the 24 frozen ones are gone by the end. Without deaths the
  // count would be exactly 24 + 480 = 504.
  f.steps(60);
  const int thawed = tb::RedStreamParticleCount(f.w());
  EXPECT_GT(thawed, 0);
  EXPECT_LT(thawed, frozen + 60 * 8) << "thawed, the first ones age and die";
}

}  // namespace

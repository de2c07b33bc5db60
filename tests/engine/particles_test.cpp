/*
 * Runs eng::Particles one update() per frame and checks how many particles are alive. Each test
 * makes a system, then an emitter in it and a type, whose handles a burst or stream needs.
 */
#include <gtest/gtest.h>

#include "engine/fx/particles.h"

namespace {

// The counts below rest on the life of 10 to 50 updates; speed and direction do not affect them.
eng::ParticleTypeDesc smoke() {
  eng::ParticleTypeDesc t;
  t.speed_min = 1, t.speed_max = 2.2;
  t.dir_min = t.dir_max = 90;
  t.life_min = 10, t.life_max = 50;
  return t;
}

TEST(Particles, BurstDiesWithinItsLongestLife) {
  eng::Particles p;
  const int sys = p.system_create(-8);
  const int em = p.emitter_create(sys);
  p.emitter_region(sys, em, 100, 100, 200, 200);
  const int type = p.type_create(smoke());
  p.emitter_burst(sys, em, type, 24);
  EXPECT_EQ(p.particle_count(sys), 24);
  // The cap of 1000 turns particles that never die into a failed check instead of an endless loop.
  int frames = 0;
  while (p.particle_count(sys) > 0 && frames < 1000) p.update(), ++frames;
  EXPECT_LE(frames, 50);
  EXPECT_GE(frames, 10);
}

TEST(Particles, StreamEmitsEveryFrameUntilStopped) {
  eng::Particles p;
  const int sys = p.system_create(0);
  const int em = p.emitter_create(sys);
  const int type = p.type_create(smoke());
  p.emitter_stream(sys, em, type, 8);
  // Two updates of 8 make 16: none can have died, as the shortest life is 10.
  p.update();
  p.update();
  EXPECT_EQ(p.particle_count(sys), 16);
  p.emitter_stream(sys, em, type, 0);
  // 50 updates outlast even the particles emitted last.
  for (int i = 0; i < 50; ++i) p.update();
  EXPECT_EQ(p.particle_count(sys), 0);
}

TEST(Particles, FrozenSystemNeitherAgesNorEmits) {
  eng::Particles p;
  const int sys = p.system_create(0);
  const int em = p.emitter_create(sys);
  const int type = p.type_create(smoke());
  p.emitter_stream(sys, em, type, 8);
  p.update();
  p.system_automatic_update(sys, false);
  // Long enough for the first 8 to die and hundreds more to appear, were the system not frozen.
  for (int i = 0; i < 100; ++i) p.update();
  EXPECT_EQ(p.particle_count(sys), 8);
}

TEST(Particles, PoolDropsNewParticlesWhenFull) {
  eng::Particles p;
  const int sys = p.system_create(0);
  const int em = p.emitter_create(sys);
  const int type = p.type_create(smoke());
  p.emitter_burst(sys, em, type, eng::Particles::kPoolSize + 100);
  EXPECT_EQ(p.particle_count(sys), eng::Particles::kPoolSize);
}

}  // namespace

// A game scene booted headless, with helpers to set up a situation.
#pragma once

#include <gtest/gtest.h>

#include "play/ball.h"
#include "play/bat.h"
#include "play/bricks.h"
#include "play/control.h"
#include "play/play.h"
#include "shell/scenes.h"
#include "tests/support/harness.h"

namespace test {

// A free function because the settings must be complete before the Harness constructor boots the
// scene.
inline Harness::Config game_config(int platform_kind = 0, uint64_t seed = 1) {
  Harness::Config c;
  c.first_scene = tb::room_Game1;
  c.platform_kind = platform_kind;
  c.seed = seed;
  return c;
}

class Field : public Harness {
 public:
  explicit Field(int platform_kind = 0, uint64_t seed = 1) : Harness(game_config(platform_kind, seed)) {}

  // These accessors look the object up on each call and dereference the result, so call them only
  // while it exists.
  tb::Control& control() { return *tb::TheControl(w()); }
  tb::Bat& bat() { return *tb::TheBat(w()); }
  eng::Entity& ball() { return *w().first("Ball"); }
  tb::Brick& brick(double x, double y, int kind) {
    auto& b = w().create_as<tb::Brick>("Brick", x, y);
    // Replaces the kind taken from the position; the scale below skips the growth from 0.1.
    b.SetKind(w(), kind);
    b.image_xscale = b.image_yscale = 1;
    return b;
  }
  // A ball in flight at (x, y) moving in `dir` at `speed`.
  eng::Entity& fly(double x, double y, double dir, double speed) {
    // Puts the ball in play without a launch, so g_BallSpeed stays as it was.
    control().go = 1;
    eng::Entity& b = ball();
    b.x = x, b.y = y, b.direction = dir, b.speed = speed;
    return b;
  }
  void launch() {
    key_down(eng::Key::Space);
    key_up(eng::Key::Space);
  }
  int sounds(const std::string& name) {
    // Counts voices by exact name, so a sound playing twice gives 2.
    int n = 0;
    for (const auto& v : audio().voices()) n += v.name == name;
    return n;
  }
};

}  // namespace test

// A simple player for demos, soak runs and benchmarks: it keeps the bat
// under the ball that will land first and launches a resting ball. It plays
// through the same keys as a person.
#pragma once

#include <vector>

#include "engine/core/world.h"

namespace tb {

class Autoplay {
 public:
  // Adds this frame's key events for the current scene.
  void feed(eng::World& w, std::vector<eng::RawEvent>& out);

  // Where the ball will cross the bat's height, folded by the side walls;
  // false if no ball is coming down.
  static bool PredictLanding(eng::World& w, double& x_out);

 private:
  void hold(std::vector<eng::RawEvent>& out, eng::Key k, bool down);
  bool left_ = false, right_ = false, space_ = false;
  int rest_frames_ = 0;
};

}  // namespace tb

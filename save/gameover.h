// The game-over scene: silence, the jingle, and a press that cuts the wait
// before the high-score scene.
#pragma once

#include "engine/core/world.h"

namespace tb {

class GameOver : public eng::Entity {
 public:
  bool cut = false;  // the first press has been taken

  void on_create(eng::World& w) override;
  void on_end_step(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
};

}  // namespace tb

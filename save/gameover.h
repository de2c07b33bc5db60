// The game-over scene: silence, the jingle, its own picture with the final
// score written on it, and a press that cuts the wait before the high-score
// scene.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/gfx/text_fit.h"

namespace tb {

class GameOver : public eng::Entity {
 public:
  bool cut = false;  // the first press has been taken

  void on_create(eng::World& w) override;
  void on_end_step(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
};

// The texts of the game-over scene in the current language, with the room
// each has on the picture's score panel.
std::vector<eng::TextBox> GameOverTextBoxes(eng::World& w);

}  // namespace tb

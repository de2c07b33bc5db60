// The game scene's displays, the pause, the touch hints and the notice.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/gfx/text_fit.h"

namespace tb {

// "Recovered Ball": full for 3 seconds, then fades out.
class RecoverBallText : public eng::Entity {
 public:
  double alpha = 1;
  double timeout = 0;
  void on_create(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
  // The fade, which the notice's drawing advances.
  void AdvanceFade(eng::World& w);
};

// A press on the pause button, or the P key: pauses, or resumes if paused.
void PressPause(eng::World& w);
// The pause itself: the red trail frozen, everything but `keep` and the HUD
// asleep, the backdrops stopped, RESUME at the centre and EXIT GAME
// `exit_below` pixels under it.
void PauseGame(eng::World& w, const eng::Entity& keep, double exit_below);
// True when the pointer was pressed this frame on one of the pause buttons
// or item slots, so that the touch zone under them does not also launch the
// ball.
bool PressOnHudButtons(eng::World& w);

// The displays and buttons that every game scene holds.
void PlaceHud(eng::World& w);

// Every text the HUD, the pause buttons, the touch hints and the notice draw
// in the current language, with the room each has.
std::vector<eng::TextBox> HudTextBoxes(eng::World& w);

void register_hud_types(eng::TypeRegistry& types);

}  // namespace tb

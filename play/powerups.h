// What shows a running power-up: the safety bar, the shield, the timer
// icons and the double-coin marker.
#pragma once

#include "engine/core/world.h"

namespace tb {

class SafeBar : public eng::Entity {
 public:
  eng::SoundHandle loop = 0;
  void on_create(eng::World& w) override;
  void on_step(eng::World& w) override;
  void on_destroy(eng::World& w) override;
};

// Shows a timer icon (ShowCapture, ShowFire, ...): visible, opaque, white.
void ShowIcon(eng::World& w, const char* type);
// The icons along the left wall, hidden until their power-up is caught.
void PlaceTimerIcons(eng::World& w);

void register_powerup_types(eng::TypeRegistry& types);

}  // namespace tb

// The game scene's displays, the pause, and the notices over the field.
#pragma once

#include "engine/core/world.h"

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

void register_hud_types(eng::TypeRegistry& types);

}  // namespace tb

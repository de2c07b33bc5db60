// The particle effects of the game scene: smoke puffs, sparks and the heavy
// ball's glowing stream. Each removes itself when its last particle is gone.
#pragma once

#include "engine/core/world.h"

namespace tb {

// The stream stops emitting on the next frame and dies out.
void StopRedStream(eng::World& w);
// Switches the stream's particle update and drawing off (true) or on.
void FreezeRedStream(eng::World& w, bool frozen);
// The live particles of the stream (0 without one).
int RedStreamParticleCount(eng::World& w);

void register_effect_types(eng::TypeRegistry& types);

}  // namespace tb

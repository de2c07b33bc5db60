// Falling items: the eleven good ones and the nine bad ones, their common
// fall and what each does when the bat catches it.
#pragma once

#include "engine/core/world.h"

namespace tb {

// Seconds a timed power-up of this kind lasts at an upgrade level 0..5.
double PowerUpSeconds(int kind, double level);

// The catch of each item, for the slots and for tests.
void CatchMultiBall(eng::World& w, double x, double y);
void CatchReduceSpeed(eng::World& w);
void StartFire(eng::World& w, double frames);
void StartHeavyBall(eng::World& w, double frames, double x, double y);
void StartLargeBat(eng::World& w, double frames);
void StartBallSafe(eng::World& w, double frames);
void StartProtection(eng::World& w, double frames);
// Ends a power-up at its next count, with its usual end actions.
inline void EndEarly(double& timer) {
  if (timer > 0) timer = 1;
}

void register_item_types(eng::TypeRegistry& types);

}  // namespace tb

// Facebook and the online leaderboard, as start-up meets them.
#pragma once

#include "engine/core/world.h"

namespace tb {

void FaceBookInit(eng::World& w);
// On Android (not the "Amazon" configuration) and iOS, signs in to the
// leaderboard service; elsewhere nothing.
void LeaderboardSignIn(eng::World& w);

}  // namespace tb

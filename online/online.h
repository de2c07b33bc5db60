// Facebook and the online leaderboard, as start-up, the main menu and the
// high-score scene meet them. The services themselves are reached through
// eng::Leaderboard and eng::Facebook (engine/services/online.h).
#pragma once

#include "engine/core/world.h"

namespace tb {

void FaceBookInit(eng::World& w);
// On Android (not the "Amazon" configuration) and iOS, signs in to the
// leaderboard service; elsewhere nothing.
void LeaderboardSignIn(eng::World& w);

// The game's leaderboard id on Google Play games services (a build setting).
const char* GooglePlayLeaderboard();

// Google Play: posts while signed in; iOS: posts to Game Center; elsewhere
// nothing. The outcome is never read.
void PostToLeaderboard(eng::World& w, double value);
// When a finished game's high-score scene opens on a phone: a score the
// service cannot take now becomes the pending score, then it is posted.
void EndOfGamePost(eng::World& w);

// When the main menu starts on a phone with the service available: posts a
// pending score above 0 and counts it as sent (-1, saved), posted or not.
void FlushPendingScore(eng::World& w);

}  // namespace tb

// Facebook and the online leaderboard, as start-up and the high-score scene
// meet them. The services themselves are reached through online/services.h.
#pragma once

#include <string_view>

#include "engine/core/world.h"

namespace tb {

void FaceBookInit(eng::World& w);
// On Android (not the "Amazon" configuration) and iOS, signs in to the
// leaderboard service; elsewhere nothing.
void LeaderboardSignIn(eng::World& w);

// Android or iOS.
bool IsPhoneBuild(eng::World& w);
// Android with a build configuration other than "Amazon".
bool IsGooglePlayBuild(eng::World& w);
bool IsAmazonBuild(eng::World& w);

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

// Shows or hides every button of the type (Facebook_LogIn2,
// Facebook_Wall_Post) that the scene holds.
void ShowFacebookButton(eng::World& w, std::string_view type, bool shown);

}  // namespace tb

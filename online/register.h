// The online services' part of the game: Facebook and the leaderboard at
// start-up, the pending score's flush when the main menu starts and the
// end-of-game post when the high-score scene opens.
#pragma once

#include "shell/setup.h"

namespace tb {

void RegisterOnline(GameSetup& setup);

}  // namespace tb

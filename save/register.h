// The save subsystem's part of the game: the save file at start-up, and the
// game-over and high-score scenes with their entity types.
#pragma once

#include "shell/setup.h"

namespace tb {

void RegisterSave(GameSetup& setup);

}  // namespace tb

// The top of the game: the list of subsystems. Nothing below includes it.
#pragma once

#include "shell/setup.h"

namespace tb {

// Every subsystem's entity types, scene code and start-up steps, in the
// order of the list in game.cpp; finalizes the types.
void BuildGame(GameSetup& setup);

}  // namespace tb

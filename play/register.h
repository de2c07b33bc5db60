// The play field's part of the game: the entity types of the game scene and
// the code of its two scenes.
#pragma once

#include "shell/setup.h"

namespace tb {

void RegisterPlay(GameSetup& setup);

}  // namespace tb

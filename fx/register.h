// The particle effects' part of the game: their entity types.
#pragma once

#include "shell/setup.h"

namespace tb {

void RegisterFx(GameSetup& setup);

}  // namespace tb

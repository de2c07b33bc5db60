// The shell's part of the game: the fades and the first two scenes
// (start-up and the logo).
#pragma once

#include "shell/setup.h"

namespace tb {

void RegisterShell(GameSetup& setup);

}  // namespace tb

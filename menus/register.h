// The menus' part of the game: the main menu, options, extra, maker,
// tutorial and credits scenes, the message box and the buttons. Until they
// are built, the scenes are placeholders (shell/placeholder.h).
#pragma once

#include "shell/setup.h"

namespace tb {

void RegisterMenus(GameSetup& setup);

}  // namespace tb

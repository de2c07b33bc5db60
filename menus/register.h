// The menus' part of the game: the main menu, options, extra, maker,
// tutorial and credits scenes, the message box, the buttons and the link
// settings. The shop's types derive from MenuShopParent, so this runs first.
#pragma once

#include "shell/setup.h"

namespace tb {

void RegisterMenus(GameSetup& setup);

}  // namespace tb

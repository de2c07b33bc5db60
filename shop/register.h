// The shop's part of the game: the price list at start-up and the shop
// scene with its entity types.
#pragma once

#include "shell/setup.h"

namespace tb {

void RegisterShop(GameSetup& setup);

}  // namespace tb

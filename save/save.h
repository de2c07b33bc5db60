// The save file routines. Each opens the save file, does its work and
// closes it.
#pragma once

#include "engine/core/world.h"

namespace tb {

void SaveInit(eng::World& w);
void SaveGame(eng::World& w);
void SaveCoins(eng::World& w);
void SaveScore(eng::World& w);
void SaveOptions(eng::World& w);

}  // namespace tb

// The save file routines. Each opens the save file, does its work and
// closes it.
#pragma once

#include "engine/core/world.h"
#include "shell/globals.h"

namespace tb {

void SaveInit(eng::World& w);
void SaveGame(eng::World& w);
void SaveCoins(eng::World& w);
void SaveScore(eng::World& w);
void SaveOptions(eng::World& w);

// The score of the tenth and last row of the high-score table (0 if empty).
double TenthHighScore(const Globals& g);

}  // namespace tb

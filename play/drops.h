// The drop roll of a broken brick, and coins.
#pragma once

#include "engine/core/world.h"
#include "shell/globals.h"

namespace tb {

// Drops a coin and, by chance, a falling item at (x, y).
void CreateBonus(eng::World& w, double x, double y);

// The item that a roll of r drops, before the blocking check (null: none).
const char* DropFor(const Globals& g, double facing, double r);

void register_drop_types(eng::TypeRegistry& types);

}  // namespace tb

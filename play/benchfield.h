// The full field that benchmarks measure: 16 rows of bricks, three balls in
// flight and the heavy ball's stream, kept so while drops, coins and enemies
// fall and fly. The benchmark tool and the binary's --bench-field share it.
#pragma once

#include "engine/core/world.h"

namespace tb {

// Call in a game scene before its first frame.
void StartBenchField(eng::World& w);
// Call after each frame: tops the field up and adds drops and enemies.
void KeepBenchField(eng::World& w);

}  // namespace tb

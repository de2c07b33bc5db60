// Runs the game: with a window, or headless for tests and benchmarks.
#pragma once

#include "app/options.h"

namespace tb {

// Returns the process exit code.
int RunGame(const Options& o);

}  // namespace tb

// The state as outside checks see it: the JSON dump and `--set`.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace tb {

// One JSON object: frame, scene, every global, entity counts by type, every
// live entity in creation order, the modal messages shown and the calls to
// outside services ("online": one object each, in order).
std::string DumpState(eng::World& w, Globals& g, const std::vector<std::string>& messages,
                      const std::vector<OnlineRecord>& online = {});

// Sets a global by name (`NAME`, `NAME[i]` or `NAME[i][j]`) from text;
// returns "" or what was wrong.
std::string SetGlobal(Globals& g, const std::string& name, const std::string& value);

std::string JsonString(std::string_view s);

}  // namespace tb

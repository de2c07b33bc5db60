// The state as outside checks see it: the JSON dump and `--set`.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "shell/globals.h"

namespace tb {

// One JSON object: frame, scene, every global, entity counts by type, every
// live entity in creation order, and the modal messages shown.
std::string DumpState(eng::World& w, Globals& g, const std::vector<std::string>& messages);

// Sets a global by name (`NAME`, `NAME[i]` or `NAME[i][j]`) from text;
// returns "" or what was wrong.
std::string SetGlobal(Globals& g, const std::string& name, const std::string& value);

std::string JsonString(std::string_view s);

}  // namespace tb

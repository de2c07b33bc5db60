// The state as outside checks see it: the JSON dump and `--set`.
#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/core/world.h"
#include "engine/services/online_record.h"
#include "shell/globals.h"

namespace tb {

// One JSON object: frame, scene, every global, entity counts by type, every
// live entity in creation order, the modal messages shown and every online
// operation made.
std::string DumpState(eng::World& w, Globals& g, const std::vector<std::string>& messages,
                      const std::vector<eng::OnlineRecord>& online = {});

// Sets a global by name (`NAME`, `NAME[i]` or `NAME[i][j]`) from text;
// returns "" or what was wrong.
std::string SetGlobal(Globals& g, const std::string& name, const std::string& value);

using eng::JsonString;

}  // namespace tb

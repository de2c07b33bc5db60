// The values each global may hold. A replay from anyone may set globals
// (`# set NAME=VALUE`); a set that takes one outside its range is refused.
// The soak checks every global against the same table after each run.
#pragma once

#include <string>
#include <vector>

#include "shell/globals.h"

namespace tb {

// The globals out of their ranges, as "NAME[i] = VALUE (LO to HI)"; none
// when all hold. A number must be finite and within its row; a text at most
// kLongestGlobalText bytes; a list at most 65 texts.
std::vector<std::string> GlobalsOutOfRange(const Globals& g);

inline constexpr size_t kLongestGlobalText = 256;

// Sets a global as --set does, on `g`, and refuses a value out of its
// range; "" or what was wrong. `g` is unchanged on a refusal.
std::string SetGlobalInRange(Globals& g, const std::string& name, const std::string& value);

}  // namespace tb

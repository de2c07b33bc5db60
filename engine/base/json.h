// The two JSON scalars the state dump and the online record write.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// A JSON string: quoted, escaped, and invalid UTF-8 shown as U+FFFD.
std::string JsonString(std::string_view s);
// A JSON number: whole values as "5.0", others in their shortest exact
// form, and "null" for infinities and NaN, which JSON cannot hold.
std::string JsonNumber(double v);

}  // namespace eng

// The game's texts are UTF-8: counting, cutting and cleaning them by code
// point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Number of UTF-8 code points in s (an invalid byte counts as one).
size_t utf8_length(std::string_view s);
// The first n code points of s.
std::string utf8_prefix(std::string_view s, size_t n);
// s with every invalid UTF-8 sequence replaced by U+FFFD.
std::string utf8_sanitize(std::string_view s);

}  // namespace eng

// Included before every source of the web edition: the floating-point
// std::to_chars and std::from_chars that the web's standard library lacks,
// with the behaviour of the desktop's (engine/core/charconv.h), so the same
// sources write the same numbers.
#pragma once

#include <charconv>

#include "engine/core/charconv.h"

namespace std {
inline to_chars_result to_chars(char* first, char* last, double v) {
  return eng::shortest_chars(first, last, v);
}
inline from_chars_result from_chars(const char* first, const char* last, double& v) {
  return eng::parse_chars(first, last, v);
}
}  // namespace std

// Included before every source of the web edition: what the web's standard
// library (libc++ 14) lacks of C++20 and the desktop's has. The
// floating-point std::to_chars and std::from_chars behave as the desktop's
// (engine/base/charconv.h), so the same sources write the same numbers;
// std::bit_cast is the plain copy of bits the standard's is.
#pragma once

#include <bit>
#include <charconv>
#include <cstring>
#include <type_traits>

#include "engine/base/charconv.h"

namespace std {
inline to_chars_result to_chars(char* first, char* last, double v) {
  return eng::shortest_chars(first, last, v);
}
inline from_chars_result from_chars(const char* first, const char* last, double& v) {
  return eng::parse_chars(first, last, v);
}
#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
  To to;
  memcpy(&to, &from, sizeof to);
  return to;
}
#endif
}  // namespace std

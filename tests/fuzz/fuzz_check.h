// What every fuzz target shares: a failed check stops the run where the
// fuzzer sees it, and a refusal names the line it came from.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

inline std::string text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The lines of a text as the readers count them (a last line without its
// newline counts; an empty text has none).
inline size_t line_count(std::string_view t) {
  size_t n = 0;
  for (char c : t) n += c == '\n';
  return n + (!t.empty() && t.back() != '\n');
}

// A refusal reads "line N: ..." with N a line of the text (1 for an empty one).
inline bool names_a_line(std::string_view message, std::string_view t) {
  constexpr std::string_view kLine = "line ";
  if (message.substr(0, kLine.size()) != kLine) return false;
  size_t n = 0;
  const char* from = message.data() + kLine.size();
  const auto [end, ec] = std::from_chars(from, message.data() + message.size(), n);
  if (ec != std::errc() || end == from || std::string_view(end, 2) != ": ") return false;
  return n >= 1 && n <= std::max<size_t>(1, line_count(t) + 1);
}

}  // namespace fuzz

#include "engine/base/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/base/utf8.h"

namespace eng {

std::string JsonString(std::string_view raw) {
  const std::string s = utf8_sanitize(raw);
  std::string out = "\"";
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string JsonNumber(double v) {
  if (!std::isfinite(v)) return "null";
  // Through <charconv>, not the C library's printf, so every edition writes
  // the same digits: a whole number as its integer and ".0" (exact below
  // 1e15), anything else as its shortest round trip.
  char buf[32];
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    if (v == 0) return std::signbit(v) ? "-0.0" : "0.0";
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
    return std::string(buf, r.ptr) + ".0";
  }
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace eng

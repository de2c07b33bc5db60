/*
 * Writes doubles as their shortest round-trip text and reads such text back, on top of snprintf
 * and strtod. The writer searches for the fewest digits that survive a round trip, lays them out
 * both fixed and scientific, and passes the shorter to put, which checks the room. The reader
 * marks out the accepted prefix itself and gives strtod only that. Both directions need a numeric
 * locale whose decimal point is '.'.
 */
#include "engine/base/charconv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace eng {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Folds only the input, so word must be lower case; input that ends inside word is no match.
bool starts_nocase(const char* p, const char* last, const char* word) {
  for (; *word; ++p, ++word) {
    if (p == last) return false;
    char c = *p;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != *word) return false;
  }
  return true;
}

std::to_chars_result put(char* first, char* last, const std::string& s) {
  if (static_cast<size_t>(last - first) < s.size()) return {last, std::errc::value_too_large};
  // to_chars writes no terminating NUL.
  std::memcpy(first, s.data(), s.size());  // NOLINT(bugprone-not-null-terminated-result)
  return {first + s.size(), std::errc()};
}

}  // namespace

std::to_chars_result shortest_chars(char* first, char* last, double v) {
  if (std::isnan(v)) return put(first, last, std::signbit(v) ? "-nan" : "nan");
  if (std::isinf(v)) return put(first, last, v < 0 ? "-inf" : "inf");
  if (v == 0) return put(first, last, std::signbit(v) ? "-0" : "0");
  // The fewest significant digits that read back as v: printf rounds
  // correctly, and so does strtod.
  char buf[40];
  int digits = 1;
  // Stops untested at 17 digits, which identify any double; 0.5 passes at the first try as 5e-01.
  for (; digits < 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  // After a loop that ran out, buf still holds the 16-digit attempt.
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
  // buf: [-]D[.DDD]e[+-]XX
  std::string s(buf);
  const bool negative = s[0] == '-';
  const size_t e_at = s.find('e');
  std::string mantissa;
  for (size_t i = negative ? 1 : 0; i < e_at; ++i)
    if (s[i] != '.') mantissa += s[i];
  const int exponent = std::atoi(s.c_str() + e_at + 1);
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  const int n = static_cast<int>(mantissa.size());

  std::string sci = negative ? "-" : "";
  sci += mantissa[0];
  if (n > 1) sci += "." + mantissa.substr(1);
  char ex[16];
  std::snprintf(ex, sizeof ex, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  sci += ex;

  std::string fixed = negative ? "-" : "";
  if (exponent < 0) {
    // 0.001 has exponent -3 and mantissa 1, so two zeros go in between.
    fixed += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
  } else if (exponent + 1 >= n) {
    // A whole number: its exact digits, not the shortest ones padded with
    // zeros (as the standard library writes 2^60, "1152921504606846976").
    // %.0f is exact in every C library the editions use.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(v));
    fixed += whole;
  } else {
    // 1234.5 has mantissa 12345 and exponent 3: four digits before the point, one after.
    fixed += mantissa.substr(0, static_cast<size_t>(exponent) + 1) + "." +
             mantissa.substr(static_cast<size_t>(exponent) + 1);
  }
  // 10000 ties with 1e+04 at five characters and stays fixed; 100000 becomes 1e+05.
  return put(first, last, fixed.size() <= sci.size() ? fixed : sci);
}

std::from_chars_result parse_chars(const char* first, const char* last, double& v) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (starts_nocase(p, last, "inf")) {
    p += starts_nocase(p, last, "infinity") ? 8 : 3;
    v = negative ? -HUGE_VAL : HUGE_VAL;
    return {p, std::errc()};
  }
  if (starts_nocase(p, last, "nan")) {
    p += 3;
    // nan(n-char-sequence), taken whole or not at all.
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (is_digit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_'))
        ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    v = negative ? -std::nan("") : std::nan("");
    return {p, std::errc()};
  }
  const char* digits = p;
  bool any = false;
  while (p != last && is_digit(*p)) ++p, any = true;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && is_digit(*p)) ++p, any = true;
  }
  // Returning first also gives back a consumed '-'.
  if (!any) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    // The exponent counts only with a digit in it: 2e+ ends after the 2.
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && is_digit(*q)) {
      while (q != last && is_digit(*q)) ++q;
      p = q;
    }
  }
  // strtod needs a terminating NUL, which the caller's range may lack.
  const std::string text = (negative ? "-" : "") + std::string(digits, p);
  errno = 0;
  const double r = std::strtod(text.c_str(), nullptr);
  // ERANGE can also come with a subnormal result, which is kept; 1e400 fails and leaves v alone.
  if (errno == ERANGE && (std::isinf(r) || r == 0)) return {p, std::errc::result_out_of_range};
  v = r;
  return {p, std::errc()};
}

}  // namespace eng

// The game's own double <-> text conversions against the standard library's
// plain std::to_chars and std::from_chars: the web edition writes saves and
// dumps with the former, so every byte must agree.
#include "engine/base/charconv.h"
#include "engine/base/json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>

namespace {

std::string ours(double v) {
  char buf[64];
  const auto r = eng::shortest_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string theirs(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

TEST(Charconv, ShortestTextAsTheStandardLibraryWritesIt) {
  const double cases[] = {0.0, -0.0, 1, -1, 0.1, 0.5, 1.5, -2.25, 100, 1234.5, 1e15, 1e16,
                          123456789012345678.0, 1e21, 1e22, 1e23, 1e100, 0.0001, 1e-5, 1.0 / 3,
                          2.0 / 3, 5e-324, DBL_MIN, DBL_MAX, 4800, 0.02, 768, 1024.75,
                          9007199254740993.0, 1152921504606846976.0, -190865178214686976.0, INFINITY, -INFINITY, NAN, -NAN};
  for (double v : cases) EXPECT_EQ(ours(v), theirs(v)) << "bits " << std::bit_cast<uint64_t>(v);
  // Any bit pattern, and the numbers the game holds (within a few million,
  // often a few decimals).
  std::mt19937_64 bits(20261224);
  for (int i = 0; i < 100000; ++i) {
    const double any = std::bit_cast<double>(bits());
    ASSERT_EQ(ours(any), theirs(any)) << "bits " << std::bit_cast<uint64_t>(any);
    const double game = static_cast<double>(static_cast<int64_t>(bits() % 200000000) - 100000000) /
                        std::pow(10.0, static_cast<double>(bits() % 7));
    ASSERT_EQ(ours(game), theirs(game)) << "bits " << std::bit_cast<uint64_t>(game);
  }
}

TEST(Charconv, TooSmallABufferIsRefused) {
  char buf[4];
  EXPECT_EQ(eng::shortest_chars(buf, buf + sizeof buf, 0.125).ec, std::errc::value_too_large);
}

TEST(Charconv, ParsesWhatTheStandardLibraryParses) {
  const std::string_view cases[] = {
      "1", "-1.5e3", "0.1", ".5", "5.", "-.5e-2", "1e", "1e+", "1e-x", "12abc", "1.2.3",
      "+1", " 1", "-", ".", "", "e5", "0x10", "-0x1p3", "inf", "-Infinity", "INFx", "nan",
      "-nan(abc_1)", "nan(", "nan()", "1e400", "-1e400", "1e-400", "4.9e-324", "00012.5000",
      "179769313486231570000000000000000000000000000000000000000000000000000000000000000000000000"
      "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "00000000000000000000000000000000000000000000000000000000000000000000000"};
  for (std::string_view s : cases) {
    double a = 42, b = 42;
    const auto ra = eng::parse_chars(s.data(), s.data() + s.size(), a);
    const auto rb = std::from_chars(s.data(), s.data() + s.size(), b);
    EXPECT_EQ(ra.ec, rb.ec) << '"' << s << '"';
    EXPECT_EQ(ra.ptr - s.data(), rb.ptr - s.data()) << '"' << s << '"';
    if (std::isnan(b)) EXPECT_TRUE(std::isnan(a)) << '"' << s << '"';
    else EXPECT_EQ(std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b)) << '"' << s << '"';
  }
  // Whatever the game writes reads back as the same value.
  std::mt19937_64 bits(7);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::bit_cast<double>(bits());
    if (!std::isfinite(v)) continue;
    const std::string t = ours(v);
    double back = 0;
    eng::parse_chars(t.data(), t.data() + t.size(), back);
    ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(v)) << t;
  }
}

// The dump's numbers keep the form the golden runs were written in (a whole
// number as printf's "%.1f", anything else the shortest round trip), now
// without printf.
TEST(Charconv, TheDumpsNumbers) {
  const std::pair<double, std::string_view> cases[] = {
      {0.0, "0.0"},           {-0.0, "-0.0"},   {5, "5.0"},     {-768, "-768.0"},
      {999999999999999.0, "999999999999999.0"}, {1e15, "1e+15"}, {0.02, "0.02"},
      {-2.5, "-2.5"},         {INFINITY, "null"}, {NAN, "null"}};
  for (const auto& [v, want] : cases) EXPECT_EQ(eng::JsonNumber(v), want) << want;
  std::mt19937_64 bits(11);
  for (int i = 0; i < 20000; ++i) {
    const double whole = static_cast<double>(static_cast<int64_t>(bits() % 1999999999999999) - 999999999999999);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", whole);
    ASSERT_EQ(eng::JsonNumber(whole), buf);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>

#include "engine/base/math.h"

namespace {

// Distance in units in the last place between two finite doubles.
int64_t ulps(double a, double b) {
  const auto key = [](double d) {
    const int64_t i = std::bit_cast<int64_t>(d);
    return i < 0 ? std::numeric_limits<int64_t>::min() - i : i;
  };
  const int64_t d = key(a) - key(b);
  return d < 0 ? -d : d;
}

// The rules' own functions stay within an ulp or two of the C library's
// over the angles a game uses: a wrong constant or a wrong quadrant would be
// off by far more.
TEST(DetMath, CloseToTheLibraryOverASweep) {
  int64_t worst_sin = 0, worst_cos = 0, worst_atan2 = 0;
  for (int i = -7200; i <= 7200; ++i) {
    const double r = eng::deg2rad(i * 0.1 + 0.0123);
    // Near a zero of sine or cosine an ulp of the result is tiny; compare
    // there by absolute error instead.
    const double s = eng::det_sin(r), c = eng::det_cos(r);
    if (std::fabs(std::sin(r)) > 1e-3) worst_sin = std::max(worst_sin, ulps(s, std::sin(r)));
    else EXPECT_NEAR(s, std::sin(r), 1e-18) << r;
    if (std::fabs(std::cos(r)) > 1e-3) worst_cos = std::max(worst_cos, ulps(c, std::cos(r)));
    else EXPECT_NEAR(c, std::cos(r), 1e-18) << r;
  }
  for (int i = -60; i <= 60; ++i)
    for (int j = -60; j <= 60; ++j) {
      if (i == 0 && j == 0) continue;
      const double y = i * 0.37, x = j * 0.53;
      worst_atan2 = std::max(worst_atan2, ulps(eng::det_atan2(y, x), std::atan2(y, x)));
    }
  EXPECT_LE(worst_sin, 1);
  EXPECT_LE(worst_cos, 1);
  EXPECT_LE(worst_atan2, 2);
}

TEST(DetMath, Atan2QuadrantsAndZeros) {
  const double pi = eng::kPi;
  struct Case {
    double y, x, want;
  } cases[] = {
      {0.0, 1.0, 0.0},       {1.0, 0.0, pi / 2}, {-1.0, 0.0, -pi / 2},  {0.0, -1.0, pi},
      {-0.0, -1.0, -pi},     {1.0, 1.0, pi / 4}, {1.0, -1.0, 3 * pi / 4}, {-1.0, -1.0, -3 * pi / 4},
      {-1.0, 1.0, -pi / 4},  {0.0, 0.0, 0.0},    {0.0, -0.0, pi},         {1e-300, 1e300, 0.0},
      {1e300, 1e-300, pi / 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::det_atan2(c.y, c.x), std::atan2(c.y, c.x)) << c.y << ", " << c.x;
    EXPECT_NEAR(eng::det_atan2(c.y, c.x), c.want, 1e-15) << c.y << ", " << c.x;
  }
  EXPECT_TRUE(std::signbit(eng::det_atan2(-0.0, 1.0)));
}

TEST(DetMath, ExactAtTheAxes) {
  EXPECT_EQ(eng::det_sin(0.0), 0.0);
  EXPECT_EQ(eng::det_cos(0.0), 1.0);
  EXPECT_EQ(eng::det_sin(eng::kPi / 2), 1.0);
  EXPECT_EQ(eng::det_cos(eng::kPi), -1.0);
  EXPECT_EQ(eng::det_sin(-eng::kPi / 2), -1.0);
  EXPECT_EQ(eng::point_direction(0, 0, 10, 0), 0.0);
  EXPECT_EQ(eng::point_direction(0, 0, 0, -10), 90.0);
  EXPECT_EQ(eng::point_direction(0, 0, -10, 0), 180.0);
  EXPECT_EQ(eng::point_direction(0, 0, 0, 10), 270.0);
}

// Beyond the sweep: angles many turns away (a direction wrapped late, a
// spin added up over a long game) and arc tangents of nearly vertical
// motion, where the argument reduction and the small-ratio branch work.
TEST(DetMath, FarAnglesAndNearlyVerticalMotion) {
  std::mt19937_64 gen(3);
  std::uniform_real_distribution<double> far(-1000, 1000), any(-800, 800);
  int64_t worst = 0;
  for (int i = 0; i < 100000; ++i) {
    const double r = far(gen);
    for (const auto& [ours, theirs] : {std::pair{eng::det_sin(r), std::sin(r)},
                                       std::pair{eng::det_cos(r), std::cos(r)}}) {
      if (std::fabs(theirs) > 1e-3) worst = std::max(worst, ulps(ours, theirs));
      else EXPECT_NEAR(ours, theirs, 1e-18) << r;
    }
  }
  for (int i = 0; i < 100000; ++i) {
    const double y = any(gen), x = any(gen) * 1e-9;
    worst = std::max(worst, ulps(eng::det_atan2(y, x), std::atan2(y, x)));
  }
  EXPECT_LE(worst, 2);
  EXPECT_NEAR(eng::lengthdir_x(8, 60), 4, 1e-14);
  EXPECT_NEAR(eng::lengthdir_y(8, 30), -4, 1e-14);  // up: y grows downwards
}

}  // namespace

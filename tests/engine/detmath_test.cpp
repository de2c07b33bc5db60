// The game's own sine, cosine, arctangent and hypotenuse: within two units
// in the last place of the C library's (they replace it in the rules, so a
// wrong coefficient or quadrant would bend every ball), and exact where
// the rules lean on exactness.
#include "engine/core/detmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/math.h"

namespace {

// Distance in units of the last place of the larger, floored at 2^-60 so
// that results near zero compare absolutely.
double ulps(double a, double b) {
  const double scale = std::max({std::fabs(a), std::fabs(b), std::ldexp(1.0, -60)});
  return std::fabs(a - b) / (std::nextafter(scale, INFINITY) - scale);
}

TEST(DetMath, SineAndCosineOfEveryDirectionTheGameUses) {
  double worst = 0;
  for (int i = -36000; i <= 72000; ++i) {  // -360 to 720 degrees by 0.01
    const double r = eng::deg2rad(i / 100.0);
    worst = std::max({worst, ulps(eng::det_sin(r), std::sin(r)), ulps(eng::det_cos(r), std::cos(r))});
  }
  std::mt19937_64 gen(3);
  std::uniform_real_distribution<double> any(-1000, 1000);
  for (int i = 0; i < 100000; ++i) {
    const double r = any(gen);
    worst = std::max({worst, ulps(eng::det_sin(r), std::sin(r)), ulps(eng::det_cos(r), std::cos(r))});
  }
  EXPECT_LE(worst, 2.0);
}

TEST(DetMath, ArctangentInEveryQuadrantAndOnTheAxes) {
  struct Case {
    double y, x, want;
  };
  const Case exact[] = {{0, 1, 0}, {1, 0, eng::kPi / 2}, {0, -1, eng::kPi}, {-1, 0, -eng::kPi / 2},
                        {1, 1, eng::kPi / 4}, {-1, -1, -3 * eng::kPi / 4}, {0, 0, 0}};
  for (const Case& c : exact) EXPECT_LE(ulps(eng::det_atan2(c.y, c.x), c.want), 1.0) << c.y << "," << c.x;
  double worst = 0;
  std::mt19937_64 gen(4);
  std::uniform_real_distribution<double> any(-800, 800);
  for (int i = 0; i < 200000; ++i) {
    const double y = any(gen), x = i % 7 == 0 ? any(gen) * 1e-9 : any(gen);
    worst = std::max(worst, ulps(eng::det_atan2(y, x), std::atan2(y, x)));
  }
  EXPECT_LE(worst, 2.0);
}

TEST(DetMath, HypotenuseAndTheDirectionsBuiltOnIt) {
  EXPECT_EQ(eng::det_hypot(3, 4), 5);
  EXPECT_EQ(eng::det_hypot(-6, 0), 6);
  EXPECT_EQ(eng::point_direction(0, 0, 10, 0), 0);
  EXPECT_NEAR(eng::point_direction(0, 0, 0, -10), 90, 1e-12);  // up: y grows downwards
  EXPECT_NEAR(eng::point_direction(0, 0, -10, 10), 225, 1e-12);
  EXPECT_NEAR(eng::lengthdir_x(8, 60), 4, 1e-14);
  EXPECT_NEAR(eng::lengthdir_y(8, 30), -4, 1e-14);
}

}  // namespace

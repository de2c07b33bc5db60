#include "engine/core/detmath.h"

#include <cmath>

namespace eng {
namespace {

constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kQuarterPi = 0.78539816339744830962;
constexpr double kTwoOverPi = 0.63661977236758134308;
// pi/2 in two parts: the first has 33 significant bits, so k times it is
// exact for any k the game can reach, and the second carries the rest.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;

// Taylor series on [-pi/4, pi/4], to the first term below a 2^-60 share.
double sin_small(double r) {
  const double z = r * r;
  double p = 1.0 / 355687428096000.0;         // 1/17!
  p = p * z - 1.0 / 1307674368000.0;          // 1/15!
  p = p * z + 1.0 / 6227020800.0;             // 1/13!
  p = p * z - 1.0 / 39916800.0;               // 1/11!
  p = p * z + 1.0 / 362880.0;                 // 1/9!
  p = p * z - 1.0 / 5040.0;                   // 1/7!
  p = p * z + 1.0 / 120.0;                    // 1/5!
  p = p * z - 1.0 / 6.0;                      // 1/3!
  return r + r * z * p;
}

double cos_small(double r) {
  const double z = r * r;
  double p = 1.0 / 6402373705728000.0;        // 1/18!
  p = p * z - 1.0 / 20922789888000.0;         // 1/16!
  p = p * z + 1.0 / 87178291200.0;            // 1/14!
  p = p * z - 1.0 / 479001600.0;              // 1/12!
  p = p * z + 1.0 / 3628800.0;                // 1/10!
  p = p * z - 1.0 / 40320.0;                  // 1/8!
  p = p * z + 1.0 / 720.0;                    // 1/6!
  p = p * z - 1.0 / 24.0;                     // 1/4!
  return 1.0 - 0.5 * z + z * z * p;
}

// x = k * pi/2 + r with |r| <= pi/4; returns k mod 4.
int reduce(double x, double& r) {
  const double k = std::floor(x * kTwoOverPi + 0.5);
  r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
  return static_cast<int>(k - 4.0 * std::floor(k / 4.0));
}

// atan on [0, tan(pi/8)]: the series, its terms falling by at least 0.17.
double atan_small(double u) {
  const double z = u * u;
  double p = 0;
  for (int n = 23; n >= 1; --n) p = (n % 2 ? -1.0 : 1.0) / (2 * n + 1) + z * p;
  return u + u * z * p;
}

}  // namespace

double det_sin(double x) {
  if (!std::isfinite(x)) return NAN;
  double r;
  switch (reduce(x, r)) {
    case 0: return sin_small(r);
    case 1: return cos_small(r);
    case 2: return -sin_small(r);
    default: return -cos_small(r);
  }
}

double det_cos(double x) {
  if (!std::isfinite(x)) return NAN;
  double r;
  switch (reduce(x, r)) {
    case 0: return cos_small(r);
    case 1: return -sin_small(r);
    case 2: return -cos_small(r);
    default: return sin_small(r);
  }
}

double det_atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return NAN;
  const double ax = std::fabs(x), ay = std::fabs(y);
  if (ax == 0 && ay == 0) return std::signbit(x) ? std::copysign(2 * kHalfPi, y) : std::copysign(0.0, y);
  // The angle of (ax, ay) in [0, pi/2], from the ratio below 1.
  const bool steep = ay > ax;
  const double t = steep ? ax / ay : ay / ax;
  constexpr double kTanEighthPi = 0.41421356237309504880;
  double a = t > kTanEighthPi ? kQuarterPi + atan_small((t - 1) / (t + 1)) : atan_small(t);
  if (steep) a = kHalfPi - a;
  if (std::signbit(x)) a = 2 * kHalfPi - a;
  return std::signbit(y) ? -a : a;
}

double det_hypot(double x, double y) { return std::sqrt(x * x + y * y); }

}  // namespace eng

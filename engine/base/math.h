// Small numeric helpers shared by the runtime and the game.
#pragma once

#include <cmath>


namespace eng {

// Opacities and scales are stepped by 0.02 or 0.05; repeated steps drift by a
// few ulps, so bounds are met within this tolerance.
inline constexpr double kStepTolerance = 1e-6;

inline bool at_most(double v, double bound) { return v <= bound + kStepTolerance; }
inline bool at_least(double v, double bound) { return v >= bound - kStepTolerance; }
// One step of a value growing by `step` up to `bound`: the step that comes
// within the tolerance of the bound lands on it, so that ten steps of 0.1
// from 0 (or nine from 0.1) end on exactly 1.
inline double grow_to(double v, double step, double bound) {
  if (v >= bound) return v;
  const double next = v + step;
  return at_least(next, bound) ? bound : next;
}

inline constexpr double kPi = 3.14159265358979323846;

// The rules' sine, cosine and arc tangent (radians): the same bits on every
// edition, where the C library's may differ in the last one.
double det_sin(double x);
double det_cos(double x);
double det_atan2(double y, double x);

inline double deg2rad(double d) { return d * kPi / 180.0; }
inline double rad2deg(double r) { return r * 180.0 / kPi; }

// Direction from (x1, y1) to (x2, y2) in degrees, counterclockwise with y
// growing downwards, in [0, 360).
inline double point_direction(double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return 0;
  double d = rad2deg(det_atan2(y1 - y2, x2 - x1));
  if (d < 0) d += 360;
  return d;
}

inline double lengthdir_x(double len, double dir) { return len * det_cos(deg2rad(dir)); }
inline double lengthdir_y(double len, double dir) { return -len * det_sin(deg2rad(dir)); }

// std::lround without the library call, for the many small non-negative
// values of drawing (a particle's colour channels): subtracting the whole
// part of such a value is exact, so halves round away from zero as there.
inline long round_half_away(double v) {
  if (!(v >= 0 && v < 1e15)) return std::lround(v);
  const long whole = static_cast<long>(v);
  return v - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
}

// Wraps an angle into [0, 360).
inline double wrap_degrees(double d) {
  d = std::fmod(d, 360.0);
  if (d < 0) d += 360.0;
  return d;
}

}  // namespace eng

/*
 * Answers point tests and contact questions for rounded rectangles, working on the inner box and
 * bringing in the radius where it matters. contact_normal() finds the direction that separates two
 * shapes, and reflect() turns a motion about such a normal. The functions keep no state.
 */
#include "engine/geom/shape.h"

#include <algorithm>
#include <cmath>


namespace eng {
namespace {

double clamp(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

bool contains(const Shape& s, double px, double py) {
  const double dx = interval_gap(s.left, s.right, px, px);
  const double dy = interval_gap(s.top, s.bottom, py, py);
  // With radius 0 the distance test below would be 0 < 0 even for points inside, so plain boxes
  // compare edges instead. Points on the border are outside in both cases.
  if (s.radius == 0) return px > s.left && px < s.right && py > s.top && py < s.bottom;
  return dx * dx + dy * dy < s.radius * s.radius;
}

Vec2 closest_inner(const Shape& s, Vec2 p) {
  return {clamp(p.x, s.left, s.right), clamp(p.y, s.top, s.bottom)};
}

Vec2 contact_normal(const Shape& mover, const Shape& target) {
  // Closest points of the two inner boxes; their difference is the normal.
  const double cx = (std::max(mover.left, target.left) + std::min(mover.right, target.right)) / 2;
  // On an axis where the boxes share a range, this midpoint lies in both, so the clamped points
  // agree and that part of the normal is exactly 0. With a gap, as in 0..10 against 20..30, they
  // settle on the facing edges 10 and 20.
  const double cy = (std::max(mover.top, target.top) + std::min(mover.bottom, target.bottom)) / 2;
  const Vec2 pm = closest_inner(mover, {cx, cy});
  const Vec2 pt = closest_inner(target, pm);
  const Vec2 pm2 = closest_inner(mover, pt);
  double nx = pm2.x - pt.x;
  double ny = pm2.y - pt.y;
  const double len = std::sqrt(nx * nx + ny * ny);  // not hypot: the same on every edition
  if (len > 1e-9) return {nx / len, ny / len};
  // Inner boxes meet: push out along the axis of least penetration.
  const double mcx = (mover.left + mover.right) / 2, mcy = (mover.top + mover.bottom) / 2;
  const double pen_left = mover.outer_right() - target.outer_left();
  const double pen_right = target.outer_right() - mover.outer_left();
  const double pen_top = mover.outer_bottom() - target.outer_top();
  const double pen_bottom = target.outer_bottom() - mover.outer_top();
  const double px = std::min(pen_left, pen_right);
  const double py = std::min(pen_top, pen_bottom);
  const double tcx = (target.left + target.right) / 2, tcy = (target.top + target.bottom) / 2;
  // Equal depths choose the vertical axis, and equal centres give +1.
  if (px < py) return {mcx < tcx ? -1.0 : 1.0, 0.0};
  return {0.0, mcy < tcy ? -1.0 : 1.0};
}

// Does not check that v heads into the surface, so a second call with the same normal turns the
// motion back. For v = (0, 5) and n = (0.6, -0.8), d is -4 and the result is (4.8, -1.4), still of
// length 5.
Vec2 reflect(Vec2 v, Vec2 n) {
  constexpr double kAxis = 1e-9;
  if (std::fabs(n.x) < kAxis) return {v.x, -v.y};
  if (std::fabs(n.y) < kAxis) return {-v.x, v.y};
  const double d = v.x * n.x + v.y * n.y;
  return {v.x - 2 * d * n.x, v.y - 2 * d * n.y};
}

}  // namespace eng

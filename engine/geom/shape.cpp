#include "engine/geom/shape.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

double clamp(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

// Distance between two closed intervals (0 when they meet).
double gap(double a0, double a1, double b0, double b1) {
  if (a1 < b0) return b0 - a1;
  if (b1 < a0) return a0 - b1;
  return 0;
}

}  // namespace

Shape place(const ShapeDef& def, double x, double y, double xscale, double yscale) {
  const double ax = std::fabs(xscale);
  const double ay = std::fabs(yscale);
  double l = def.left, r = def.right, t = def.top, b = def.bottom;
  if (xscale < 0) {
    const double nl = -r;
    r = -l;
    l = nl;
  }
  if (yscale < 0) {
    const double nt = -b;
    b = -t;
    t = nt;
  }
  Shape s;
  const double rad = (def.kind == ShapeDef::Kind::Box) ? 0 : def.radius * std::min(ax, ay);
  s.left = x + l * ax + rad;
  s.right = x + r * ax - rad;
  s.top = y + t * ay + rad;
  s.bottom = y + b * ay - rad;
  if (s.left > s.right) s.left = s.right = (s.left + s.right) / 2;
  if (s.top > s.bottom) s.top = s.bottom = (s.top + s.bottom) / 2;
  s.radius = rad;
  return s;
}

bool overlaps(const Shape& a, const Shape& b) {
  const double dx = gap(a.left, a.right, b.left, b.right);
  const double dy = gap(a.top, a.bottom, b.top, b.bottom);
  const double reach = a.radius + b.radius;
  if (reach == 0) {
    // Two plain boxes: touching edges do not count as an overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  }
  return dx * dx + dy * dy < reach * reach;
}

bool contains(const Shape& s, double px, double py) {
  const double dx = gap(s.left, s.right, px, px);
  const double dy = gap(s.top, s.bottom, py, py);
  if (s.radius == 0) return px > s.left && px < s.right && py > s.top && py < s.bottom;
  return dx * dx + dy * dy < s.radius * s.radius;
}

Vec2 closest_inner(const Shape& s, Vec2 p) {
  return {clamp(p.x, s.left, s.right), clamp(p.y, s.top, s.bottom)};
}

Vec2 contact_normal(const Shape& mover, const Shape& target) {
  // Closest points of the two inner boxes; their difference is the normal.
  const double cx = (std::max(mover.left, target.left) + std::min(mover.right, target.right)) / 2;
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
  if (px < py) return {mcx < tcx ? -1.0 : 1.0, 0.0};
  return {0.0, mcy < tcy ? -1.0 : 1.0};
}

Vec2 reflect(Vec2 v, Vec2 n) {
  constexpr double kAxis = 1e-9;
  if (std::fabs(n.x) < kAxis) return {v.x, -v.y};
  if (std::fabs(n.y) < kAxis) return {-v.x, v.y};
  const double d = v.x * n.x + v.y * n.y;
  return {v.x - 2 * d * n.x, v.y - 2 * d * n.y};
}

}  // namespace eng

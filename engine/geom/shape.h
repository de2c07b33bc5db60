// Collision shapes. Every shape is a rounded rectangle in world space: an
// inner box [left, right] x [top, bottom] grown by a radius. A plain
// rectangle has radius 0; a circle has a zero-size box. Overlap, closest
// point and contact normal are exact for this family.
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

struct Vec2 {
  double x = 0;
  double y = 0;
};

// A shape as declared by a sprite, relative to the sprite's origin, unscaled.
struct ShapeDef {
  enum class Kind { None, Box, Circle, Round };
  Kind kind = Kind::Box;
  double left = 0, top = 0, right = 0, bottom = 0;  // outer bounds
  double radius = 0;                                // Circle and Round
};

struct Shape {
  double left = 0, top = 0, right = 0, bottom = 0;  // inner box
  double radius = 0;

  double outer_left() const { return left - radius; }
  double outer_right() const { return right + radius; }
  double outer_top() const { return top - radius; }
  double outer_bottom() const { return bottom + radius; }
};

// Distance between two closed intervals (0 when they meet).
inline double interval_gap(double a0, double a1, double b0, double b1) {
  if (a1 < b0) return b0 - a1;
  if (b1 < a0) return a0 - b1;
  return 0;
}

// Places a declared shape at (x, y) with the entity's scale. A mirrored
// scale mirrors the shape about the origin. Inline with overlaps(): the
// collision phase calls both for every pair it checks.
inline Shape place(const ShapeDef& def, double x, double y, double xscale, double yscale) {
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

inline bool overlaps(const Shape& a, const Shape& b) {
  const double reach = a.radius + b.radius;
  if (reach == 0) {
    // Two plain boxes: touching edges do not count as an overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  }
  const double dx = interval_gap(a.left, a.right, b.left, b.right);
  const double dy = interval_gap(a.top, a.bottom, b.top, b.bottom);
  return dx * dx + dy * dy < reach * reach;
}

bool contains(const Shape& s, double px, double py);

// The point of the inner box of `s` nearest to p.
Vec2 closest_inner(const Shape& s, Vec2 p);

// Unit normal of the surface of `target` at the point where `mover` touches
// it, pointing from target towards mover. Flat edges give exact axis normals.
Vec2 contact_normal(const Shape& mover, const Shape& target);

// Reflects the motion (vx, vy) off a surface with unit normal n. A normal
// along an axis reverses exactly one part of the motion, so the speed is kept
// bit for bit; any other normal mirrors the motion about it.
Vec2 reflect(Vec2 v, Vec2 n);

}  // namespace eng

// Collision shapes. Every shape is a rounded rectangle in world space: an
// inner box [left, right] x [top, bottom] grown by a radius. A plain
// rectangle has radius 0; a circle has a zero-size box. Overlap, closest
// point and contact normal are exact for this family.
#pragma once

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

// Places a declared shape at (x, y) with the entity's scale. A mirrored
// scale mirrors the shape about the origin.
Shape place(const ShapeDef& def, double x, double y, double xscale, double yscale);

bool overlaps(const Shape& a, const Shape& b);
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

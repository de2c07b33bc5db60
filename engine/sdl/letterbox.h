// Where a logical scene sits in an output of another size: scaled to fit,
// centred, with bars on the other axis (what SDL_RenderSetLogicalSize does).
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

struct Letterbox {
  double scale = 1;   // output pixels per scene pixel
  int x = 0, y = 0;   // the scene's top-left corner in the output
  int w = 0, h = 0;   // the scene's size in the output

  static Letterbox fit(int out_w, int out_h, int logical_w, int logical_h) {
    Letterbox b;
    if (out_w <= 0 || out_h <= 0 || logical_w <= 0 || logical_h <= 0) return b;
    const double sx = static_cast<double>(out_w) / logical_w;
    const double sy = static_cast<double>(out_h) / logical_h;
    if (sx < sy) {
      b.scale = sx;
      b.w = out_w;
      b.h = static_cast<int>(std::floor(logical_h * sx));
      b.y = (out_h - b.h) / 2;
    } else {
      b.scale = sy;
      b.h = out_h;
      b.w = static_cast<int>(std::floor(logical_w * sy));
      b.x = (out_w - b.w) / 2;
    }
    return b;
  }
  // An output point in scene coordinates.
  double to_scene_x(double ox) const { return (ox - x) / scale; }
  double to_scene_y(double oy) const { return (oy - y) / scale; }
};

}  // namespace eng

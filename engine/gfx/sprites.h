// The sprite table: every picture the game draws, declared once with its
// frame count, frame size, origin and collision shape. Pictures are strips
// of frames side by side; the renderer loads them by name when first drawn.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/geom/shape.h"

namespace eng {

struct SpriteInfo {
  std::string name;
  int frames = 1;
  int width = 0, height = 0;      // one frame
  double origin_x = 0, origin_y = 0;
  ShapeDef shape;                 // relative to the origin
  int index = 0;                  // place in the table
};

class SpriteTable {
 public:
  // Table text, one sprite a line:
  //   NAME FRAMES WIDTH HEIGHT ORIGIN_X ORIGIN_Y [SHAPE ...]
  // SHAPE is `box` (the whole frame, the default), `none`, `circle R`
  // (centred on the origin), `rect L T R B` or `round L T R B RADIUS`
  // (bounds relative to the frame's top-left corner). `#` starts a comment.
  // Returns an empty string, or the first error with its line number.
  std::string parse(std::string_view text);
  bool load_file(const std::string& path, std::string* error);

  // Adds one sprite directly (tests and code-made pictures).
  const SpriteInfo& add(SpriteInfo info);

  const SpriteInfo* find(std::string_view name) const;
  const std::vector<std::unique_ptr<SpriteInfo>>& all() const { return sprites_; }

 private:
  std::vector<std::unique_ptr<SpriteInfo>> sprites_;
  std::unordered_map<std::string, SpriteInfo*> by_name_;
};

}  // namespace eng

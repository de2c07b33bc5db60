// A renderer that keeps every text line drawn, to check what a scene shows.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/renderer.h"

namespace savetest {

class RecordingRenderer : public eng::NullRenderer {
 public:
  struct Line {
    int font;
    double x, y;
    std::string text;
    eng::Color colour;
    double alpha;
  };

  struct Picture {
    std::string sprite;
    eng::Color tint;
    double alpha;
  };

  // It keeps what it is given, pictures and text.
  bool draws() const override { return true; }

  void sprite(const eng::SpriteInfo& s, int, double, double, double, double, double, eng::Color tint,
              double alpha) override {
    pictures.push_back({s.name, tint, alpha});
  }

  void text_line(int font, double x, double y, std::string_view s, eng::Color c, double alpha,
                 double) override {
    lines.push_back({font, x, y, std::string(s), c, alpha});
  }

  // The white lines: plain texts, and the top copy of outlined ones.
  std::vector<Line> white() const {
    std::vector<Line> out;
    for (const Line& l : lines)
      if (l.colour == eng::kWhite) out.push_back(l);
    return out;
  }
  const Line* find(std::string_view text) const {
    for (const Line& l : lines)
      if (l.colour == eng::kWhite && l.text == text) return &l;
    return nullptr;
  }

  // The copies of a white line drawn in another colour within `near` pixels
  // of it, across and down: its outline.
  std::vector<Line> dark_copies(const Line& white, double near) const {
    std::vector<Line> out;
    for (const Line& l : lines)
      if (l.text == white.text && l.colour != eng::kWhite && l.font == white.font &&
          std::abs(l.x - white.x) <= near && std::abs(l.y - white.y) <= near)
        out.push_back(l);
    return out;
  }

  std::vector<Line> lines;
  std::vector<Picture> pictures;
};

}  // namespace savetest

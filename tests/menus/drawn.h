// A renderer that keeps what a frame drew: the pictures by name and frame,
// and the text lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/renderer.h"

namespace menutest {

class DrawnRenderer : public eng::NullRenderer {
 public:
  struct Picture {
    std::string name;
    int frame;
    double x, y, scale, alpha;
  };
  struct Line {
    int font;
    double x, y;
    std::string text;
    eng::Color colour;
    double alpha;
  };

  void begin_frame(eng::Color) override {
    pictures.clear();
    lines.clear();
  }
  void sprite(const eng::SpriteInfo& s, int frame, double x, double y, double xscale, double,
              double, eng::Color, double alpha) override {
    pictures.push_back({s.name, frame, x, y, xscale, alpha});
  }
  void text_line(int font, double x, double y, std::string_view s, eng::Color c, double alpha,
                 double) override {
    lines.push_back({font, x, y, std::string(s), c, alpha});
  }

  int count(std::string_view name) const {
    int n = 0;
    for (const Picture& p : pictures) n += p.name == name;
    return n;
  }
  const Picture* find(std::string_view name) const {
    for (const Picture& p : pictures)
      if (p.name == name) return &p;
    return nullptr;
  }
  // The white copy of a text line (the top of an outlined text).
  const Line* text(std::string_view s) const {
    for (const Line& l : lines)
      if (l.colour == eng::kWhite && l.text == s) return &l;
    return nullptr;
  }
  std::string all_white_text() const {
    std::string out;
    for (const Line& l : lines)
      if (l.colour == eng::kWhite) out += l.text + "\n";
    return out;
  }

  std::vector<Picture> pictures;
  std::vector<Line> lines;
};

}  // namespace menutest

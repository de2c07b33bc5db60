// A renderer that keeps what the last frame drew: the pictures by name and
// frame, and (as the save tests' recorder does) the text lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/save/recording_renderer.h"

namespace menutest {

class DrawnRenderer : public savetest::RecordingRenderer {
 public:
  struct Picture {
    std::string name;
    int frame;
    double x, y, scale, alpha;
  };

  struct Box {
    double x1, y1, x2, y2;
    eng::Color colour;
    bool filled;
  };

  void begin_frame(eng::Color) override {
    pictures.clear();
    lines.clear();
    boxes.clear();
  }
  void rect(double x1, double y1, double x2, double y2, eng::Color c, double, bool filled) override {
    boxes.push_back({x1, y1, x2, y2, c, filled});
  }
  void sprite(const eng::SpriteInfo& s, int frame, double x, double y, double xscale, double,
              double, eng::Color, double alpha) override {
    pictures.push_back({s.name, frame, x, y, xscale, alpha});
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
  const Line* text(std::string_view s) const { return RecordingRenderer::find(s); }
  std::string all_white_text() const {
    std::string out;
    for (const Line& l : white()) out += l.text + "\n";
    return out;
  }

  std::vector<Picture> pictures;
  std::vector<Box> boxes;
};

}  // namespace menutest

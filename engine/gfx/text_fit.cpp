#include "engine/gfx/text_fit.h"

#include <algorithm>

namespace eng {
namespace {

// A button's rim and rounded ends, across and down.
constexpr double kCaptionMarginX = 16;
constexpr double kCaptionMarginY = 8;

}  // namespace

TextExtent MeasureText(Draw& d, const TextBox& box) {
  const int font = d.font();
  d.set_font(box.font);
  TextExtent e;
  for (const auto& line : d.layout(box.text, box.wrap))
    e.widest_line = std::max(e.widest_line, d.renderer().text_width(box.font, line));
  e.width = e.widest_line * box.scale + 2 * box.border;
  e.height = d.text_height(box.text, box.sep, box.wrap) * box.scale + 2 * box.border;
  d.set_font(font);
  return e;
}

bool Fits(const TextBox& box, const TextExtent& e) {
  if (e.width > box.width) return false;
  if (box.height >= 0 && e.height > box.height) return false;
  return box.wrap < 0 || e.widest_line <= box.wrap;
}

TextBox CaptionBox(std::string where, std::string text, int font, const SpriteInfo& button,
                   double border, double scale) {
  TextBox b;
  b.where = std::move(where);
  b.text = std::move(text);
  b.font = font;
  b.width = (button.width - 2 * kCaptionMarginX) * scale;
  b.height = (button.height - 2 * kCaptionMarginY) * scale;
  b.border = border * scale;
  b.scale = scale;
  return b;
}

}  // namespace eng

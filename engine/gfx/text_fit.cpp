/*
 * Works out how much room a text takes in the real fonts and whether it fits. MeasureText lays the
 * text out with the box's font, wrap and line distance, Fits holds the result against the same
 * box, and CaptionBox derives a box from a button's picture.
 */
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
  // The font is part of the state of `d`, so the current one is read first and put back before
  // returning.
  d.set_font(box.font);
  TextExtent e;
  const auto lines = d.layout(box.text, box.wrap);
  for (const auto& line : lines)
    e.widest_line = std::max(e.widest_line, d.renderer().text_width(box.font, line));
  // As Draw lays the lines out: one line distance apart, the last line whole.
  const double line = d.renderer().line_height(box.font);
  const double step = box.sep < 0 ? line : box.sep;
  // Three lines of height 20 set 30 apart come to 2 * 30 + 20 = 80.
  const double height = step * static_cast<double>(lines.size() - 1) + line;
  e.width = e.widest_line * box.scale + 2 * box.border;
  e.height = height * box.scale + 2 * box.border;
  d.set_font(font);
  return e;
}

bool Fits(const TextBox& box, const TextExtent& e) {
  if (e.width > box.width) return false;
  if (box.height >= 0 && e.height > box.height) return false;
  // Both sides are unscaled here: the layout wraps before the scale is applied.
  return box.wrap < 0 || e.widest_line <= box.wrap;
}

TextBox CaptionBox(std::string where, std::string text, int font, const SpriteInfo& button,
                   double border, double scale) {
  TextBox b;
  b.where = std::move(where);
  b.text = std::move(text);
  b.font = font;
  // A picture 200 wide at scale 0.5 leaves (200 - 2 * 16) * 0.5 = 84.
  b.width = (button.width - 2 * kCaptionMarginX) * scale;
  b.height = (button.height - 2 * kCaptionMarginY) * scale;
  b.border = border * scale;
  b.scale = scale;
  return b;
}

}  // namespace eng

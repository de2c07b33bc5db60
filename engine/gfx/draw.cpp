/*
 * Turns drawing requests into renderer calls, adding the view offset on the way. Text passes
 * through layout(), which splits it into lines; text_in() then aligns and places them, and the
 * plain, outlined and bordered forms are one or more passes of text_in(). Measuring uses the same
 * layout(), so sizes agree with what is drawn at scale 1. Sprites and text stop early when the
 * renderer does not draw, but measuring still works.
 */
#include "engine/gfx/draw.h"
#include "engine/base/utf8.h"

#include <cmath>

namespace eng {

// Width grows in proportion to the line height: font 0 is 16 high and counts 8.8 per character,
// font 1 is 24 high and counts 13.2.
double NullRenderer::text_width(int font, std::string_view utf8) {
  return 0.55 * line_height(font) * static_cast<double>(utf8_length(utf8));
}

double NullRenderer::line_height(int font) { return 16.0 + 8.0 * font; }

void Draw::sprite(const SpriteInfo& s, double frame, double x, double y, double xscale,
                  double yscale, double angle, Color tint, double alpha) {
  if (!draws_) return;
  // Frames wrap in both directions. With 4 frames, 5.5 becomes 1, and -0.5 floors to -1, which the
  // next line turns into 3. s.frames must not be 0; SpriteTable::parse() rejects counts below 1.
  int f = static_cast<int>(std::floor(frame)) % s.frames;
  if (f < 0) f += s.frames;
  r_.sprite(s, f, x + ox(), y + oy(), xscale, yscale, angle, tint, alpha);
}

void Draw::rect(double x1, double y1, double x2, double y2, Color c, double alpha,
                bool filled) {
  r_.rect(x1 + ox(), y1 + oy(), x2 + ox(), y2 + oy(), c, alpha, filled);
}

void Draw::particle(ParticleShape shape, double x, double y, double size, Color c,
                    double alpha) {
  r_.particle(shape, x + ox(), y + oy(), size, c, alpha);
}

std::vector<std::string> Draw::layout(std::string_view s, double width) {
  std::vector<std::string> lines;
  std::string current;
  auto flush = [&] {
    lines.push_back(current);
    current.clear();
  };
  size_t i = 0;
  // The bound includes s.size() so that a break at the very end still yields its empty last line:
  // "a#" gives "a" and "". An empty text gives one empty line, so the result is never empty.
  while (i <= s.size()) {
    const size_t end = s.find_first_of("#\n", i);
    const std::string_view para = s.substr(i, end == std::string_view::npos ? s.size() - i : end - i);
    if (width <= 0) {
      current = std::string(para);
    } else {
      // Greedy word wrap; a single word wider than the line stays whole.
      size_t w = 0;
      while (w < para.size()) {
        size_t sp = para.find(' ', w);
        if (sp == std::string_view::npos) sp = para.size();
        const std::string_view word = para.substr(w, sp - w);
        std::string trial = current.empty() ? std::string(word) : current + " " + std::string(word);
        // The test for an empty line lets an overlong word through without first pushing a blank
        // line. At 8.8 per character and a width of 50, "aa bb" (44) fits and "aa bb cc" (70.4)
        // breaks before "cc".
        if (!current.empty() && r_.text_width(font_, trial) > width) {
          flush();
          current = std::string(word);
        } else {
          current = std::move(trial);
        }
        w = sp + 1;
      }
    }
    flush();
    if (end == std::string_view::npos) break;
    i = end + 1;
  }
  return lines;
}

double Draw::text_width(std::string_view s, double, double width) {
  double w = 0;
  for (const auto& line : layout(s, width)) w = std::max(w, r_.text_width(font_, line));
  return w;
}

// Only a negative sep selects the font's own distance; 0 is taken as given. The last line counts
// its full height: three lines of height 16 with sep 20 make 2 * 20 + 16 = 56.
double Draw::text_height(std::string_view s, double sep, double width) {
  const double step = sep < 0 ? r_.line_height(font_) : sep;
  const auto lines = layout(s, width);
  return lines.empty() ? 0 : step * static_cast<double>(lines.size() - 1) + r_.line_height(font_);
}

void Draw::text_in(double x, double y, std::string_view s, double sep, double width,
                   double scale, Color c, double alpha) {
  if (!draws_) return;  // laying out lines that are thrown away changes nothing
  const auto lines = layout(s, width);
  const double lh = r_.line_height(font_) * scale;
  const double step = (sep < 0 ? r_.line_height(font_) : sep) * scale;
  const double total = lines.empty() ? 0 : step * static_cast<double>(lines.size() - 1) + lh;
  double top = y;
  if (valign_ == VAlign::Middle) top -= total / 2;
  if (valign_ == VAlign::Bottom) top -= total;
  for (const auto& line : lines) {
    const double w = r_.text_width(font_, line) * scale;
    double left = x;
    if (halign_ == HAlign::Center) left -= w / 2;
    if (halign_ == HAlign::Right) left -= w;
    if (!line.empty()) r_.text_line(font_, left + ox(), top + oy(), line, c, alpha, scale);
    top += step;
  }
}

void Draw::text(double x, double y, std::string_view s, double sep, double width,
                double scale) {
  text_in(x, y, s, sep, width, scale, colour_, alpha_);
}

void Draw::text_outlined(double x, double y, std::string_view s, double d, Color dark,
                         double sep, double width, double scale) {
  for (double dx : {-d, d})
    for (double dy : {-d, d}) text_in(x + dx, y + dy, s, sep, width, scale, dark, alpha_);
  text_in(x, y, s, sep, width, scale, kWhite, alpha_);
}

void Draw::text_bordered(double x, double y, std::string_view s, double r, Color dark,
                         double sep, double width, double scale) {
  // Whole-pixel offsets keep every copy as sharp as the white one.
  const double diag = std::round(r * std::sqrt(0.5));
  // Only the diagonal is rounded: r = 3 gives 3 along the axes and round(2.12) = 2 on the
  // diagonals. The caller must pass a whole r for the other four copies to stay on whole pixels.
  const double ring[8][2] = {{-r, 0}, {r, 0}, {0, -r}, {0, r},
                             {-diag, -diag}, {diag, -diag}, {-diag, diag}, {diag, diag}};
  for (const auto& [dx, dy] : ring) text_in(x + dx, y + dy, s, sep, width, scale, dark, alpha_);
  text_in(x, y, s, sep, width, scale, kWhite, alpha_);
}

}  // namespace eng

// The drawing context handed to draw handlers. It keeps the text state that
// persists between calls (font, alignment, colour, opacity), lays out text
// (wrapping, `#` line breaks, line spacing, outlines) and places things in
// scene or overlay coordinates before handing them to the renderer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/renderer.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Draw {
 public:
  explicit Draw(Renderer& r) : r_(r), draws_(r.draws()) {}

  Renderer& renderer() { return r_; }

  // Scene drawing is offset by the view; overlay drawing is not.
  void set_view(double x, double y) { view_x_ = x, view_y_ = y; }
  void set_overlay(bool on) { overlay_ = on; }

  void set_font(int font) { font_ = font; }
  void set_halign(HAlign a) { halign_ = a; }
  void set_valign(VAlign a) { valign_ = a; }
  void set_colour(Color c) { colour_ = c; }
  void set_alpha(double a) { alpha_ = a; }
  int font() const { return font_; }
  Color colour() const { return colour_; }
  double alpha() const { return alpha_; }
  HAlign halign() const { return halign_; }
  VAlign valign() const { return valign_; }

  void sprite(const SpriteInfo& s, double frame, double x, double y, double xscale = 1,
              double yscale = 1, double angle = 0, Color tint = kWhite, double alpha = 1);
  void rect(double x1, double y1, double x2, double y2, Color c, double alpha,
            bool filled = true);
  void particle(ParticleShape shape, double x, double y, double size, Color c, double alpha);

  // Text at (x, y) with the current font, alignment, colour and opacity.
  // `#` and '\n' break lines; `sep` is the line distance (-1: the font's);
  // `width` wraps at word boundaries (-1: no wrapping).
  void text(double x, double y, std::string_view s, double sep = -1, double width = -1,
            double scale = 1);
  // The same text drawn four times at (+-d, +-d) in `dark`, then in white.
  void text_outlined(double x, double y, std::string_view s, double d, Color dark,
                     double sep = -1, double width = -1, double scale = 1);
  // The same text drawn eight times round (x, y) at distance `r` in `dark`,
  // then in white: a border closed all round, which stays readable on a
  // busy picture where four diagonal copies leave gaps.
  void text_bordered(double x, double y, std::string_view s, double r, Color dark,
                     double sep = -1, double width = -1, double scale = 1);

  double text_width(std::string_view s, double sep = -1, double width = -1);
  // From the top of the first line to the bottom of the last.
  double text_height(std::string_view s, double sep = -1, double width = -1);

  // Splits a text into the lines it is drawn as.
  std::vector<std::string> layout(std::string_view s, double width);

 private:
  double ox() const { return overlay_ ? 0 : -view_x_; }
  double oy() const { return overlay_ ? 0 : -view_y_; }
  void text_in(double x, double y, std::string_view s, double sep, double width, double scale,
               Color c, double alpha);

  Renderer& r_;
  // A renderer that throws pictures and text away is not handed any:
  // placing them costs more than the calls they would be thrown away by.
  bool draws_;
  double view_x_ = 0, view_y_ = 0;
  bool overlay_ = false;
  int font_ = 0;
  HAlign halign_ = HAlign::Left;
  VAlign valign_ = VAlign::Top;
  Color colour_ = kWhite;
  double alpha_ = 1;
};

// A box drawn over the game (a dialog, a service's own screen): draws in
// overlay coordinates while it lives, and since Draw keeps its text state
// between calls, gives that state back as it found it when it ends.
class OverlayDrawing {
 public:
  explicit OverlayDrawing(Draw& d)
      : d_(d), font_(d.font()), h_(d.halign()), v_(d.valign()), c_(d.colour()), a_(d.alpha()) {
    d_.set_overlay(true);
  }
  ~OverlayDrawing() {
    d_.set_font(font_);
    d_.set_halign(h_);
    d_.set_valign(v_);
    d_.set_colour(c_);
    d_.set_alpha(a_);
    d_.set_overlay(false);  // where the world leaves it for the boxes
  }
  OverlayDrawing(const OverlayDrawing&) = delete;
  OverlayDrawing& operator=(const OverlayDrawing&) = delete;

 private:
  Draw& d_;
  int font_;
  HAlign h_;
  VAlign v_;
  Color c_;
  double a_;
};

}  // namespace eng

// The drawing backend: what a frame is made of. The SDL renderer draws it;
// the null renderer only measures text, so every draw handler runs headless.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/gfx/sprites.h"

namespace eng {

struct Color {
  uint8_t r = 255, g = 255, b = 255;
  friend bool operator==(Color, Color) = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};

enum class ParticleShape { Smoke, Spark };

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void begin_frame(Color clear) = 0;
  virtual void end_frame() = 0;

  // Draws frame `frame` of the sprite with its origin at (x, y), scaled,
  // rotated counterclockwise by `angle` degrees about the origin, tinted.
  virtual void sprite(const SpriteInfo& s, int frame, double x, double y, double xscale,
                      double yscale, double angle, Color tint, double alpha) = 0;
  virtual void rect(double x1, double y1, double x2, double y2, Color c, double alpha,
                    bool filled) = 0;
  virtual void particle(ParticleShape shape, double x, double y, double size, Color c,
                        double alpha) = 0;

  // One line of text with its top-left corner at (x, y).
  virtual void text_line(int font, double x, double y, std::string_view utf8, Color c,
                         double alpha, double scale) = 0;
  virtual double text_width(int font, std::string_view utf8) = 0;
  virtual double line_height(int font) = 0;

  // Off-screen canvases: drawing goes to the target until it is set back to -1.
  virtual int canvas_create(int w, int h) = 0;
  virtual void canvas_free(int id) = 0;
  virtual void canvas_target(int id) = 0;
  virtual void canvas_clear(int id, Color c, double alpha) = 0;
  virtual void canvas_draw(int id, double x, double y, double alpha) = 0;

  // Drops cached textures (text lines, pictures); they load again when drawn.
  virtual void flush_cache() {}

  // False for a renderer that throws every call away: the world then skips
  // the drawing work that only feeds the renderer (never a handler), and
  // Draw hands it no pictures and no text. A renderer that keeps what it is given says
  // true. Fixed for the renderer's life.
  virtual bool draws() const { return true; }
};

// Draws nothing. Text is measured from the font size so that wrapping and
// alignment behave as in a real build.
class NullRenderer : public Renderer {
 public:
  void begin_frame(Color) override {}
  void end_frame() override {}
  void sprite(const SpriteInfo&, int, double, double, double, double, double, Color,
              double) override {}
  void rect(double, double, double, double, Color, double, bool) override {}
  void particle(ParticleShape, double, double, double, Color, double) override {}
  void text_line(int, double, double, std::string_view, Color, double, double) override {}
  double text_width(int font, std::string_view utf8) override;
  double line_height(int font) override;
  int canvas_create(int, int) override { return next_canvas_++; }
  void canvas_free(int) override {}
  void canvas_target(int) override {}
  void canvas_clear(int, Color, double) override {}
  void canvas_draw(int, double, double, double) override {}
  bool draws() const override { return false; }

 private:
  int next_canvas_ = 1;
};

}  // namespace eng

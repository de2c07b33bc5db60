// The drawing path for machines without a GPU: frames are drawn by the CPU
// straight into the window's own surface (or an off-screen one) at the
// output's size, and only where they changed.
//
// A frame's drawing calls are recorded as a list of commands, each with the
// output rectangle it can touch and a key for everything that decides its
// pixels. The output is cut into 16 x 16 cells; a cell's fingerprint is the
// chain of the keys of the commands that touch it, in drawing order. Only
// cells whose fingerprint differs from the last frame's are drawn again
// (clipped replays of the commands that touch them), and only their
// rectangles are sent to the window. What does not change between frames
// (the fixed backdrop, the walls, a resting brick field, the HUD frame) thus
// stays composed in the surface until something over it changes; a still
// scene draws nothing at all.
//
// Pictures are kept in the form that draws fast at the output's scale:
// opaque ones in the output's pixel format (copied), transparent ones as
// SDL run-length surfaces trimmed to their content; large sparse pictures
// (the scrolling backdrop layers) in 64 x 64 pieces, so that moving them
// only touches the cells where they have content. Scaled, mirrored and
// tinted drawing uses prepared copies from a small cache; rotated pictures,
// translucent fills and outlines go through SDL's software renderer over the
// same surface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/picture_renderer.h"

struct SDL_Surface;
struct SDL_Window;

namespace eng {

class CpuRenderer : public PictureRenderer {
 public:
  // `sprite_dir` holds NAME.png for every sprite; the scene is
  // logical_w x logical_h, letterboxed into the target.
  CpuRenderer(std::string sprite_dir, std::vector<FontSpec> fonts, int logical_w, int logical_h);
  ~CpuRenderer() override;

  bool init(std::string* error) override;
  // Where frames go, asked at the start of every frame (a window's surface
  // can change when the window is resized); another surface, or another
  // size, redraws everything.
  void set_target(std::function<SDL_Surface*()> target);
  // The next frame redraws everything.
  void invalidate();
  void set_prepare_between_frames(bool on) override;
  void prepare_waiting() override;
  void set_fetch(PictureFetch* fetch) override;
  // Once the target has its size: the fetch's thread also scales these of
  // its pictures to it, for the first frame to use as they are.
  void prepare_ahead(const std::vector<const SpriteInfo*>& pictures);
  // Sends what the last frames changed to the window (all of it when
  // `everything`); false when there was nothing to send.
  bool present(SDL_Window* window, bool everything);
  // Another way than SDL's window update for the changed rectangles to reach
  // the screen, for a platform whose SDL sends the whole surface whatever
  // rectangles it is given (the browser's). It gets the window surface's
  // pixels (32 bits, red first in memory, the fourth byte unset), their
  // pitch in pixels, the surface's size, and the rectangles as x, y, w, h.
  // Used only while the surface has that layout.
  using Presenter = std::function<bool(const uint32_t* pixels, int pitch, int w, int h,
                                       const std::vector<int>& rects)>;
  void set_presenter(Presenter presenter);

  void begin_frame(Color clear) override;
  void end_frame() override;
  void sprite(const SpriteInfo& s, int frame, double x, double y, double xscale, double yscale,
              double angle, Color tint, double alpha) override;
  void rect(double x1, double y1, double x2, double y2, Color c, double alpha,
            bool filled) override;
  void particle(ParticleShape shape, double x, double y, double size, Color c,
                double alpha) override;
  void text_line(int font, double x, double y, std::string_view utf8, Color c, double alpha,
                 double scale) override;
  double text_width(int font, std::string_view utf8) override;
  double line_height(int font) override;
  int canvas_create(int w, int h) override;
  void canvas_free(int id) override;
  void canvas_target(int id) override;
  void canvas_clear(int id, Color c, double alpha) override;
  void canvas_draw(int id, double x, double y, double alpha) override;
  void flush_cache() override;

  bool save_png(const std::string& path, std::string* error) override;
  const std::string& load_error() const override;
  std::string stats() const override;

  // Figures of the frames so far.
  struct Counters {
    long long frames = 0;          // frames ended
    long long drawn = 0;           // frames that changed any pixel
    long long full = 0;            // frames drawn whole
    double changed_pixels = 0;     // pixels drawn again, summed
    double output_pixels = 0;      // the scene's pixels, summed
    double compose_seconds = 0;    // end_frame: fingerprints, replays
    long long commands = 0;        // drawing commands recorded
    int made_ahead = 0;            // pictures first drawn as the fetch's thread made them
  };
  const Counters& counters() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_;
};

}  // namespace eng

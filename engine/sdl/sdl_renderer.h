// Drawing through SDL_Renderer: a window's renderer or a software one over
// a surface (headless screenshots). Pictures and text lines are textures,
// loaded when first drawn and cached.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/picture_renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlRenderer : public PictureRenderer {
 public:
  // `sprite_dir` holds NAME.png for every sprite with an image.
  SdlRenderer(SDL_Renderer* r, std::string sprite_dir, std::vector<FontSpec> fonts);
  ~SdlRenderer() override;

  // Opens the fonts; false with a message naming the file on failure.
  bool init(std::string* error) override;
  void set_fetch(PictureFetch* fetch) override { fetch_ = fetch; }

  void begin_frame(Color clear) override;
  void end_frame() override { loaded_pixels_ = 0; }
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

  // Saves what has been drawn to a PNG.
  bool save_png(const std::string& path, std::string* error) override;
  // The first picture that could not be loaded, if any.
  const std::string& load_error() const override { return load_error_; }

 private:
  SDL_Texture* texture_for(const SpriteInfo& s);
  SDL_Texture* particle_texture(ParticleShape shape);
  TTF_Font* font(int index);

  SDL_Renderer* r_;
  std::string sprite_dir_;
  PictureFetch* fetch_ = nullptr;
  std::vector<FontSpec> font_specs_;
  std::vector<TTF_Font*> fonts_;
  std::vector<SDL_Texture*> sprites_;  // by table index; null until loaded
  std::vector<bool> opaque_;           // by table index: copied without blending at full opacity
  SDL_Texture* smoke_ = nullptr;
  SDL_Texture* spark_ = nullptr;
  std::unordered_map<int, SDL_Texture*> canvases_;
  int next_canvas_ = 1;
  std::string load_error_;
  // A frame decodes new pictures up to this many pixels (always at least
  // one picture) and leaves the rest, undrawn, to the frames after: a new
  // scene's first frame, under its fade-in, then does not stall on decoding
  // all of the scene's pictures at once.
  static constexpr long kLoadBudget = 800 * 1024;
  long loaded_pixels_ = 0;

  // Text lines as textures, least recently used last.
  struct Line {
    std::string key;
    SDL_Texture* tex;
    int w, h;
  };
  // Text widths by font and text: measuring again each frame makes SDL_ttf
  // load glyphs again (its glyph cache keeps one glyph per slot).
  std::unordered_map<std::string, int> widths_;
  std::list<Line> lines_;
  std::unordered_map<std::string, std::list<Line>::iterator> line_index_;
  static constexpr size_t kLineCache = 512;
  Line* line(int font, std::string_view utf8);
};

}  // namespace eng

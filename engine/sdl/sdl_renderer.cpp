/*
 * Draws sprites, shapes, particles, text and canvases through an SDL_Renderer that it borrows and
 * never destroys. Pictures and particle textures are made at first use, and a null from their
 * loaders makes the draw call do nothing. Text goes through a cache of rendered lines, all stored
 * in white and coloured when drawn. init() has to open the fonts before text can appear, and this
 * object must be destroyed before the SDL_Renderer, which owns the memory behind the textures.
 */
#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/sdl/picture_fetch.h"
#include "engine/sdl/sdl_particle_picture.h"

namespace eng {
namespace {

// Looks for one pixel with alpha below 255 and stops at the first. If the conversion fails the
// answer is false, since blending draws any picture correctly and merely costs time.
bool opaque(SDL_Surface* surf) {
  if (!surf->format->Amask) return true;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool all = true;
  for (int y = 0; y < rgba->h && all; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) {
        // Ends the outer loop as well, through its condition. Byte 3 is alpha on every machine, as
        // RGBA32 names a byte order.
        all = false;
        break;
      }
  }
  SDL_FreeSurface(rgba);
  return all;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, std::string sprite_dir, std::vector<FontSpec> fonts)
    : r_(r), sprite_dir_(std::move(sprite_dir)), font_specs_(std::move(fonts)) {}

// The fonts are closed here, so the font library must still be running.
SdlRenderer::~SdlRenderer() {
  flush_cache();
  for (SDL_Texture* t : sprites_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [id, t] : canvases_) SDL_DestroyTexture(t);
  if (smoke_) SDL_DestroyTexture(smoke_);
  if (spark_) SDL_DestroyTexture(spark_);
  for (TTF_Font* f : fonts_)
    if (f) TTF_CloseFont(f);
}

// Fonts are added in the order of their specs, so a spec's position is the index the text calls
// use. After a failure those already opened are closed by the destructor.
bool SdlRenderer::init(std::string* error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    *error = std::string("cannot start the font library: ") + TTF_GetError();
    return false;
  }
  for (const FontSpec& f : font_specs_) {
    TTF_Font* font = TTF_OpenFont(f.file.c_str(), f.size);
    if (!font) {
      *error = "cannot read font " + f.file + ": " + TTF_GetError();
      return false;
    }
    fonts_.push_back(font);
  }
  // Lets the alpha given to rect() take effect; without blending it would overwrite what lies
  // beneath.
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  return true;
}

void SdlRenderer::begin_frame(Color clear) {
  SDL_SetRenderDrawColor(r_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(r_);
}

// Loads at first use, within a budget of pixels. Past the budget it gives null and the sprite is
// left out of this draw; the slot stays empty, so a later call tries again.
SDL_Texture* SdlRenderer::texture_for(const SpriteInfo& s) {
  const auto i = static_cast<size_t>(s.index);
  // Both lists grow together, as sprite() reads opaque_ at the same index.
  if (sprites_.size() <= i) sprites_.resize(i + 1, nullptr), opaque_.resize(i + 1, false);
  if (!sprites_[i]) {
    const long pixels = static_cast<long>(s.frames) * s.width * s.height;
    // The test for 0 lets the first picture through however large it is; otherwise one bigger than
    // the budget could never load.
    if (loaded_pixels_ > 0 && loaded_pixels_ + pixels > kLoadBudget) return nullptr;
    loaded_pixels_ += pixels;
    const std::string path = sprite_dir_ + "/" + s.name + ".png";
    SDL_Surface* surf = PictureFetch::load(fetch_, sprite_dir_, s.name);
    if (surf) {
      sprites_[i] = SDL_CreateTextureFromSurface(r_, surf);
      // Fully opaque pictures (the backdrops) are copied without blending,
      // which software renderers do several times faster.
      opaque_[i] = opaque(surf);
      SDL_SetTextureBlendMode(sprites_[i], opaque_[i] ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(surf);
    }
    if (!sprites_[i]) {
      // Only the first failure is kept, so later ones do not hide where the trouble began.
      if (load_error_.empty()) load_error_ = "cannot read picture " + path + ": " + IMG_GetError();
      return nullptr;
    }
  }
  return sprites_[i];
}

void SdlRenderer::sprite(const SpriteInfo& s, int frame, double x, double y, double xscale,
                         double yscale, double angle, Color tint, double alpha) {
  if (alpha <= 0) return;
  SDL_Texture* t = texture_for(s);
  if (!t) return;
  // Frames lie side by side in one row: with a width of 32, frame 3 starts at x = 96.
  const SDL_Rect src{frame * s.width, 0, s.width, s.height};
  const double ax = std::fabs(xscale), ay = std::fabs(yscale);
  // The origin, measured in the flipped picture when mirrored.
  const double ox = (xscale < 0 ? s.width - s.origin_x : s.origin_x) * ax;
  // With a height of 40, an origin 10 down and a yscale of -2, the origin lies (40 - 10) * 2 = 60
  // below the top edge.
  const double oy = (yscale < 0 ? s.height - s.origin_y : s.origin_y) * ay;
  const SDL_FRect dst{static_cast<float>(x - ox), static_cast<float>(y - oy),
                      static_cast<float>(s.width * ax), static_cast<float>(s.height * ay)};
  const SDL_FPoint centre{static_cast<float>(ox), static_cast<float>(oy)};
  int flip = SDL_FLIP_NONE;
  if (xscale < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (yscale < 0) flip |= SDL_FLIP_VERTICAL;
  // Adding 0.5 rounds to the nearest step, so an alpha of 0.999 gives 255 and still counts as
  // opaque below.
  const Uint8 a = static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5);
  // Colour and alpha stay on the shared texture after a draw, so both are set each time.
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, a);
  // An opaque picture shown half transparent (the high-score table's
  // backdrop) must blend like any other.
  if (opaque_[static_cast<size_t>(s.index)])
    SDL_SetTextureBlendMode(t, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // SDL turns clockwise for positive angles; the minus makes `angle` counter-clockwise, about the
  // origin computed above.
  SDL_RenderCopyExF(r_, t, &src, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::rect(double x1, double y1, double x2, double y2, Color c, double alpha,
                       bool filled) {
  if (alpha <= 0) return;
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b,
                         static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5));
  // The corners may come in either order. From 10 to 20 is 10 wide, so the far edge is not
  // included.
  const SDL_FRect rc{static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
                     static_cast<float>(std::fabs(x2 - x1)), static_cast<float>(std::fabs(y2 - y1))};
  if (filled) SDL_RenderFillRectF(r_, &rc);
  else SDL_RenderDrawRectF(r_, &rc);
}

SDL_Texture* SdlRenderer::particle_texture(ParticleShape shape) {
  // A reference, so the texture created below lands in the member and is found next time. After a
  // failure it stays null and the next call tries again.
  SDL_Texture*& slot = shape == ParticleShape::Smoke ? smoke_ : spark_;
  if (slot) return slot;
  SDL_Surface* surf = MakeParticlePicture(shape, SDL_PIXELFORMAT_RGBA32);
  if (!surf) return nullptr;
  slot = SDL_CreateTextureFromSurface(r_, surf);
  SDL_FreeSurface(surf);
  // Sparks add their light to what is beneath, so overlapping ones grow brighter; smoke covers it.
  if (slot) SDL_SetTextureBlendMode(slot, shape == ParticleShape::Spark ? SDL_BLENDMODE_ADD
                                                                        : SDL_BLENDMODE_BLEND);
  return slot;
}

void SdlRenderer::particle(ParticleShape shape, double x, double y, double size, Color c,
                           double alpha) {
  SDL_Texture* t = particle_texture(shape);
  if (!t || alpha <= 0) return;
  // Size 1 is the picture's own 64 units. At 0.5 and x = 100 it is 32 wide and starts at 84.
  const double d = 64 * size;
  const SDL_FRect dst{static_cast<float>(x - d / 2), static_cast<float>(y - d / 2),
                      static_cast<float>(d), static_cast<float>(d)};
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5));
  SDL_RenderCopyF(r_, t, nullptr, &dst);
}

TTF_Font* SdlRenderer::font(int index) {
  if (fonts_.empty()) return nullptr;
  // An index out of range takes the nearest font: with three fonts, 7 gives the last and -1 the
  // first.
  return fonts_[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(fonts_.size()) - 1))];
}

// Keeps the most recently used lines at the front of a list, with a map from key to list position.
// The pointer returned holds until the line is dropped, so it should be used before the next call.
SdlRenderer::Line* SdlRenderer::line(int f, std::string_view utf8) {
  // The separator keeps font 1 with "23" apart from font 12 with "3".
  std::string key = std::to_string(f) + '\x1f' + std::string(utf8);
  if (auto it = line_index_.find(key); it != line_index_.end()) {
    // Splicing moves the node without copying it, so the positions stored in the map stay valid.
    lines_.splice(lines_.begin(), lines_, it->second);
    return &*it->second;
  }
  TTF_Font* ft = font(f);
  if (!ft) return nullptr;
  const std::string text(utf8);
  // Rendered in white so that one texture serves every colour through the colour mod.
  SDL_Surface* surf = TTF_RenderUTF8_Blended(ft, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, surf);
  const int w = surf->w, h = surf->h;
  SDL_FreeSurface(surf);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  lines_.push_front(Line{key, tex, w, h});
  line_index_[key] = lines_.begin();
  while (lines_.size() > kLineCache) {
    SDL_DestroyTexture(lines_.back().tex);
    // The map entry goes first, because its key is read from the node that pop_back destroys.
    line_index_.erase(lines_.back().key);
    lines_.pop_back();
  }
  return &lines_.front();
}

void SdlRenderer::text_line(int f, double x, double y, std::string_view utf8, Color c,
                            double alpha, double scale) {
  Line* l = line(f, utf8);
  if (!l || alpha <= 0) return;
  // x and y are the top left corner, and scaling stretches the rendered texture, so the cache
  // needs no entry for each scale.
  const SDL_FRect dst{static_cast<float>(x), static_cast<float>(y),
                      static_cast<float>(l->w * scale), static_cast<float>(l->h * scale)};
  SDL_SetTextureColorMod(l->tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(l->tex, static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5));
  SDL_RenderCopyF(r_, l->tex, nullptr, &dst);
}

// Measures without rendering, at scale 1; a caller that scales text_line() must scale this too.
double SdlRenderer::text_width(int f, std::string_view utf8) {
  TTF_Font* ft = font(f);
  if (!ft || utf8.empty()) return 0;
  std::string key = std::to_string(f) + '\x1f' + std::string(utf8);
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  int w = 0, h = 0;
  const std::string text(utf8);
  TTF_SizeUTF8(ft, text.c_str(), &w, &h);
  // Emptied in one go instead of by age, as measuring a text again is cheap.
  if (widths_.size() > 4096) widths_.clear();
  widths_.emplace(std::move(key), w);
  return w;
}

double SdlRenderer::line_height(int f) {
  TTF_Font* ft = font(f);
  // Without any font, 16 keeps layouts from collapsing to nothing.
  return ft ? TTF_FontHeight(ft) : 16;
}

int SdlRenderer::canvas_create(int w, int h) {
  // SDL refuses a texture with no width or height, hence the minimum of 1. The contents are
  // undefined until canvas_clear().
  SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                     std::max(1, w), std::max(1, h));
  if (!t) return -1;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  canvases_[next_canvas_] = t;
  // Ids count upwards and are not given out again, so the id of a freed canvas cannot come to mean
  // a newer one.
  return next_canvas_++;
}

void SdlRenderer::canvas_free(int id) {
  if (auto it = canvases_.find(id); it != canvases_.end()) {
    SDL_DestroyTexture(it->second);
    canvases_.erase(it);
  }
}

void SdlRenderer::canvas_target(int id) {
  auto it = canvases_.find(id);
  // An id that is not known, such as the -1 of a failed creation, sends drawing back to the
  // default target.
  SDL_SetRenderTarget(r_, it == canvases_.end() ? nullptr : it->second);
}

void SdlRenderer::canvas_clear(int id, Color c, double alpha) {
  auto it = canvases_.find(id);
  if (it == canvases_.end()) return;
  // The current target is put back at the end, so a canvas can be cleared while another is being
  // drawn on.
  SDL_Texture* old = SDL_GetRenderTarget(r_);
  SDL_SetRenderTarget(r_, it->second);
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255));
  SDL_RenderClear(r_);
  SDL_SetRenderTarget(r_, old);
}

void SdlRenderer::canvas_draw(int id, double x, double y, double alpha) {
  auto it = canvases_.find(id);
  if (it == canvases_.end()) return;
  int w = 0, h = 0;
  // The size is asked of the texture because the map keeps none; the canvas is drawn unscaled.
  SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
  const SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                      static_cast<float>(h)};
  SDL_SetTextureAlphaMod(it->second, static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255));
  SDL_RenderCopyF(r_, it->second, nullptr, &dst);
}

// Lines handed out by line() are invalid after this. Fonts, measured widths, canvases and particle
// textures stay.
void SdlRenderer::flush_cache() {
  for (auto& l : lines_) SDL_DestroyTexture(l.tex);
  lines_.clear();
  line_index_.clear();
  // Pictures too: the next scene loads what it draws, under its black cover.
  for (SDL_Texture*& t : sprites_) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
  }
}

// Reads back the current target, so it has to run after drawing and before presenting, when the
// contents are still defined.
bool SdlRenderer::save_png(const std::string& path, std::string* error) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r_, &w, &h) != 0) {
    *error = SDL_GetError();
    return false;
  }
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surf) {
    *error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, surf->pixels, surf->pitch) == 0;
  if (ok) ok = IMG_SavePNG(surf, path.c_str()) == 0;
  // SDL_image reports through SDL's own error text, so one message serves a failed read and a
  // failed write.
  if (!ok) *error = "cannot write " + path + ": " + SDL_GetError();
  SDL_FreeSurface(surf);
  return ok;
}

}  // namespace eng

/*
 * Draws a 2D scene on the CPU into a surface handed over by a callback, and repaints just the
 * parts that differ from the frame before. Between begin_frame and end_frame, drawing aimed at the
 * screen is recorded as commands, each with a bounding box and a key hashed from what decides its
 * look. end_frame folds the keys into a grid of cells, compares it with the previous grid and
 * replays the commands over the changed cells; present then sends those rectangles to the window.
 * Scaled pictures, particles and text lines are cached, and commands borrow those surfaces, so a
 * surface has to live until its frame is replayed.
 */
#include "engine/sdl/sdl_cpu_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <list>
#include <numbers>
#include <unordered_map>

#include "engine/sdl/letterbox.h"
#include "engine/sdl/picture_fetch.h"
#include "engine/sdl/sdl_particle_picture.h"

namespace eng {
namespace {

constexpr int kCell = 16;          // fingerprint cells, output pixels
constexpr int kPiece = 64;         // pieces of large transparent pictures
constexpr int kLargePicture = 256; // both sides at least this: cut into pieces
constexpr size_t kKeepSource = 1 << 20;         // loaded strips kept below this size
constexpr size_t kTransformBytes = 24u << 20;   // prepared scaled/mirrored copies
constexpr size_t kTextLines = 512;

// ---- keys ---------------------------------------------------------------

struct Key {
  uint64_t h = 0x84222325cbf29ce4ULL;
  // Mixes one value into the running hash. The old hash takes part in each step, so order counts:
  // add(1).add(2) ends elsewhere than add(2).add(1).
  Key& add(uint64_t v) {
    v += 0x9e3779b97f4a7c15ULL + h;
    v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ULL;
    v = (v ^ (v >> 27)) * 0x94d049bb133111ebULL;
    h = v ^ (v >> 31);
    return *this;
  }
  // Hashes the bits, not the number, so values that compare equal but are stored differently, such
  // as 0.0 and -0.0, give different keys. That costs a needless redraw, never a missed one.
  Key& add_d(double d) {
    uint64_t u;
    static_assert(sizeof u == sizeof d);
    std::memcpy(&u, &d, sizeof u);
    return add(u);
  }
  // The bytes are folded into one word first, and the length is added after it, so a string takes
  // two mixing steps whatever its size.
  Key& add_s(std::string_view s) {
    uint64_t x = 1469598103934665603ULL;
    for (unsigned char c : s) x = (x ^ c) * 1099511628211ULL;
    return add(x).add(s.size());
  }
};

// Rounds to the nearest step after clamping: 0.5 gives 127.5 + 0.5 = 128, and anything from 1 up
// gives 255. A very small alpha such as 0.001 becomes 0.
uint8_t alpha_byte(double a) { return static_cast<uint8_t>(std::clamp(a, 0.0, 1.0) * 255 + 0.5); }

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2. A plain cast would cut
// towards zero and shift things that lie left of or above the target's corner.
int round_px(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Sizes below 1 are raised to 1, so a picture scaled to almost nothing still gets a surface. The
// pixels start as zero, fully see-through; the caller owns the result, which is null when SDL
// cannot make it.
SDL_Surface* new_argb(int w, int h) {
  return SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                        SDL_PIXELFORMAT_ARGB8888);
}

// Reads 32-bit pixels without checking the format, and the pitch is in bytes, hence the division
// by 4.
Uint32 pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// The part of an ARGB8888 surface with any alpha, and whether all is opaque.
SDL_Rect content(const SDL_Surface* s, const SDL_Rect& in, bool* opaque) {
  // The bounds start inside out, so the first pixel with alpha sets all four. If r is still left
  // of l at the end, no such pixel was found and the result has zero width.
  int l = in.x + in.w, t = in.y + in.h, r = in.x - 1, b = in.y - 1;
  bool all = true;
  for (int y = in.y; y < in.y + in.h; ++y) {
    for (int x = in.x; x < in.x + in.w; ++x) {
      const Uint32 a = pixel(s, x, y) >> 24;
      if (a != 255) all = false;
      if (a == 0) continue;
      l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
    }
  }
  if (opaque) *opaque = all;
  if (r < l) return SDL_Rect{in.x, in.y, 0, 0};
  return SDL_Rect{l, t, r - l + 1, b - t + 1};
}

// A copy of part of an ARGB8888 surface.
SDL_Surface* cut(SDL_Surface* s, const SDL_Rect& r) {
  SDL_Surface* out = new_argb(r.w, r.h);
  if (!out) return nullptr;
  // With blending on, the pixels would be mixed into the empty copy and lose their alpha. The
  // source is left in this mode afterwards.
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  SDL_Rect src = r;
  SDL_BlitSurface(s, &src, out, nullptr);
  return out;
}

// Part of an ARGB8888 surface scaled to w x h (linear filtering, as the GPU
// path's textures), optionally mirrored.
SDL_Surface* scaled(SDL_Surface* src, const SDL_Rect& part, int w, int h, bool flip_x,
                    bool flip_y) {
  SDL_Surface* out = new_argb(w, h);
  if (!out) return nullptr;
  SDL_Rect sr = part;
  // At the same size a plain copy keeps the pixels exact and skips the filter.
  if (w == part.w && h == part.h) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(src, &sr, out, nullptr);
  } else {
    // This stretch works between 32-bit surfaces of the same format, which is why the pictures are
    // brought to ARGB8888 first.
    SDL_SoftStretchLinear(src, &sr, out, nullptr);
  }
  if (flip_x || flip_y) {
    // SDL has no mirrored blit for surfaces; the copy is mirrored once here.
    auto* px = static_cast<Uint32*>(out->pixels);
    // Row length in pixels. It may be more than w, so rows are stepped by it and not by the width.
    const int pitch = out->pitch / 4;
    if (flip_x)
      for (int y = 0; y < h; ++y) std::reverse(px + y * pitch, px + y * pitch + w);
    // Swaps the upper half with the lower one; the middle row of an odd height stays where it is.
    if (flip_y)
      for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(px + y * pitch, px + y * pitch + w, px + (h - 1 - y) * pitch);
  }
  return out;
}

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect* out) {
  return SDL_IntersectRect(&a, &b, out) == SDL_TRUE;
}

}  // namespace

// ---- the renderer's state -------------------------------------------------

struct CpuRenderer::Impl {
  std::string sprite_dir;
  // Borrowed, but the destructor still calls finish() on it, so it has to outlive this object.
  PictureFetch* fetch = nullptr;
  std::vector<FontSpec> font_specs;
  // Opened by init in the order of font_specs; the font numbers of the text calls are positions in
  // this list.
  std::vector<TTF_Font*> fonts;
  int logical_w, logical_h;
  std::string load_error;
  Counters counters;

  std::function<SDL_Surface*()> target_fn;
  // Belongs to whoever target_fn asks and is not freed here. While it is null the drawing calls
  // for sprites, shapes and text return early.
  SDL_Surface* screen = nullptr;      // this frame's target
  // Kept apart from the surface itself, so that a change of size or format is noticed even when
  // the pointer stays the same.
  int screen_w = 0, screen_h = 0;
  Uint32 screen_format = 0;
  Letterbox box;
  SDL_Rect view{0, 0, 0, 0};          // the scene's rectangle in the target
  SDL_Renderer* sw = nullptr;         // SDL's software renderer over `screen`
  bool redraw_all = true;
  bool flush_after_frame = false;
  // Grows with each finished frame until present() empties it, so frames drawn without being shown
  // are not lost from the window.
  std::vector<SDL_Rect> to_present;
  // Set when the bars around the scene were painted too, which the rectangles in `to_present` do
  // not cover.
  bool present_all = true;
  Presenter presenter;
  // Four numbers per rectangle: x, y, width, height.
  std::vector<int> presented;  // the presenter's rectangles, reused

  // A sprite frame at the output's scale.
  struct Piece {
    SDL_Surface* s = nullptr;
    int x = 0, y = 0;  // in the scaled frame
  };
  struct Pic {
    std::vector<Piece> pieces;
    bool opaque = false;
  };
  // The first frame's pictures as the fetch's thread made them, at the
  // scale and in the format the window had once open: the thread's until
  // the fetch gives the picture (take() waits for it), then this side's.
  struct Ahead {
    // ready() compares this by address, so the SpriteInfo has to stay in place while its slot is
    // in use.
    const SpriteInfo* si;
    double scale;
    Uint32 format;
    bool made = false;
    std::vector<Pic> frames;
  };
  std::vector<Ahead> ahead;
  struct Sprite {
    // Tried without ok means that loading failed; ready() then gives up at once until drop_sprite
    // resets both.
    bool tried = false, ok = false;
    double scale = 0;
    Uint32 format = 0;
    std::vector<Pic> frames;
    SDL_Surface* source = nullptr;  // the strip, ARGB8888, while small
    std::vector<SDL_Texture*> rotated;  // per frame, on `sw`
  };
  std::vector<Sprite> sprites;

  // Prepared copies: scaled, mirrored sprite frames and particles.
  struct Prepared {
    uint64_t key;
    SDL_Surface* s;
  };
  // Most recently used first. The index holds list iterators, which stay valid when entries are
  // moved to the front.
  std::list<Prepared> prepared;
  std::unordered_map<uint64_t, std::list<Prepared>::iterator> prepared_index;
  size_t prepared_bytes = 0;
  // Unscaled particle pictures, smoke first and the other shape second. drop_pictures leaves them,
  // so they are made once and live until the destructor.
  SDL_Surface* particle_src[2] = {nullptr, nullptr};

  // Text lines in their colour at their output size.
  std::list<Prepared> lines;
  // Ordered like `prepared`, but limited by the number of lines and not by bytes.
  std::unordered_map<uint64_t, std::list<Prepared>::iterator> line_index;

  // Commands of the frame being recorded.
  enum class Op : uint8_t { Fill, Blit, BlendFill, Outline, Rotated };
  struct Cmd {
    Op op;
    SDL_Rect box;  // what it may touch, clipped to the scene
    // Stands for the command's whole look when frames are compared. A parameter that changes the
    // pixels but is left out of the key would leave the old picture on the screen.
    uint64_t key;
    // Borrowed from a cache or a canvas; the command never frees it.
    SDL_Surface* surf = nullptr;
    int dx = 0, dy = 0;
    bool mods = false;  // set colour, alpha and blend mode before blitting
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // Unlike `box` this is not clipped: an outline cut at the scene's edge would otherwise get a
    // false side there.
    SDL_Rect rect{0, 0, 0, 0};  // fills and outlines
    SDL_Texture* tex = nullptr;  // rotated
    SDL_FRect fdst{0, 0, 0, 0};
    SDL_FPoint centre{0, 0};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
  };
  std::vector<Cmd> cmds;

  // Fingerprints of the cells, this frame's and the last drawn one's.
  int gw = 0, gh = 0;
  // Swapped at the end of a frame, so both always have gw x gh entries.
  std::vector<uint64_t> cells, last_cells;

  // Canvases: drawn at once, shown by version.
  struct Canvas {
    SDL_Surface* s = nullptr;
    SDL_Renderer* sw = nullptr;
    // A hash chained over what was done to the canvas. canvas_draw puts it into its key, so a
    // changed canvas is seen as a change on the screen.
    uint64_t version = 0;
  };
  std::unordered_map<int, Canvas> canvases;
  // Counts up and is not reset, so the id of a freed canvas does not come back for another one.
  int next_canvas = 1;
  int canvas = -1;  // the current target, -1 the screen

  ~Impl() {
    if (fetch) fetch->finish();  // the thread may still write into `ahead`
    for (Ahead& a : ahead) free_frames(a.frames);
    // This also destroys the rotated textures, which must happen before their renderer `sw` goes
    // below, since SDL frees a renderer's textures along with it.
    drop_pictures();
    for (auto& [id, c] : canvases) {
      if (c.sw) SDL_DestroyRenderer(c.sw);
      SDL_FreeSurface(c.s);
    }
    for (SDL_Surface* p : particle_src)
      if (p) SDL_FreeSurface(p);
    if (sw) SDL_DestroyRenderer(sw);
    for (TTF_Font* f : fonts)
      if (f) TTF_CloseFont(f);
  }

  // For when `sw` is about to be replaced: the textures cannot outlive it, while the scaled frames
  // do not depend on it and stay.
  void drop_rotated() {
    for (Sprite& s : sprites) {
      for (SDL_Texture* t : s.rotated)
        if (t) SDL_DestroyTexture(t);
      s.rotated.clear();
    }
  }

  // Also clears `tried`, so the picture is loaded afresh when next wanted, even after a failure. A
  // caller that wants to keep the strip has to take `source` out first, as ready() does.
  void drop_sprite(Sprite& s) {
    for (Pic& p : s.frames)
      for (Piece& pc : p.pieces) SDL_FreeSurface(pc.s);
    s.frames.clear();
    for (SDL_Texture* t : s.rotated)
      if (t) SDL_DestroyTexture(t);
    s.rotated.clear();
    if (s.source) SDL_FreeSurface(s.source);
    s.source = nullptr;
    s.tried = s.ok = false;
  }

  // Recorded commands point at these surfaces, so this may run only when `cmds` is empty or will
  // not be replayed.
  void drop_pictures() {
    for (Sprite& s : sprites) drop_sprite(s);
    for (auto& p : prepared) SDL_FreeSurface(p.s);
    prepared.clear();
    prepared_index.clear();
    prepared_bytes = 0;
    for (auto& l : lines) SDL_FreeSurface(l.s);
    lines.clear();
    line_index.clear();
  }

  // Text sizes by font and text: measuring again each frame makes SDL_ttf
  // load glyphs again (its glyph cache keeps one glyph per slot).
  std::unordered_map<std::string, std::pair<int, int>> sizes;
  bool text_size(int f, std::string_view utf8, int* w, int* h) {
    std::string key(utf8);
    key += '\x1f';
    // The font number follows a control character, so the same text in two fonts gets two entries.
    key += static_cast<char>('0' + f);
    if (auto it = sizes.find(key); it != sizes.end()) {
      *w = it->second.first, *h = it->second.second;
      return true;
    }
    TTF_Font* ft = font(f);
    if (!ft) return false;
    const std::string text(utf8);
    if (TTF_SizeUTF8(ft, text.c_str(), w, h) != 0) return false;
    // The map is simply emptied once it passes 4096 texts; ones still in use are measured again.
    if (sizes.size() > 4096) sizes.clear();
    sizes.emplace(std::move(key), std::make_pair(*w, *h));
    return true;
  }

  // An unknown number falls back to the nearest font: with two fonts, 5 gives the second and -1
  // the first. Null comes back only when no font is open, or for a null entry.
  TTF_Font* font(int index) {
    if (fonts.empty()) return nullptr;
    return fonts[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(fonts.size()) - 1))];
  }

  // -- the target --------------------------------------------------------

  void take_target() {
    SDL_Surface* s = target_fn ? target_fn() : nullptr;
    if (!s) {
      screen = nullptr;
      return;
    }
    // A new pointer, size or format means that scale, grid and old pixels no longer hold, so
    // everything derived from them is set up again and the next frame is drawn whole.
    if (s != screen || s->w != screen_w || s->h != screen_h || s->format->format != screen_format) {
      // The software renderer draws into the old surface and has to go with it, its textures
      // first. soft() makes another when one is needed.
      if (sw) {
        drop_rotated();
        SDL_DestroyRenderer(sw);
        sw = nullptr;
      }
      screen = s;
      screen_w = s->w, screen_h = s->h, screen_format = s->format->format;
      box = Letterbox::fit(screen_w, screen_h, logical_w, logical_h);
      view = SDL_Rect{box.x, box.y, box.w, box.h};
      // Rounded up so that the last partial cell counts: a width of 1000 gives 63 cells, the last
      // one 8 pixels wide.
      gw = (screen_w + kCell - 1) / kCell;
      gh = (screen_h + kCell - 1) / kCell;
      last_cells.assign(static_cast<size_t>(gw) * gh, 0);
      cells.assign(last_cells.size(), 0);
      redraw_all = true;
    }
  }

  // Made on first need, because plain fills and blits work on the surface directly. It may return
  // null.
  SDL_Renderer* soft() {
    if (!sw && screen) {
      sw = SDL_CreateSoftwareRenderer(screen);
      if (sw) SDL_SetRenderDrawBlendMode(sw, SDL_BLENDMODE_BLEND);
    }
    return sw;
  }

  double scale() const { return box.scale; }
  // Canvases have no bars around them, so their drawing starts at 0; on the screen it starts at
  // the letterbox's corner. The scale is the same for both.
  double ox() const { return canvas < 0 ? box.x : 0; }
  double oy() const { return canvas < 0 ? box.y : 0; }
  // The scene's rectangle for the screen, the whole surface for a canvas, and an empty area for an
  // unknown canvas, which makes submit drop the command.
  SDL_Rect clip_area() const {
    if (canvas >= 0) {
      auto it = canvases.find(canvas);
      if (it != canvases.end()) return SDL_Rect{0, 0, it->second.s->w, it->second.s->h};
      return SDL_Rect{0, 0, 0, 0};
    }
    return view;
  }

  // -- pictures ----------------------------------------------------------

  SDL_Surface* load_source(const SpriteInfo& si, bool* fetched = nullptr) {
    // The caller owns the surface that comes back. Of several failures only the first is kept in
    // load_error.
    const std::string path = sprite_dir + "/" + si.name + ".png";
    SDL_Surface* raw = PictureFetch::load(fetch, sprite_dir, si.name, fetched);
    if (!raw) {
      if (load_error.empty()) load_error = "cannot read picture " + path + ": " + IMG_GetError();
      return nullptr;
    }
    if (raw->format->format == SDL_PIXELFORMAT_ARGB8888) return raw;  // decoded ahead, or so stored
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
  }

  // Growing the list moves the slots, so a reference from here holds only until a higher index is
  // asked for.
  Sprite& sprite_slot(const SpriteInfo& si) {
    const auto i = static_cast<size_t>(si.index);
    if (sprites.size() <= i) sprites.resize(i + 1);
    return sprites[i];
  }

  // Frames lie side by side in the strip, and one that runs past its edge is trimmed. With frames
  // 32 wide in a strip of 100, frame 3 starts at 96 and keeps 4 pixels; frame 4 starts at 128 and
  // gets width 0.
  static SDL_Rect frame_rect(const SpriteInfo& si, const SDL_Surface* src, int frame) {
    SDL_Rect r{frame * si.width, 0, si.width, si.height};
    r.w = std::max(0, std::min(r.w, src->w - r.x));
    r.h = std::max(0, std::min(r.h, src->h));
    return r;
  }

  // A picture's frames at scale `s` in the output's pixel format. It reads
  // nothing of the renderer: the fetch's thread makes the first frame's
  // pictures with it too.
  static std::vector<Pic> make_frames(const SpriteInfo& si, SDL_Surface* src, double s,
                                      Uint32 screen_format) {
    std::vector<Pic> frames;
    const int w = std::max(1, round_px(si.width * s)), h = std::max(1, round_px(si.height * s));
    SDL_PixelFormat* out_format = SDL_AllocFormat(screen_format ? screen_format : static_cast<Uint32>(SDL_PIXELFORMAT_RGB888));
    // Each frame gets an entry, even one that lies outside the strip or is empty, so that the list
    // can be indexed by frame number.
    for (int f = 0; f < si.frames; ++f) {
      Pic pic;
      const SDL_Rect fr = frame_rect(si, src, f);
      if (fr.w > 0 && fr.h > 0) {
        SDL_Surface* frame = scaled(src, fr, w, h, false, false);
        bool opaque = false;
        const SDL_Rect all{0, 0, w, h};
        const SDL_Rect used = frame ? content(frame, all, &opaque) : SDL_Rect{0, 0, 0, 0};
        pic.opaque = opaque;
        // A frame without any see-through pixel needs no blending, so it is stored in the target's
        // format and its blit becomes a plain copy.
        if (frame && opaque && out_format) {
          // Copied as it is: already in the output's pixel format.
          SDL_Surface* conv = SDL_ConvertSurface(frame, out_format, 0);
          if (conv) {
            SDL_SetSurfaceBlendMode(conv, SDL_BLENDMODE_NONE);
            pic.pieces.push_back({conv, 0, 0});
          }
        } else if (frame && used.w > 0) {
          std::vector<SDL_Rect> parts;
          // Cutting lets empty tiles be left out and lets a small change redraw just the pieces it
          // touches. A frame of 300 x 260 gives 5 x 5 tiles, with the last column 44 wide and the
          // last row 4 high.
          if (w >= kLargePicture && h >= kLargePicture) {
            for (int y = 0; y < h; y += kPiece)
              for (int x = 0; x < w; x += kPiece) {
                const SDL_Rect tile{x, y, std::min(kPiece, w - x), std::min(kPiece, h - y)};
                // Shrinks the tile to its visible part; r.x and r.y below then put the piece back
                // at its place in the frame.
                const SDL_Rect c = content(frame, tile, nullptr);
                if (c.w > 0) parts.push_back(c);
              }
          } else {
            parts.push_back(used);
          }
          for (const SDL_Rect& r : parts) {
            SDL_Surface* piece = cut(frame, r);
            if (!piece) continue;
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_BLEND);
            // With run-length encoding a blit skips see-through runs and does not test them pixel
            // by pixel.
            SDL_SetSurfaceRLE(piece, 1);
            pic.pieces.push_back({piece, r.x, r.y});
          }
        }
        if (frame) SDL_FreeSurface(frame);
      }
      frames.push_back(std::move(pic));
    }
    if (out_format) SDL_FreeFormat(out_format);
    return frames;
  }

  static void free_frames(std::vector<Pic>& frames) {
    for (Pic& p : frames)
      for (Piece& pc : p.pieces) SDL_FreeSurface(pc.s);
    frames.clear();
  }

  // The sprite's frames at the output's scale, made when first drawn.
  Sprite* ready(const SpriteInfo& si) {
    Sprite& sp = sprite_slot(si);
    const double s = scale();
    // Scale and format are checked on each call, so after a resize each sprite is made again when
    // it is next drawn.
    if (sp.tried && sp.ok && sp.scale == s && sp.format == screen_format) return &sp;
    if (sp.tried && !sp.ok) return nullptr;
    // Returns before anything in the slot is touched, so a refusal does not count as a failed try
    // and old frames are not lost.
    if (!sp.source && !may_decode(si, false)) return nullptr;  // drawn from a later frame on
    SDL_Surface* src = sp.source;
    // Taken out of the slot before drop_sprite, which would free it. This way a new scale is made
    // from the kept strip without decoding again.
    sp.source = nullptr;
    drop_sprite(sp);
    // Set before loading, so that a failure is remembered and the file is not read again in each
    // frame.
    sp.tried = true;
    bool fetched = false;
    if (!src) src = load_source(si, &fetched);
    if (!src) return nullptr;
    sp.scale = s;
    sp.format = screen_format;
    // Made ahead on the fetch's thread (done with, now that the fetch gave
    // its picture), if the output has not changed since.
    Ahead* a = nullptr;
    if (fetched)
      for (Ahead& x : ahead)
        if (x.si == &si) a = &x;
    // A picture made ahead fits only if neither scale nor pixel format has changed since
    // prepare_ahead; otherwise it is made again here.
    if (a && a->made && a->scale == s && a->format == screen_format) {
      sp.frames = std::move(a->frames);
      a->frames.clear();
      ++counters.made_ahead;
    } else {
      sp.frames = make_frames(si, src, s, screen_format);
    }
    // Frees frames made for another scale or format. After the move above the list is empty and
    // nothing happens.
    if (a) free_frames(a->frames);
    const size_t bytes = static_cast<size_t>(src->pitch) * src->h;
    // Counted in bytes with the pitch: a strip of 512 x 512 takes 512 * 4 * 512 = 1048576 and is
    // just kept. A larger one has to be decoded again for another scale.
    if (bytes <= kKeepSource) sp.source = src;
    else SDL_FreeSurface(src);
    sp.ok = true;
    return &sp;
  }

  // The unscaled strip, still owned by the slot. Null can mean that decoding was put off, so
  // callers draw nothing and ask again in a later frame.
  SDL_Surface* source_of(const SpriteInfo& si) {
    Sprite& sp = sprite_slot(si);
    if (!sp.source && may_decode(si, true)) sp.source = load_source(si);
    return sp.source;
  }

  // A frame decodes new pictures up to a budget and leaves the rest to the
  // frames after, as the GPU path does: a scene's first frame (under its
  // fade-in) does not stall on every picture at once. A picture left out
  // adds no drawing command, so its place is drawn again once it comes.
  static constexpr long kLoadBudget = 800 * 1024;  // pixels a frame
  // Larger than this, a picture waits for the time between frames when the
  // window loop offers it (prepare_waiting).
  static constexpr long kBetweenFramesSize = 256 * 1024;
  // A machine that cannot keep up never has time between frames: after this
  // many frames a waiting picture is decoded by the frame that wants it, or
  // a scene's backdrop would never show there.
  static constexpr int64_t kMostFramesWaited = 6;
  long decoded_pixels = 0;
  int64_t frames_begun = 0;
  bool between_frames = false;  // the window loop calls prepare_waiting()
  // Lifts the budget, and keeps may_decode away from `waiting` while prepare_waiting walks it.
  bool preparing = false;       // inside prepare_waiting()
  // What waits: the picture, whether it is wanted as it stands (for scaled,
  // tinted or see-through drawing) or in its fast form, and the frame that
  // first asked for it.
  struct Waiting {
    const SpriteInfo* si;
    bool as_source;
    int64_t since;
  };
  std::vector<Waiting> waiting;
  // True when the picture may be decoded now, and its size is then counted. The first picture of a
  // frame passes the budget whatever its size, or one above the budget would never load. After
  // 700000 pixels, another 120000 would make 820000, above the 819200 allowed, and has to wait.
  bool may_decode(const SpriteInfo& si, bool as_source) {
    if (preparing) return true;
    // Counts the whole strip, because decoding one frame means decoding them all.
    const long pixels = static_cast<long>(si.frames) * si.width * si.height;
    if (between_frames && pixels > kBetweenFramesSize) {
      auto it = std::find_if(waiting.begin(), waiting.end(), [&](const Waiting& w) {
        return w.si == &si && w.as_source == as_source;
      });
      if (it == waiting.end()) {
        waiting.push_back({&si, as_source, frames_begun});
        return false;
      }
      // First asked for in frame 10, a picture is refused up to frame 15 and may be decoded from
      // frame 16 on, unless prepare_waiting got to it earlier.
      if (frames_begun - it->since < kMostFramesWaited) return false;
      // Waited long enough: this frame decodes it, within the budget.
      if (decoded_pixels > 0 && decoded_pixels + pixels > kLoadBudget) return false;
      waiting.erase(it);
    }
    if (decoded_pixels > 0 && decoded_pixels + pixels > kLoadBudget) return false;
    decoded_pixels += pixels;
    return true;
  }

  // A hit moves the entry to the front, which keeps it from being the next one evicted.
  SDL_Surface* find_prepared(uint64_t key) {
    auto it = prepared_index.find(key);
    if (it == prepared_index.end()) return nullptr;
    prepared.splice(prepared.begin(), prepared, it->second);
    return it->second->s;
  }

  // Takes over the surface. Its size is added with the same formula that subtracts it on eviction,
  // so the total stays exact as long as a cached surface is not resized.
  SDL_Surface* keep_prepared(uint64_t key, SDL_Surface* s) {
    prepared.push_front({key, s});
    prepared_index[key] = prepared.begin();
    prepared_bytes += static_cast<size_t>(s->pitch) * s->h;
    // The oldest go first. The newest stays even if it alone is above the limit, because the
    // caller is about to use it.
    while (prepared_bytes > kTransformBytes && prepared.size() > 1) {
      const Prepared& old = prepared.back();
      prepared_bytes -= static_cast<size_t>(old.s->pitch) * old.s->h;
      prepared_index.erase(old.key);
      SDL_FreeSurface(old.s);
      prepared.pop_back();
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
  }

  SDL_Surface* transformed(const SpriteInfo& si, int frame, int w, int h, bool fx, bool fy) {
    // The leading number tells the kinds of copies in this cache apart: 1 here, 2 for particles,
    // so equal numbers after it cannot be mistaken for each other.
    const uint64_t key = Key{}.add(1).add(si.index).add(frame).add(w).add(h).add(fx).add(fy).h;
    if (SDL_Surface* s = find_prepared(key)) return s;
    SDL_Surface* src = source_of(si);
    if (!src) return nullptr;
    const SDL_Rect fr = frame_rect(si, src, frame);
    if (fr.w <= 0 || fr.h <= 0) return nullptr;
    SDL_Surface* s = scaled(src, fr, w, h, fx, fy);
    Sprite& sp = sprite_slot(si);
    // A large strip is not kept once the copy is made. The copy is found by its key from then on,
    // and another size needs the file again.
    if (static_cast<size_t>(src->pitch) * src->h > kKeepSource) {
      SDL_FreeSurface(src);
      sp.source = nullptr;
    }
    return s ? keep_prepared(key, s) : nullptr;
  }

  // Cached by diameter in output pixels and without colour; tint and alpha are applied at the
  // blit, so particles of one size share a copy.
  SDL_Surface* particle_pic(ParticleShape shape, int d) {
    const int k = shape == ParticleShape::Smoke ? 0 : 1;
    const uint64_t key = Key{}.add(2).add(k).add(d).h;
    if (SDL_Surface* s = find_prepared(key)) return s;
    if (!particle_src[k]) particle_src[k] = MakeParticlePicture(shape, SDL_PIXELFORMAT_ARGB8888);
    if (!particle_src[k]) return nullptr;
    const SDL_Rect all{0, 0, particle_src[k]->w, particle_src[k]->h};
    SDL_Surface* s = scaled(particle_src[k], all, d, d, false, false);
    return s ? keep_prepared(key, s) : nullptr;
  }

  SDL_Texture* rotated_texture(const SpriteInfo& si, int frame) {
    SDL_Renderer* r = soft();
    if (!r) return nullptr;
    Sprite& sp = sprite_slot(si);
    // The slots are made for all frames at once but filled one by one, as each frame is first
    // drawn turned.
    if (sp.rotated.size() < static_cast<size_t>(si.frames)) sp.rotated.resize(si.frames, nullptr);
    SDL_Texture*& t = sp.rotated[static_cast<size_t>(frame)];
    if (t) return t;
    SDL_Surface* src = source_of(si);
    if (!src) return nullptr;
    const SDL_Rect fr = frame_rect(si, src, frame);
    // Each frame becomes a texture of its own, so that linear filtering at its edges cannot pick
    // up the neighbouring frame.
    SDL_Surface* one = cut(src, fr);
    if (!one) return nullptr;
    t = SDL_CreateTextureFromSurface(r, one);
    SDL_FreeSurface(one);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
  }

  // -- recording -----------------------------------------------------------

  // Adds a command, or draws it at once into the current canvas.
  void submit(Cmd& c) {
    // An empty overlap drops the command. What remains lies inside the target, and fingerprint
    // relies on that when it turns boxes into cell indexes.
    if (!intersect(c.box, clip_area(), &c.box)) return;
    if (canvas >= 0) {
      auto it = canvases.find(canvas);
      if (it == canvases.end()) return;
      Canvas& cv = it->second;
      SDL_Rect all{0, 0, cv.s->w, cv.s->h};
      if (c.op == Op::Rotated) return;  // textures belong to the screen's renderer
      // Plain fills and blits go straight to the surface, so a canvas gets its renderer with the
      // first translucent fill or outline.
      if (!cv.sw && (c.op == Op::BlendFill || c.op == Op::Outline)) {
        cv.sw = SDL_CreateSoftwareRenderer(cv.s);
        if (cv.sw) SDL_SetRenderDrawBlendMode(cv.sw, SDL_BLENDMODE_BLEND);
      }
      run(c, cv.s, cv.sw, all);
      // Chained with the old version, so that the order of drawing counts as well as what was
      // drawn.
      cv.version = Key{}.add(cv.version).add(c.key).h;
      return;
    }
    cmds.push_back(c);
  }

  void blit_cmd(uint64_t key, SDL_Surface* s, int x, int y, bool mods, Color tint, Uint8 a,
                SDL_BlendMode blend) {
    Cmd c{};
    c.op = Op::Blit;
    c.key = key;
    c.surf = s;
    c.dx = x, c.dy = y;
    c.box = SDL_Rect{x, y, s->w, s->h};
    c.mods = mods;
    c.r = tint.r, c.g = tint.g, c.b = tint.b, c.a = a;
    c.blend = blend;
    submit(c);
  }

  // -- replaying -----------------------------------------------------------

  void run(const Cmd& c, SDL_Surface* dst, SDL_Renderer* r, const SDL_Rect& clip) {
    // Fills and blits are cut by the clip rectangle already set on `dst`; the renderer's
    // operations have a clip of their own and get it from `clip`.
    switch (c.op) {
      case Op::Fill: {
        SDL_Rect rc = c.rect;
        SDL_FillRect(dst, &rc, SDL_MapRGB(dst->format, c.r, c.g, c.b));
        break;
      }
      case Op::Blit: {
        // Set for each blit and not once, because one cached surface can serve several commands
        // with different tints.
        if (c.mods) {
          SDL_SetSurfaceColorMod(c.surf, c.r, c.g, c.b);
          SDL_SetSurfaceAlphaMod(c.surf, c.a);
          SDL_SetSurfaceBlendMode(c.surf, c.blend);
        }
        // SDL writes the clipped rectangle back into this one, so it is a local and the command
        // stays as recorded for the next area.
        SDL_Rect d{c.dx, c.dy, 0, 0};
        SDL_BlitSurface(c.surf, nullptr, dst, &d);
        break;
      }
      case Op::BlendFill:
      case Op::Outline:
      case Op::Rotated: {
        if (!r) break;
        SDL_RenderSetClipRect(r, &clip);
        if (c.op == Op::Rotated) {
          SDL_SetTextureColorMod(c.tex, c.r, c.g, c.b);
          SDL_SetTextureAlphaMod(c.tex, c.a);
          SDL_RenderCopyExF(r, c.tex, nullptr, &c.fdst, c.angle, &c.centre, c.flip);
        } else {
          SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
          if (c.op == Op::BlendFill) SDL_RenderFillRect(r, &c.rect);
          else SDL_RenderDrawRect(r, &c.rect);
        }
        // The renderer collects its work. Without the flush it could land on the surface after
        // later direct blits and break the drawing order.
        SDL_RenderFlush(r);
        // The software renderer changes the clip of the surface it draws into, so it is put back
        // for the blits that follow.
        SDL_SetClipRect(dst, &clip);
        break;
      }
    }
  }

  void fingerprint() {
    // A cell that no command touches keeps this start value in both frames and so compares as
    // unchanged.
    std::fill(cells.begin(), cells.end(), 0x2545F4914F6CDD1DULL);
    for (const Cmd& c : cmds) {
      // The -1 gives the last pixel covered: a box from 16 with width 16 ends at 31 and touches
      // cell 1 but not cell 2.
      const int x0 = c.box.x / kCell, x1 = (c.box.x + c.box.w - 1) / kCell;
      const int y0 = c.box.y / kCell, y1 = (c.box.y + c.box.h - 1) / kCell;
      for (int y = y0; y <= y1; ++y) {
        uint64_t* row = &cells[static_cast<size_t>(y) * gw];
        // Each key is mixed into what the cell already holds, so two overlapping commands that
        // swap places change the cell too.
        for (int x = x0; x <= x1; ++x) row[x] = Key{row[x]}.add(c.key).h;
      }
    }
  }

  // Rectangles covering the changed cells: runs along a row, joined with
  // the same run of the rows below.
  std::vector<SDL_Rect> changed_rects(long long* ncells) {
    std::vector<SDL_Rect> out;
    std::vector<int> open;  // indexes into out, rects reaching the previous row
    std::vector<int> next_open;
    *ncells = 0;
    for (int y = 0; y < gh; ++y) {
      next_open.clear();
      const size_t row = static_cast<size_t>(y) * gw;
      for (int x = 0; x < gw;) {
        if (cells[row + x] == last_cells[row + x]) {
          ++x;
          continue;
        }
        int e = x;
        while (e < gw && cells[row + e] != last_cells[row + e]) ++e;
        *ncells += e - x;
        // Whole cells, so at the right and lower edge it can reach past the target; finish_frame
        // cuts it to the scene.
        const SDL_Rect run{x * kCell, y * kCell, (e - x) * kCell, kCell};
        int joined = -1;
        for (int i : open)
          if (out[i].x == run.x && out[i].w == run.w) joined = i;
        if (joined >= 0) out[joined].h += kCell;
        else {
          joined = static_cast<int>(out.size());
          out.push_back(run);
        }
        next_open.push_back(joined);
        x = e;
      }
      // A rectangle that got no run in this row drops out here, so it cannot grow again across the
      // gap.
      open.swap(next_open);
    }
    return out;
  }

  void replay(const SDL_Rect& area) {
    SDL_Rect clip;
    if (!intersect(area, SDL_Rect{0, 0, screen_w, screen_h}, &clip)) return;
    SDL_SetClipRect(screen, &clip);
    // Replayed in the order recorded, so what overlaps comes out as in a full drawing. The first
    // command is begin_frame's opaque fill, which keeps translucent pictures from piling up on the
    // old pixels.
    for (const Cmd& c : cmds) {
      SDL_Rect dummy;
      if (intersect(c.box, clip, &dummy)) run(c, screen, sw, clip);
    }
  }

  void finish_frame() {
    const auto t0 = std::chrono::steady_clock::now();
    ++counters.frames;
    counters.commands += static_cast<long long>(cmds.size());
    if (screen) {
      if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen), SDL_UnlockSurface(screen);
      fingerprint();
      long long ncells = 0;
      std::vector<SDL_Rect> rects;
      if (!redraw_all) rects = changed_rects(&ncells);
      const long long total = static_cast<long long>(gw) * gh;
      // More than 60 % of the cells: on a grid of 80 x 45 = 3600 that is from 2161 on. One pass
      // then replaces many rectangles, for each of which the whole command list would be walked.
      if (redraw_all || ncells * 10 > total * 6) {
        // Most of it changed: one pass over everything.
        if (redraw_all) {
          SDL_SetClipRect(screen, nullptr);
          // Blackens the bars around the scene too; replay is limited to `view` and does not reach
          // them.
          SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
          present_all = true;
        }
        if (redraw_all) ++counters.full;
        rects.assign(1, view);
        redraw_all = false;
      }
      if (!rects.empty()) {
        ++counters.drawn;
        for (const SDL_Rect& r : rects) {
          SDL_Rect clipped;
          if (!intersect(r, view, &clipped)) continue;
          replay(clipped);
          counters.changed_pixels += static_cast<double>(clipped.w) * clipped.h;
          to_present.push_back(clipped);
        }
        SDL_SetClipRect(screen, nullptr);
      }
      counters.output_pixels += static_cast<double>(view.w) * view.h;
      // Done even when nothing was redrawn. The next frame is then compared with this one.
      last_cells.swap(cells);
    }
    cmds.clear();
    // Comes after `cmds` is cleared, so no command is left pointing at the freed pictures.
    if (flush_after_frame) {
      flush_after_frame = false;
      drop_pictures();
    }
    counters.compose_seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
};

// ---- the interface ---------------------------------------------------------

CpuRenderer::CpuRenderer(std::string sprite_dir, std::vector<FontSpec> fonts, int logical_w,
                         int logical_h)
    : m_(std::make_unique<Impl>()) {
  m_->sprite_dir = std::move(sprite_dir);
  m_->font_specs = std::move(fonts);
  m_->logical_w = logical_w;
  m_->logical_h = logical_h;
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
CpuRenderer::~CpuRenderer() = default;

// Stops at the first font that fails. Those opened before it stay in the list and are closed by
// the destructor.
bool CpuRenderer::init(std::string* error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    *error = std::string("cannot start the font library: ") + TTF_GetError();
    return false;
  }
  for (const FontSpec& f : m_->font_specs) {
    TTF_Font* font = TTF_OpenFont(f.file.c_str(), f.size);
    if (!font) {
      *error = "cannot read font " + f.file + ": " + TTF_GetError();
      return false;
    }
    m_->fonts.push_back(font);
  }
  return true;
}

void CpuRenderer::set_target(std::function<SDL_Surface*()> target) {
  m_->target_fn = std::move(target);
  m_->redraw_all = true;
}

void CpuRenderer::invalidate() { m_->redraw_all = true; }

// Switch this on only if prepare_waiting() is really called between frames; otherwise each large
// picture shows up several frames late.
void CpuRenderer::set_prepare_between_frames(bool on) { m_->between_frames = on; }

void CpuRenderer::set_fetch(PictureFetch* fetch) { m_->fetch = fetch; }

void CpuRenderer::prepare_ahead(const std::vector<const SpriteInfo*>& pictures) {
  Impl& m = *m_;
  // Works once per renderer: the slots are never removed, so a second call finds the list filled
  // and returns.
  if (!m.fetch || !m.ahead.empty()) return;
  m.take_target();
  // Without a target, neither the scale nor the pixel format is known.
  if (!m.screen) return;
  for (const SpriteInfo* si : pictures)
    if (si) m.ahead.push_back({si, m.scale(), m.screen_format, false, {}});
  if (m.ahead.empty()) return;
  // The slots stay where they are from here on: the thread writes into them.
  m.fetch->then([slots = &m.ahead](const std::string& name, SDL_Surface* picture) {
    for (Impl::Ahead& a : *slots)
      if (a.si->name == name && !a.made) {
        a.frames = Impl::make_frames(*a.si, picture, a.scale, a.format);
        a.made = true;
      }
  });
}

void CpuRenderer::prepare_waiting() {
  Impl& m = *m_;
  if (m.waiting.empty() || !m.screen) return;
  // Goes back to false after the loop. While it is set, nothing is added to or erased from the
  // list being walked.
  m.preparing = true;
  for (const Impl::Waiting& w : m.waiting) {
    if (w.as_source) m.source_of(*w.si);
    else m.ready(*w.si);
  }
  m.preparing = false;
  m.waiting.clear();
}

void CpuRenderer::set_presenter(Presenter presenter) { m_->presenter = std::move(presenter); }

// Returns whether something was sent, so false also stands for a frame in which nothing changed.
bool CpuRenderer::present(SDL_Window* window, bool everything) {
  Impl& m = *m_;
  bool sent = false;
  SDL_Surface* s = m.presenter ? SDL_GetWindowSurface(window) : nullptr;
  // The presenter takes 32-bit pixels in this layout with a row length in whole pixels; other
  // windows go through SDL's own update.
  if (s && s->format->format == SDL_PIXELFORMAT_XBGR8888 && s->pitch % 4 == 0) {
    m.presented.clear();
    if (everything || m.present_all) {
      m.presented.insert(m.presented.end(), {0, 0, s->w, s->h});
    } else {
      for (const SDL_Rect& r : m.to_present) m.presented.insert(m.presented.end(), {r.x, r.y, r.w, r.h});
    }
    if (!m.presented.empty())
      sent = m.presenter(static_cast<const uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h, m.presented);
  } else if (everything || m.present_all) {
    sent = SDL_UpdateWindowSurface(window) == 0;
  } else if (!m.to_present.empty()) {
    sent = SDL_UpdateWindowSurfaceRects(window, m.to_present.data(),
                                        static_cast<int>(m.to_present.size())) == 0;
  }
  m.to_present.clear();
  m.present_all = false;
  return sent;
}

void CpuRenderer::begin_frame(Color clear) {
  Impl& m = *m_;
  // The decoding budget belongs to one frame, so it starts again here; the frame count serves as
  // the clock for waiting pictures.
  m.decoded_pixels = 0;
  ++m.frames_begun;
  m.cmds.clear();
  m.canvas = -1;
  m.take_target();
  Impl::Cmd c{};
  c.op = Impl::Op::Fill;
  // The number first added to each command's key is its kind, so a fill and a blit with the same
  // numbers after it still differ.
  c.key = Key{}.add(3).add(clear.r).add(clear.g).add(clear.b).h;
  c.rect = c.box = m.view;
  c.r = clear.r, c.g = clear.g, c.b = clear.b;
  m.submit(c);
}

void CpuRenderer::end_frame() {
  m_->canvas = -1;
  m_->finish_frame();
}

void CpuRenderer::sprite(const SpriteInfo& s, int frame, double x, double y, double xscale,
                         double yscale, double angle, Color tint, double alpha) {
  Impl& m = *m_;
  if (alpha <= 0 || !m.screen || frame < 0 || frame >= s.frames) return;
  const double sc = m.scale();
  // Whole turns count as no turn, so 720 or -360 still takes one of the unrotated paths.
  const bool plain_angle = std::fmod(angle, 360.0) == 0;
  if (xscale == 1 && yscale == 1 && plain_angle && tint == kWhite && alpha >= 1) {
    // The fast form: the frame prepared at the output's scale, as it is.
    Impl::Sprite* sp = m.ready(s);
    if (!sp) return;
    const Impl::Pic& pic = sp->frames[static_cast<size_t>(frame)];
    // The corner is rounded once and whole offsets are added for the pieces. Rounding each piece
    // by itself could open gaps between them.
    const int x0 = round_px(m.ox() + (x - s.origin_x) * sc);
    const int y0 = round_px(m.oy() + (y - s.origin_y) * sc);
    for (size_t i = 0; i < pic.pieces.size(); ++i) {
      const Impl::Piece& p = pic.pieces[i];
      const uint64_t key = Key{}.add(4).add(s.index).add(frame).add(i).add(x0).add(y0).h;
      m.blit_cmd(key, p.s, x0 + p.x, y0 + p.y, false, kWhite, 255, SDL_BLENDMODE_BLEND);
    }
    return;
  }
  const double ax = std::fabs(xscale), ay = std::fabs(yscale);
  // In a mirrored picture the origin lies as far from the other side. For width 40, origin 10 and
  // xscale -2 this gives (40 - 10) * 2 = 60, against 20 for xscale 2.
  const double ox = (xscale < 0 ? s.width - s.origin_x : s.origin_x) * ax;
  const double oy = (yscale < 0 ? s.height - s.origin_y : s.origin_y) * ay;
  const Uint8 a = alpha_byte(alpha);
  if (plain_angle) {
    const int w = round_px(s.width * ax * sc), h = round_px(s.height * ay * sc);
    if (w <= 0 || h <= 0) return;
    SDL_Surface* t = m.transformed(s, frame, w, h, xscale < 0, yscale < 0);
    if (!t) return;
    const int x0 = round_px(m.ox() + (x - ox) * sc), y0 = round_px(m.oy() + (y - oy) * sc);
    const uint64_t key = Key{}.add(5).add(s.index).add(frame).add(w).add(h).add(xscale < 0)
                             .add(yscale < 0).add(x0).add(y0).add(tint.r).add(tint.g)
                             .add(tint.b).add(a).h;
    m.blit_cmd(key, t, x0, y0, true, tint, a, SDL_BLENDMODE_BLEND);
    return;
  }
  if (m.canvas >= 0) return;
  SDL_Texture* tex = m.rotated_texture(s, frame);
  if (!tex) return;
  Impl::Cmd c{};
  c.op = Impl::Op::Rotated;
  c.tex = tex;
  // Left unrounded, since a turned picture is filtered anyway and whole steps would make slow
  // movement jerk.
  const double left = m.ox() + (x - ox) * sc, top = m.oy() + (y - oy) * sc;
  const double w = s.width * ax * sc, h = s.height * ay * sc;
  c.fdst = SDL_FRect{static_cast<float>(left), static_cast<float>(top), static_cast<float>(w),
                     static_cast<float>(h)};
  c.centre = SDL_FPoint{static_cast<float>(ox * sc), static_cast<float>(oy * sc)};
  // SDL turns clockwise for positive angles; here positive is counter-clockwise.
  c.angle = -angle;
  int flip = SDL_FLIP_NONE;
  if (xscale < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (yscale < 0) flip |= SDL_FLIP_VERTICAL;
  c.flip = static_cast<SDL_RendererFlip>(flip);
  c.r = tint.r, c.g = tint.g, c.b = tint.b, c.a = a;
  // The turned picture's bounds, about the origin, with a margin for filtering.
  const double px = m.ox() + x * sc, py = m.oy() + y * sc;
  const double rad = angle * std::numbers::pi / 180, cs = std::cos(rad), sn = std::sin(rad);
  double l = 1e18, t = 1e18, r = -1e18, b = -1e18;
  for (double cx : {left - px, left + w - px})
    for (double cy : {top - py, top + h - py}) {
      // Turns each corner about the origin in the same direction as the drawing: at 90 degrees an
      // offset of (10, 0) becomes (0, -10), which is up on the screen.
      const double rx = px + cx * cs + cy * sn, ry = py - cx * sn + cy * cs;
      l = std::min(l, rx), r = std::max(r, rx), t = std::min(t, ry), b = std::max(b, ry);
    }
  c.box = SDL_Rect{static_cast<int>(std::floor(l)) - 2, static_cast<int>(std::floor(t)) - 2,
                   static_cast<int>(std::ceil(r - l)) + 5, static_cast<int>(std::ceil(b - t)) + 5};
  c.key = Key{}.add(6).add(s.index).add(frame).add_d(c.fdst.x).add_d(c.fdst.y).add_d(c.fdst.w)
              .add_d(c.fdst.h).add_d(angle).add(flip).add(tint.r).add(tint.g).add(tint.b).add(a).h;
  m.submit(c);
}

void CpuRenderer::rect(double x1, double y1, double x2, double y2, Color c, double alpha,
                       bool filled) {
  Impl& m = *m_;
  if (alpha <= 0 || !m.screen) return;
  const double sc = m.scale();
  // The corners may come in any order. Rounding edges, not sizes, makes rectangles with a common
  // edge meet without gap or overlap.
  const int l = round_px(m.ox() + std::min(x1, x2) * sc), t = round_px(m.oy() + std::min(y1, y2) * sc);
  const int r = round_px(m.ox() + std::max(x1, x2) * sc), b = round_px(m.oy() + std::max(y1, y2) * sc);
  // A shape whose edges round to the same pixel is left out: 10.1 to 10.4 at scale 1 draws
  // nothing.
  if (r <= l || b <= t) return;
  const Uint8 a = alpha_byte(alpha);
  Impl::Cmd cmd{};
  cmd.op = !filled ? Impl::Op::Outline : a == 255 ? Impl::Op::Fill : Impl::Op::BlendFill;
  cmd.rect = cmd.box = SDL_Rect{l, t, r - l, b - t};
  cmd.r = c.r, cmd.g = c.g, cmd.b = c.b, cmd.a = a;
  cmd.key = Key{}.add(7).add(static_cast<int>(cmd.op)).add(l).add(t).add(r).add(b).add(c.r)
                .add(c.g).add(c.b).add(a).h;
  // On the screen these need the software renderer. It is made here, because run skips them when
  // there is none.
  if (cmd.op != Impl::Op::Fill && m.canvas < 0 && !m.soft()) return;
  m.submit(cmd);
}

void CpuRenderer::particle(ParticleShape shape, double x, double y, double size, Color c,
                           double alpha) {
  Impl& m = *m_;
  if (alpha <= 0 || !m.screen) return;
  const double sc = m.scale();
  // A particle of size 1 is 64 logical pixels across; size 0.5 at scale 1.5 gives 48 output
  // pixels.
  const int d = round_px(64 * size * sc);
  if (d <= 0) return;
  SDL_Surface* p = m.particle_pic(shape, d);
  if (!p) return;
  // x and y are the particle's middle, so half the diameter is taken off before rounding.
  const int x0 = round_px(m.ox() + x * sc - d / 2.0), y0 = round_px(m.oy() + y * sc - d / 2.0);
  const Uint8 a = alpha_byte(alpha);
  const uint64_t key = Key{}.add(8).add(static_cast<int>(shape)).add(d).add(x0).add(y0).add(c.r)
                           .add(c.g).add(c.b).add(a).h;
  // Sparks add their light to what lies beneath, while other particles cover it.
  m.blit_cmd(key, p, x0, y0, true, c, a,
             shape == ParticleShape::Spark ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

void CpuRenderer::text_line(int f, double x, double y, std::string_view utf8, Color c,
                            double alpha, double scale) {
  Impl& m = *m_;
  if (alpha <= 0 || !m.screen || utf8.empty()) return;
  TTF_Font* ft = m.font(f);
  if (!ft) return;
  const double sc = m.scale();
  int tw = 0, th = 0;
  const std::string text(utf8);
  if (!m.text_size(f, utf8, &tw, &th) || tw <= 0) return;
  const int w = round_px(tw * scale * sc), h = round_px(th * scale * sc);
  if (w <= 0 || h <= 0) return;
  // Colour is part of the key because the glyphs are rendered in it. Alpha and position are not,
  // so a fading or moving line keeps using one surface.
  const uint64_t key = Key{}.add(9).add(f).add_s(utf8).add(c.r).add(c.g).add(c.b).add(w).add(h).h;
  SDL_Surface* s = nullptr;
  if (auto it = m.line_index.find(key); it != m.line_index.end()) {
    m.lines.splice(m.lines.begin(), m.lines, it->second);
    s = it->second->s;
  } else {
    SDL_Surface* raw = TTF_RenderUTF8_Blended(ft, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    if (!raw) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!argb) return;
    // Rendered at the font's own size and then stretched to the output, so widths measured in
    // logical pixels hold at each scale.
    s = scaled(argb, SDL_Rect{0, 0, argb->w, argb->h}, w, h, false, false);
    SDL_FreeSurface(argb);
    if (!s) return;
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    m.lines.push_front({key, s});
    m.line_index[key] = m.lines.begin();
    while (m.lines.size() > kTextLines) {
      m.line_index.erase(m.lines.back().key);
      SDL_FreeSurface(m.lines.back().s);
      m.lines.pop_back();
    }
  }
  const int x0 = round_px(m.ox() + x * sc), y0 = round_px(m.oy() + y * sc);
  const Uint8 a = alpha_byte(alpha);
  // Extends the line's key with what the cache leaves out, so that movement and fading are seen as
  // changes.
  m.blit_cmd(Key{key}.add(x0).add(y0).add(a).h, s, x0, y0, true, kWhite, a, SDL_BLENDMODE_BLEND);
}

// In logical pixels at text scale 1; zero for empty text or when it cannot be measured.
double CpuRenderer::text_width(int f, std::string_view utf8) {
  if (utf8.empty()) return 0;
  int w = 0, h = 0;
  return m_->text_size(f, utf8, &w, &h) ? w : 0;
}

double CpuRenderer::line_height(int f) {
  TTF_Font* ft = m_->font(f);
  return ft ? TTF_FontHeight(ft) : 16;
}

int CpuRenderer::canvas_create(int w, int h) {
  Impl& m = *m_;
  const double sc = m.screen ? m.scale() : 1;
  // Sized for the output's scale at this moment: 100 x 50 at scale 1.5 becomes 150 x 75. The
  // surface is not made again when the scale changes later.
  SDL_Surface* s = new_argb(round_px(std::max(1, w) * sc), round_px(std::max(1, h) * sc));
  if (!s) return -1;
  SDL_FillRect(s, nullptr, 0);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  m.canvases[m.next_canvas].s = s;
  return m.next_canvas++;
}

void CpuRenderer::canvas_free(int id) {
  Impl& m = *m_;
  auto it = m.canvases.find(id);
  if (it == m.canvases.end()) return;
  // A command of this frame may still show it: it goes after the frame.
  if (it->second.sw) SDL_DestroyRenderer(it->second.sw);
  if (m.canvas == id) m.canvas = -1;
  // The surface is freed below, before the frame is replayed, so blits of it are taken out of the
  // recording.
  for (auto& c : m.cmds)
    if (c.surf == it->second.s) c.surf = nullptr, c.box = SDL_Rect{0, 0, 0, 0};
  // The test for Blit matters: fills and outlines have no surface either and must stay.
  std::erase_if(m.cmds, [](const Impl::Cmd& c) { return c.op == Impl::Op::Blit && !c.surf; });
  SDL_FreeSurface(it->second.s);
  m.canvases.erase(it);
}

// An unknown id sends drawing back to the screen.
void CpuRenderer::canvas_target(int id) {
  m_->canvas = m_->canvases.count(id) ? id : -1;
}

void CpuRenderer::canvas_clear(int id, Color c, double alpha) {
  Impl& m = *m_;
  auto it = m.canvases.find(id);
  if (it == m.canvases.end()) return;
  const Uint8 a = static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255);
  // Overwrites colour and alpha without blending, so alpha 0 makes the canvas see-through again.
  SDL_FillRect(it->second.s, nullptr, SDL_MapRGBA(it->second.s->format, c.r, c.g, c.b, a));
  it->second.version = Key{}.add(it->second.version).add(10).add(c.r).add(c.g).add(c.b).add(a).h;
}

void CpuRenderer::canvas_draw(int id, double x, double y, double alpha) {
  Impl& m = *m_;
  auto it = m.canvases.find(id);
  // A canvas cannot be drawn into itself, so that case is ignored along with unknown ids.
  if (it == m.canvases.end() || alpha <= 0 || !m.screen || id == m.canvas) return;
  const double sc = m.scale();
  const int x0 = round_px(m.ox() + x * sc), y0 = round_px(m.oy() + y * sc);
  const Uint8 a = alpha_byte(alpha);
  m.blit_cmd(Key{}.add(11).add(id).add(it->second.version).add(x0).add(y0).add(a).h,
             it->second.s, x0, y0, true, kWhite, a, SDL_BLENDMODE_BLEND);
}

void CpuRenderer::flush_cache() {
  // Commands of this frame still point at the pictures: drop them after it.
  m_->flush_after_frame = true;
}

bool CpuRenderer::save_png(const std::string& path, std::string* error) {
  SDL_Surface* s = m_->screen;
  if (!s) {
    *error = "cannot write " + path + ": nothing drawn yet";
    return false;
  }
  // Works on a converted copy, so setting the alpha does not touch the target's own pixels.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  bool ok = rgba != nullptr;
  if (ok) {
    // The window surface has no alpha: show it opaque.
    auto* px = static_cast<Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
      for (int x = 0; x < rgba->w; ++x) px[y * rgba->pitch + x * 4 + 3] = 255;
    ok = IMG_SavePNG(rgba, path.c_str()) == 0;
  }
  if (!ok) *error = "cannot write " + path + ": " + SDL_GetError();
  if (rgba) SDL_FreeSurface(rgba);
  return ok;
}

const std::string& CpuRenderer::load_error() const { return m_->load_error; }

const CpuRenderer::Counters& CpuRenderer::counters() const { return m_->counters; }

std::string CpuRenderer::stats() const {
  const Counters& c = m_->counters;
  // Without a finished frame the averages below would divide by zero.
  if (c.frames == 0) return {};
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "stats: cpu drawing: %lld frames drawn of %lld (%lld whole), %.1f%% of the "
                "scene's pixels drawn again per frame, %.1f commands a frame\n"
                "stats: cpu drawing: composing %.3f ms per frame; %d pictures made ahead\n",
                c.drawn, c.frames, c.full,
                c.output_pixels > 0 ? 100.0 * c.changed_pixels / c.output_pixels : 0.0,
                static_cast<double>(c.commands) / c.frames, 1000.0 * c.compose_seconds / c.frames,
                c.made_ahead);
  return buf;
}

}  // namespace eng

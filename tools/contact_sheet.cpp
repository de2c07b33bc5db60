// Turns full-size screenshots into the pictures of docs/screens/: each shot
// at half size, and one contact sheet with all of them side by side, each
// under its label. JPEG keeps them small; a box filter keeps small text
// legible when scaling down.
// Usage: tb_contact_sheet FONT.ttf IN_DIR OUT_DIR NAME=LABEL...
// reads IN_DIR/NAME.png, writes OUT_DIR/NAME.jpg and OUT_DIR/sheet.jpg.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kShotDivisor = 2;   // the single shots: half size
constexpr int kThumbDivisor = 4;  // on the sheet: a quarter
constexpr int kMaxColumns = 8;
constexpr int kMargin = 12;
constexpr int kLabel = 22;
constexpr int kQuality = 85;

// The picture shrunk by a whole factor, each pixel the mean of its block.
SDL_Surface* shrink(SDL_Surface* src, int k) {
  SDL_Surface* in = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!in) return nullptr;
  const int w = in->w / k, h = in->h / k;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sum[3] = {0, 0, 0};
      for (int j = 0; j < k; ++j) {
        const auto* row = static_cast<const Uint8*>(in->pixels) + (y * k + j) * in->pitch;
        for (int i = 0; i < k; ++i)
          for (int c = 0; c < 3; ++c) sum[c] += row[(x * k + i) * 4 + c];
      }
      auto* p = static_cast<Uint8*>(out->pixels) + y * out->pitch + x * 4;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<Uint8>(sum[c] / (k * k));
      p[3] = 255;  // screenshots are opaque; JPEG keeps no alpha anyway
    }
  SDL_FreeSurface(in);
  return out;
}

struct Shot {
  std::string name, label;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: tb_contact_sheet FONT.ttf IN_DIR OUT_DIR NAME=LABEL...\n");
    return 2;
  }
  const std::string in_dir = argv[2], out_dir = argv[3];
  std::vector<Shot> shots;
  for (int i = 4; i < argc; ++i) {
    const std::string a = argv[i];
    const size_t eq = a.find('=');
    shots.push_back(eq == std::string::npos ? Shot{a, a} : Shot{a.substr(0, eq), a.substr(eq + 1)});
  }
  if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_JPG) == 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "tb_contact_sheet: cannot start SDL_image or SDL_ttf\n");
    return 1;
  }
  TTF_Font* font = TTF_OpenFont(argv[1], 15);
  if (!font) {
    std::fprintf(stderr, "tb_contact_sheet: cannot open font %s\n", argv[1]);
    return 1;
  }

  std::vector<SDL_Surface*> thumbs;
  int tw = 0, th = 0;
  for (const Shot& s : shots) {
    const std::string path = in_dir + "/" + s.name + ".png";
    SDL_Surface* full = IMG_Load(path.c_str());
    if (!full) {
      std::fprintf(stderr, "tb_contact_sheet: cannot read %s\n", path.c_str());
      return 1;
    }
    SDL_Surface* half = shrink(full, kShotDivisor);
    SDL_Surface* thumb = shrink(full, kThumbDivisor);
    SDL_FreeSurface(full);
    const std::string out = out_dir + "/" + s.name + ".jpg";
    if (!half || !thumb || IMG_SaveJPG(half, out.c_str(), kQuality) != 0) {
      std::fprintf(stderr, "tb_contact_sheet: cannot write %s\n", out.c_str());
      return 1;
    }
    SDL_FreeSurface(half);
    tw = std::max(tw, thumb->w);
    th = std::max(th, thumb->h);
    thumbs.push_back(thumb);
  }

  // As few rows as the widest sheet allows, shared out evenly between them.
  const int n = static_cast<int>(shots.size());
  const int rows = (n + kMaxColumns - 1) / kMaxColumns;
  const int columns = (n + rows - 1) / rows;
  const int width = kMargin + columns * (tw + kMargin);
  const int height = kMargin + rows * (kLabel + th + kMargin);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 0x1f, 0x2a, 0x6b, 255));
  for (size_t i = 0; i < shots.size(); ++i) {
    const int x = kMargin + static_cast<int>(i) % columns * (tw + kMargin);
    const int y = kMargin + static_cast<int>(i) / columns * (kLabel + th + kMargin);
    if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, shots[i].label.c_str(), SDL_Color{255, 246, 213, 255})) {
      SDL_Rect at{x, y, text->w, text->h};
      SDL_BlitSurface(text, nullptr, sheet, &at);
      SDL_FreeSurface(text);
    }
    SDL_Rect at{x, y + kLabel, thumbs[i]->w, thumbs[i]->h};
    SDL_BlitSurface(thumbs[i], nullptr, sheet, &at);
    SDL_FreeSurface(thumbs[i]);
  }
  const std::string out = out_dir + "/sheet.jpg";
  const int rc = IMG_SaveJPG(sheet, out.c_str(), kQuality);
  SDL_FreeSurface(sheet);
  TTF_CloseFont(font);
  if (rc != 0) {
    std::fprintf(stderr, "tb_contact_sheet: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("contact sheet: %zu screens, %d x %d, written to %s\n", shots.size(), width, height,
              out.c_str());
  return 0;
}

// Writes one PNG with every sprite of the table and every frame of it, each
// labelled with its name and frame count, so the whole art can be reviewed
// in one look.  Usage: tb_art_sheet DATA_DIR FONT.ttf OUT.png
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string name;
  int frames, w, h;
};

constexpr int kSheetWidth = 2048;
constexpr int kMargin = 12;
constexpr int kLabel = 18;
// Pictures larger than this on a side are shown smaller.
constexpr int kMaxSide = 256;

std::vector<Entry> read_table(const std::string& path) {
  std::vector<Entry> out;
  std::ifstream f(path);
  std::string line;
  while (std::getline(f, line)) {
    if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
    std::istringstream in(line);
    Entry e;
    if (in >> e.name >> e.frames >> e.w >> e.h) out.push_back(e);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tb_art_sheet DATA_DIR FONT.ttf OUT.png\n");
    return 2;
  }
  const std::string data = argv[1];
  if (IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) return 1;
  TTF_Font* font = TTF_OpenFont(argv[2], 13);
  if (!font) {
    std::fprintf(stderr, "cannot open font %s\n", argv[2]);
    return 1;
  }
  const std::vector<Entry> table = read_table(data + "/sprites.tbl");

  // Lay the entries out in rows: each is its frames side by side under a label.
  struct Placed {
    const Entry* e;
    int x, y, fw, fh;
  };
  std::vector<Placed> placed;
  int x = kMargin, y = kMargin, row_h = 0;
  for (const Entry& e : table) {
    const double scale = std::min(1.0, static_cast<double>(kMaxSide) / std::max(e.w, e.h));
    const int fw = std::max(1, static_cast<int>(e.w * scale));
    const int fh = std::max(1, static_cast<int>(e.h * scale));
    int frames_per_line = std::max(1, (kSheetWidth - 2 * kMargin) / (fw + 2));
    const int lines = (e.frames + frames_per_line - 1) / frames_per_line;
    frames_per_line = std::min(frames_per_line, e.frames);
    const int block_w = std::max(frames_per_line * (fw + 2), 160);
    const int block_h = kLabel + lines * (fh + 2);
    if (x + block_w > kSheetWidth - kMargin) x = kMargin, y += row_h + kMargin, row_h = 0;
    placed.push_back({&e, x, y, fw, fh});
    x += block_w + kMargin;
    row_h = std::max(row_h, block_h);
  }
  const int height = y + row_h + kMargin;

  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 0x2a, 0x35, 0x85, 255));
  int missing = 0;
  for (const Placed& p : placed) {
    const std::string label = p.e->name + " (" + std::to_string(p.e->frames) + ")";
    if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{255, 246, 213, 255})) {
      SDL_Rect at{p.x, p.y, text->w, text->h};
      SDL_BlitSurface(text, nullptr, sheet, &at);
      SDL_FreeSurface(text);
    }
    SDL_Surface* strip = IMG_Load((data + "/sprites/" + p.e->name + ".png").c_str());
    if (!strip) {
      ++missing;
      continue;
    }
    SDL_SetSurfaceBlendMode(strip, SDL_BLENDMODE_BLEND);
    const int per_line = std::max(1, std::min(p.e->frames, (kSheetWidth - 2 * kMargin) / (p.fw + 2)));
    for (int f = 0; f < p.e->frames; ++f) {
      SDL_Rect src{f * p.e->w, 0, p.e->w, p.e->h};
      SDL_Rect dst{p.x + (f % per_line) * (p.fw + 2), p.y + kLabel + (f / per_line) * (p.fh + 2), p.fw, p.fh};
      // A frame's outline, so transparent pictures still show their size.
      const SDL_Rect box{dst.x - 1, dst.y - 1, dst.w + 2, dst.h + 2};
      SDL_FillRect(sheet, &box, SDL_MapRGBA(sheet->format, 0x1b, 0x14, 0x64, 255));
      SDL_BlitScaled(strip, &src, sheet, &dst);
    }
    SDL_FreeSurface(strip);
  }
  const int rc = IMG_SavePNG(sheet, argv[3]);
  SDL_FreeSurface(sheet);
  TTF_CloseFont(font);
  std::printf("art sheet: %zu sprites, %d missing, %d x %d, written to %s\n", placed.size(), missing,
              kSheetWidth, height, argv[3]);
  return rc == 0 && missing == 0 ? 0 : 1;
}

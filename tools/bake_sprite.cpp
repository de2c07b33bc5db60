// Rasterises one sprite's SVG source into the RGBA PNG strip the game loads.
//
//   bake_sprite SOURCE.svg FRAMES WIDTH HEIGHT OUTPUT.png
//
// The SVG is drawn as the whole strip, FRAMES frames of WIDTH x HEIGHT side by
// side, so its viewBox should be FRAMES*WIDTH by HEIGHT. A source whose aspect
// ratio does not match is refused: it would come out squashed.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

namespace {

int fail(const std::string& source, const std::string& why) {
  std::cerr << source << ": " << why << "\n";
  return 1;
}

// The viewBox's width and height, or 0 and 0 when there is none.
std::pair<double, double> view_box(const std::string& text) {
  std::smatch m;
  static const std::regex re(R"re(viewBox\s*=\s*"\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+)\s*")re");
  if (!std::regex_search(text, m, re)) return {0.0, 0.0};
  return {std::stod(m[1].str()), std::stod(m[2].str())};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: bake_sprite SOURCE.svg FRAMES WIDTH HEIGHT OUTPUT.png\n";
    return 2;
  }
  const std::string source = argv[1], output = argv[5];
  const int frames = std::atoi(argv[2]), width = std::atoi(argv[3]), height = std::atoi(argv[4]);
  if (frames < 1 || width < 1 || height < 1) return fail(source, "sizes must be positive");
  const int strip = frames * width;

  std::ifstream in(source, std::ios::binary);
  if (!in) return fail(source, "no such sprite source");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  auto [vw, vh] = view_box(text);
  if (vw <= 0.0 || vh <= 0.0) return fail(source, "the SVG needs a viewBox");
  if (std::abs(vw / vh - static_cast<double>(strip) / height) > 0.01) {
    std::ostringstream why;
    why << "viewBox is " << vw << "x" << vh << " but the table wants a strip of " << frames
        << " frame(s) of " << width << "x" << height << " (" << strip << "x" << height << ")";
    return fail(source, why.str());
  }

  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, strip, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!raw) return fail(source, std::string("cannot rasterise: ") + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return fail(source, std::string("cannot convert: ") + SDL_GetError());
  int status = 0;
  if (rgba->w != strip || rgba->h != height) {
    status = fail(source, "rasterised to " + std::to_string(rgba->w) + "x" +
                              std::to_string(rgba->h) + ", expected " + std::to_string(strip) +
                              "x" + std::to_string(height));
  } else if (IMG_SavePNG(rgba, output.c_str()) != 0) {
    status = fail(output, std::string("cannot write: ") + IMG_GetError());
  }
  SDL_FreeSurface(rgba);
  if (status != 0) std::remove(output.c_str());
  return status;
}

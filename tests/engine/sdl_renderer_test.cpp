// The SDL renderer over an off-screen surface, as headless screenshots use it.
#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sdl/sdl_platform.h"

namespace {

namespace fs = std::filesystem;

struct Pixel {
  int r, g, b, a;
};

Pixel pixel_of(const fs::path& png, int x, int y) {
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  if (!raw) return {-1, -1, -1, -1};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  const Pixel out{p[0], p[1], p[2], p[3]};
  SDL_FreeSurface(s);
  return out;
}

// Opaque pictures are copied without blending for speed; drawn see-through
// (the dimmed title picture behind the pages) they must still blend.
TEST(SdlRenderer, AnOpaquePictureDrawnSeeThroughBlendsWithWhatLiesUnder) {
  const fs::path dir = fs::temp_directory_path() / ("tb_renderer_" + std::to_string(getpid()));
  fs::create_directories(dir);
  SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(solid, nullptr, SDL_MapRGBA(solid->format, 200, 100, 50, 255));
  ASSERT_EQ(IMG_SavePNG(solid, (dir / "solid.png").string().c_str()), 0);
  SDL_FreeSurface(solid);
  eng::SpriteTable table;
  ASSERT_EQ(table.parse("solid 1 8 8 0 0 none\n"), "");

  const struct {
    double alpha;
    Pixel expected;
  } cases[] = {
      {1.0, {100, 50, 25, 255}},  // tinted grey, copied over the clear colour
      {0.5, {70, 40, 42, 255}},   // half the tinted picture, half the clear colour
      {0.0, {40, 30, 60, 255}},
  };
  for (const auto& c : cases) {
    std::string error;
    eng::SdlOffscreen screen;
    ASSERT_TRUE(screen.open(8, 8, &error)) << error;
    eng::SdlRenderer r(screen.renderer(), dir.string(), {});
    ASSERT_TRUE(r.init(&error)) << error;
    r.begin_frame(eng::Color{40, 30, 60});
    r.sprite(*table.find("solid"), 0, 0, 0, 1, 1, 0, eng::Color{128, 128, 128}, c.alpha);
    const fs::path shot = dir / "shot.png";
    ASSERT_TRUE(r.save_png(shot.string(), &error)) << error;
    const Pixel p = pixel_of(shot, 4, 4);
    EXPECT_NEAR(p.r, c.expected.r, 2) << "alpha " << c.alpha;
    EXPECT_NEAR(p.g, c.expected.g, 2) << "alpha " << c.alpha;
    EXPECT_NEAR(p.b, c.expected.b, 2) << "alpha " << c.alpha;
    EXPECT_EQ(p.a, 255) << "alpha " << c.alpha << ": a screenshot is opaque";
  }
  fs::remove_all(dir);
}

}  // namespace

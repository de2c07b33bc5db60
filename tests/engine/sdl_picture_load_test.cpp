// The SDL renderer's picture loading: a frame decodes new pictures up to a
// budget and leaves the rest to the frames after.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <memory>

#include "app/data.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

std::array<Uint8, 4> pixel(SDL_Renderer* r, int x, int y) {
  std::array<Uint8, 4> p{};
  const SDL_Rect at{x, y, 1, 1};
  SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGBA32, p.data(), 4);
  return p;
}

TEST(SdlRenderer, AFrameLoadsPicturesUpToItsBudgetAndTheRestNext) {
  tb::GameData data;
  ASSERT_EQ(tb::LoadGameData(TB_DATA_DIR, data), "");
  std::string err;
  ASSERT_TRUE(eng::sdl_start_media(&err)) << err;
  eng::SdlOffscreen screen;
  ASSERT_TRUE(screen.open(768, 1024, &err)) << err;
  eng::SdlRenderer r(screen.renderer(), data.dir + "/sprites", data.fonts);
  ASSERT_TRUE(r.init(&err)) << err;
  // Two whole-screen pictures: together more than one frame decodes.
  const eng::SpriteInfo& under = *data.sprites.find("bg_shop");
  const eng::SpriteInfo& over = *data.sprites.find("bg_logo");
  auto frame = [&](bool both) {
    r.begin_frame(eng::kBlack);
    r.sprite(under, 0, 0, 0, 1, 1, 0, eng::kWhite, 1);
    if (both) r.sprite(over, 0, 0, 0, 1, 1, 0, eng::kWhite, 1);
    const auto p = pixel(screen.renderer(), 384, 980);
    r.end_frame();
    return p;
  };
  const auto first = frame(true);
  const auto second = frame(true);
  const auto under_alone = frame(false);
  EXPECT_EQ(first, under_alone) << "the second picture waits for the next frame";
  EXPECT_NE(second, under_alone) << "and is drawn from then on";
  EXPECT_EQ(r.load_error(), "");
}

}  // namespace

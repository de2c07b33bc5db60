// The choice of drawing path from what the machine shows, and the
// letterbox that places the scene in a window.
#include <gtest/gtest.h>

#include "engine/sdl/letterbox.h"
#include "engine/sdl/sdl_draw_path.h"

namespace {

using eng::DrawAsk;
using eng::DrawFacts;
using eng::DrawPath;

// The starting point for the tests below: with these facts alone Auto settles on no path, so a
// test that changes one of them sees the effect of that one.
DrawFacts linux_with_gpu() {
  DrawFacts f;
  f.linux_like = true;
  f.gpu_device = true;
  return f;
}

TEST(DrawPath, AskingForAPathTakesIt) {
  EXPECT_EQ(eng::decide_draw_path(DrawAsk::Cpu, linux_with_gpu()).path, DrawPath::Cpu);
  DrawFacts none;
  // No GPU is reported here, yet the explicit request still wins over the facts.
  none.linux_like = true;
  EXPECT_EQ(eng::decide_draw_path(DrawAsk::Gpu, none).path, DrawPath::Gpu);
}

TEST(DrawPath, AutoTakesTheCpuPathWhenGlWouldRunInSoftware) {
  // The facts are built anew before each change, so every case has a single cause for the CPU
  // path.
  DrawFacts f = linux_with_gpu();
  f.libgl_always_software = "1";
  EXPECT_EQ(eng::decide_draw_path(DrawAsk::Auto, f).path, DrawPath::Cpu);
  f = linux_with_gpu();
  f.gallium_driver = "llvmpipe";
  EXPECT_EQ(eng::decide_draw_path(DrawAsk::Auto, f).path, DrawPath::Cpu);
  f = linux_with_gpu();
  f.sdl_render_driver = "software";
  EXPECT_EQ(eng::decide_draw_path(DrawAsk::Auto, f).path, DrawPath::Cpu);
  f = linux_with_gpu();
  f.gpu_device = false;
  const auto d = eng::decide_draw_path(DrawAsk::Auto, f);
  EXPECT_EQ(d.path, DrawPath::Cpu);
  EXPECT_NE(d.reason.find("/dev/dri"), std::string::npos);
}

TEST(DrawPath, AutoAsksTheDriverWhenAGpuIsThere) {
  // An empty path means that the facts do not settle the choice.
  EXPECT_FALSE(eng::decide_draw_path(DrawAsk::Auto, linux_with_gpu()).path);
  DrawFacts f = linux_with_gpu();
  // The value counts, not just its presence: "0" leaves the choice open where "1" above forced the
  // CPU path.
  f.libgl_always_software = "0";
  EXPECT_FALSE(eng::decide_draw_path(DrawAsk::Auto, f).path);
  DrawFacts other;  // Windows, macOS: no device files to look at
  EXPECT_FALSE(eng::decide_draw_path(DrawAsk::Auto, other).path);
}

TEST(DrawPath, SoftwareRasterisersAreKnownByName) {
  // Part of the name is enough to match, as the version details after "llvmpipe" show.
  EXPECT_TRUE(eng::gl_renderer_is_software("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(eng::gl_renderer_is_software("softpipe"));
  EXPECT_TRUE(eng::gl_renderer_is_software("Software Rasterizer"));
  EXPECT_TRUE(eng::gl_renderer_is_software("Google SwiftShader"));
  EXPECT_FALSE(eng::gl_renderer_is_software("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
  EXPECT_FALSE(eng::gl_renderer_is_software("NVIDIA GeForce RTX 3060/PCIe/SSE2"));
}

TEST(DrawPath, ParsesTheSetting) {
  // Upper and lower case are both taken; an unknown word gives an empty result.
  EXPECT_EQ(eng::parse_draw_ask("CPU"), DrawAsk::Cpu);
  EXPECT_EQ(eng::parse_draw_ask("gpu"), DrawAsk::Gpu);
  EXPECT_EQ(eng::parse_draw_ask("auto"), DrawAsk::Auto);
  EXPECT_FALSE(eng::parse_draw_ask("fast"));
}

TEST(Letterbox, FitsThePortraitSceneAndCentresIt) {
  // 706/768 is about 0.9193 and 942/1024 about 0.9199, so the width decides. The height becomes
  // 1024 * 0.9193, about 941.3, kept as 941; the one row left over is too little to move y from 0.
  const auto b = eng::Letterbox::fit(706, 942, 768, 1024);
  // The narrower side decides, as with SDL_RenderSetLogicalSize.
  EXPECT_NEAR(b.scale, 706.0 / 768, 1e-9);
  EXPECT_EQ(b.w, 706);
  EXPECT_EQ(b.h, 941);
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.y, 0);
  // Here the height decides: 512/1024 is 0.5, which leaves 616 columns, 308 on each side.
  const auto wide = eng::Letterbox::fit(1000, 512, 768, 1024);
  EXPECT_DOUBLE_EQ(wide.scale, 0.5);
  EXPECT_EQ(wide.w, 384);
  EXPECT_EQ(wide.x, (1000 - 384) / 2);
  // Window column 308 + 192 is the middle of the picture: 192 / 0.5 gives 384, half of the scene's
  // 768.
  EXPECT_DOUBLE_EQ(wide.to_scene_x(wide.x + 192), 384);
  const auto tall = eng::Letterbox::fit(384, 1000, 768, 1024);
  EXPECT_EQ(tall.h, 512);
  EXPECT_EQ(tall.y, (1000 - 512) / 2);
}

}  // namespace

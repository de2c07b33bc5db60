// The CPU renderer draws only what changed, and what it leaves in the
// surface is always exactly the frame drawn whole.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/gfx/sprites.h"
#include "engine/sdl/picture_fetch.h"
#include "engine/sdl/sdl_cpu_renderer.h"

namespace {

namespace fs = std::filesystem;

// A picture with transparent corners, written as NAME.png.
void write_picture(const fs::path& dir, const std::string& name, int w, int h, bool opaque) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = px + y * s->pitch + x * 4;
      p[0] = static_cast<uint8_t>(x * 255 / w);
      p[1] = static_cast<uint8_t>(y * 255 / h);
      p[2] = static_cast<uint8_t>((x + y) % 256);
      const double dx = x - w / 2.0, dy = y - h / 2.0;
      const double r = std::sqrt(dx * dx + dy * dy) / (std::min(w, h) / 2.0);
      p[3] = opaque ? 255 : static_cast<uint8_t>(std::clamp(1.2 - r, 0.0, 1.0) * 255);
    }
  ASSERT_EQ(IMG_SavePNG(s, (dir / (name + ".png")).c_str()), 0);
  SDL_FreeSurface(s);
}

eng::SpriteInfo info(const char* name, int frames, int w, int h, double ox, double oy) {
  eng::SpriteInfo i;
  i.name = name;
  i.frames = frames;
  i.width = w, i.height = h;
  i.origin_x = ox, i.origin_y = oy;
  return i;
}

class CpuRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tb_cpu_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    write_picture(dir_, "back", 200, 300, true);
    write_picture(dir_, "layer", 300, 300, false);
    write_picture(dir_, "ball", 24, 24, false);
    back_ = &table_.add(info("back", 1, 200, 300, 0, 0));
    layer_ = &table_.add(info("layer", 1, 300, 300, 0, 0));
    ball_ = &table_.add(info("ball", 2, 12, 24, 6, 12));
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  eng::SpriteTable table_;
  const eng::SpriteInfo* back_ = nullptr;
  const eng::SpriteInfo* layer_ = nullptr;
  const eng::SpriteInfo* ball_ = nullptr;
};

struct Target {
  Target(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)) {}
  ~Target() { SDL_FreeSurface(s); }
  SDL_Surface* s;
};

bool same(SDL_Surface* a, SDL_Surface* b, int* first_x, int* first_y) {
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const uint32_t*>(a->pixels) + y * a->pitch / 4;
    const auto* rb = static_cast<const uint32_t*>(b->pixels) + y * b->pitch / 4;
    for (int x = 0; x < a->w; ++x)
      if ((ra[x] & 0xffffff) != (rb[x] & 0xffffff)) {
        *first_x = x, *first_y = y;
        return false;
      }
  }
  return true;
}

// One frame of a small scene at step t: a fixed backdrop, a scrolling sparse
// layer, moving, scaled, tinted, faded and turning balls, translucent
// rectangles and particles.
void frame(eng::Renderer& r, const eng::SpriteInfo& back, const eng::SpriteInfo& layer,
           const eng::SpriteInfo& ball, int t) {
  r.begin_frame(eng::Color{10, 20, 30});
  r.sprite(back, 0, 0, 0, 1, 1, 0, eng::kWhite, 1);
  r.sprite(layer, 0, -0.37 * t, 20, 1, 1, 0, eng::kWhite, 1);
  r.sprite(ball, t % 2, 40 + 3 * t, 100, 1, 1, 0, eng::kWhite, 1);
  r.sprite(ball, 0, 100, 60 + 2 * t, 1.5, 1.5, 0, eng::Color{255, 120, 120}, 0.7);
  r.sprite(ball, 1, 150, 200, -1, 1, 0, eng::kWhite, 1);
  r.sprite(ball, 0, 120, 150, 1, 1, 7.0 * t, eng::kWhite, 1);
  if (t % 3 == 0) r.rect(20, 220, 90 + t, 260, eng::Color{0, 0, 0}, 0.5, true);
  r.rect(5, 5, 40, 30, eng::Color{200, 100, 0}, 1, true);
  r.rect(50, 5, 80, 30, eng::Color{255, 255, 255}, 1, false);
  r.particle(eng::ParticleShape::Smoke, 60 + t, 180, 0.4, eng::Color{255, 200, 0}, 0.8);
  r.particle(eng::ParticleShape::Spark, 70, 190 - t, 0.3, eng::kWhite, 1);
  r.end_frame();
}

TEST_F(CpuRendererTest, WhatIsLeftInTheSurfaceIsAlwaysTheWholeFrame) {
  for (const auto& [w, h] : {std::pair{200, 300}, std::pair{150, 225}, std::pair{170, 200}}) {
    Target inc(w, h);
    eng::CpuRenderer r(dir_.string(), {}, 200, 300);
    r.set_target([&] { return inc.s; });
    for (int t = 0; t < 40; ++t) {
      frame(r, *back_, *layer_, *ball_, t);
      Target whole(w, h);
      eng::CpuRenderer fresh(dir_.string(), {}, 200, 300);
      fresh.set_target([&] { return whole.s; });
      frame(fresh, *back_, *layer_, *ball_, t);
      int x = 0, y = 0;
      ASSERT_TRUE(same(inc.s, whole.s, &x, &y))
          << w << "x" << h << " frame " << t << " differs at " << x << "," << y;
    }
    EXPECT_LT(r.counters().changed_pixels, 0.8 * r.counters().output_pixels);
  }
}

// The first frame's pictures may come decoded ahead, on a thread, in
// another pixel format than the disk's: the frames are the same.
TEST_F(CpuRendererTest, PicturesDecodedAheadDrawTheSameFrames) {
  for (const auto& [w, h] : {std::pair{200, 300}, std::pair{170, 200}}) {
    Target ahead(w, h), disk(w, h);
    eng::PictureFetch fetch(dir_.string(), {"back", "layer", "ball"});
    eng::CpuRenderer a(dir_.string(), {}, 200, 300), d(dir_.string(), {}, 200, 300);
    a.set_fetch(&fetch);
    a.set_target([&] { return ahead.s; });
    d.set_target([&] { return disk.s; });
    for (int t = 0; t < 4; ++t) {
      frame(a, *back_, *layer_, *ball_, t);
      frame(d, *back_, *layer_, *ball_, t);
      int x = 0, y = 0;
      ASSERT_TRUE(same(ahead.s, disk.s, &x, &y)) << w << "x" << h << " frame " << t << " differs at " << x << "," << y;
    }
    EXPECT_EQ(fetch.take("back"), nullptr) << "the renderer took it";
    EXPECT_EQ(a.load_error(), "");
  }
}

// Scaled ahead on the thread to the target's size: the first frames use
// them and are the same; a target that changed size in between makes them
// again.
TEST_F(CpuRendererTest, PicturesScaledAheadDrawTheSameFrames) {
  struct Case {
    int w, h;          // the target when the thread scales
    int later_w, later_h;  // the target at the first frame
    int made_ahead;
  };
  for (const Case& c : {Case{170, 200, 170, 200, 2}, Case{200, 300, 200, 300, 2},
                        Case{170, 200, 150, 225, 0}}) {
    Target first(c.w, c.h), ahead(c.later_w, c.later_h), disk(c.later_w, c.later_h);
    eng::PictureFetch fetch(dir_.string(), {"back", "layer"});
    eng::CpuRenderer a(dir_.string(), {}, 200, 300), d(dir_.string(), {}, 200, 300);
    a.set_fetch(&fetch);
    SDL_Surface* target = first.s;
    a.set_target([&] { return target; });
    a.prepare_ahead({back_, layer_, ball_});
    target = ahead.s;
    d.set_target([&] { return disk.s; });
    for (int t = 0; t < 3; ++t) {
      frame(a, *back_, *layer_, *ball_, t);
      frame(d, *back_, *layer_, *ball_, t);
      int x = 0, y = 0;
      ASSERT_TRUE(same(ahead.s, disk.s, &x, &y))
          << c.w << "x" << c.h << " frame " << t << " differs at " << x << "," << y;
    }
    EXPECT_EQ(a.counters().made_ahead, c.made_ahead) << c.w << "x" << c.h << " then " << c.later_w;
  }
}

TEST_F(CpuRendererTest, AStillFrameDrawsNothing) {
  Target out(200, 300);
  eng::CpuRenderer r(dir_.string(), {}, 200, 300);
  r.set_target([&] { return out.s; });
  frame(r, *back_, *layer_, *ball_, 5);
  const double after_first = r.counters().changed_pixels;
  for (int i = 0; i < 10; ++i) frame(r, *back_, *layer_, *ball_, 5);
  EXPECT_EQ(r.counters().changed_pixels, after_first);
  EXPECT_EQ(r.counters().drawn, 1);
  EXPECT_EQ(r.counters().frames, 11);
}

TEST_F(CpuRendererTest, AMovingBallDrawsLittle) {
  Target out(200, 300);
  eng::CpuRenderer r(dir_.string(), {}, 200, 300);
  r.set_target([&] { return out.s; });
  auto scene = [&](double x) {
    r.begin_frame(eng::kBlack);
    r.sprite(*back_, 0, 0, 0, 1, 1, 0, eng::kWhite, 1);
    r.sprite(*ball_, 0, x, 100, 1, 1, 0, eng::kWhite, 1);
    r.end_frame();
  };
  scene(50);
  const double first = r.counters().changed_pixels;
  scene(53);
  const double moved = r.counters().changed_pixels - first;
  EXPECT_GT(moved, 0);
  EXPECT_LE(moved, 3 * 16 * 32);  // the cells under the ball's old and new places
}

TEST_F(CpuRendererTest, DroppingPicturesDuringAFrameIsSafe) {
  Target out(200, 300);
  eng::CpuRenderer r(dir_.string(), {}, 200, 300);
  r.set_target([&] { return out.s; });
  r.begin_frame(eng::kBlack);
  r.sprite(*ball_, 0, 50, 50, 1, 1, 0, eng::kWhite, 1);
  r.flush_cache();  // a scene change does this from a draw handler
  r.sprite(*ball_, 1, 80, 50, 2, 2, 0, eng::kWhite, 0.5);
  r.end_frame();
  frame(r, *back_, *layer_, *ball_, 1);
  EXPECT_TRUE(r.load_error().empty());
}

}  // namespace

namespace {

// In a window a large new picture waits for the time between frames: the
// frame that first asks for it leaves it out, and once prepared the next
// frame is the whole frame, as a renderer that never waited draws it.
TEST_F(CpuRendererTest, ALargePictureWaitsForTheTimeBetweenFrames) {
  write_picture(dir_, "big", 600, 600, true);
  const eng::SpriteInfo& big = table_.add(info("big", 1, 600, 600, 0, 0));
  auto draw = [&](eng::Renderer& r) {
    r.begin_frame(eng::Color{10, 20, 30});
    r.sprite(big, 0, 0, 0, 1, 1, 0, eng::kWhite, 1);                     // as it is
    r.sprite(big, 0, 50, 50, 0.5, 0.5, 0, eng::Color{128, 128, 128}, 0.5);  // as a source
    r.sprite(*ball_, 0, 40, 100, 1, 1, 0, eng::kWhite, 1);
    r.end_frame();
  };
  Target out(300, 450), empty(300, 450), whole(300, 450);
  eng::CpuRenderer r(dir_.string(), {}, 200, 300);
  r.set_target([&] { return out.s; });
  r.set_prepare_between_frames(true);
  draw(r);
  eng::CpuRenderer without(dir_.string(), {}, 200, 300);
  without.set_target([&] { return empty.s; });
  without.begin_frame(eng::Color{10, 20, 30});
  without.sprite(*ball_, 0, 40, 100, 1, 1, 0, eng::kWhite, 1);
  without.end_frame();
  int x = 0, y = 0;
  EXPECT_TRUE(same(out.s, empty.s, &x, &y)) << "the first frame leaves the picture out, at " << x << "," << y;
  r.prepare_waiting();
  draw(r);
  eng::CpuRenderer fresh(dir_.string(), {}, 200, 300);
  fresh.set_target([&] { return whole.s; });
  draw(fresh);
  EXPECT_TRUE(same(out.s, whole.s, &x, &y)) << "differs at " << x << "," << y;

  // A machine that cannot keep up has no time between frames: the picture
  // still comes, a few frames later, drawn by a frame that wants it.
  write_picture(dir_, "big2", 600, 600, true);
  const eng::SpriteInfo& big2 = table_.add(info("big2", 1, 600, 600, 0, 0));
  auto draw2 = [&](eng::Renderer& rr) {
    rr.begin_frame(eng::Color{10, 20, 30});
    rr.sprite(big2, 0, 0, 0, 1, 1, 0, eng::kWhite, 1);
    rr.sprite(big2, 0, 50, 50, 0.5, 0.5, 0, eng::Color{128, 128, 128}, 0.5);
    rr.end_frame();
  };
  Target busy(300, 450), whole2(300, 450);
  eng::CpuRenderer late(dir_.string(), {}, 200, 300);
  late.set_target([&] { return busy.s; });
  late.set_prepare_between_frames(true);
  eng::CpuRenderer fresh2(dir_.string(), {}, 200, 300);
  fresh2.set_target([&] { return whole2.s; });
  draw2(fresh2);
  draw2(late);
  EXPECT_FALSE(same(busy.s, whole2.s, &x, &y)) << "the first frame leaves the picture out";
  for (int i = 0; i < 10; ++i) draw2(late);
  EXPECT_TRUE(same(busy.s, whole2.s, &x, &y)) << "ten frames on, still without it at " << x << "," << y;
}

}  // namespace

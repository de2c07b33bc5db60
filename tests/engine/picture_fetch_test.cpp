// Pictures decoded ahead on a thread are the pictures the disk gives, once,
// and a picture that cannot be decoded ahead is left to the usual loading.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/sdl/picture_fetch.h"

namespace {

namespace fs = std::filesystem;

class PictureFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0);
    dir_ = fs::temp_directory_path() / ("tb_fetch_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // Translucent, so that a conversion that dropped or premultiplied the
    // alpha would show.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        Uint8* p = px + y * s->pitch + x * 4;
        p[0] = static_cast<Uint8>(x * 7), p[1] = static_cast<Uint8>(y * 11);
        p[2] = static_cast<Uint8>(x + y), p[3] = static_cast<Uint8>((x * y) % 256);
      }
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "pic.png").c_str()), 0);
    SDL_FreeSurface(s);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The picture as the renderers read it from the disk, in the fetch's format.
  SDL_Surface* from_disk(const char* name) const {
    SDL_Surface* raw = IMG_Load((dir_ / (std::string(name) + ".png")).c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, eng::PictureFetch::kFormat, 0);
    SDL_FreeSurface(raw);
    return s;
  }

  fs::path dir_;
};

bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<Uint8*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

TEST_F(PictureFetchTest, APictureDecodedAheadIsTheOneOnDiskAndIsGivenOnce) {
  eng::PictureFetch fetch(dir_.string(), {"pic"});
  SDL_Surface* got = fetch.take("pic");
  ASSERT_NE(got, nullptr);
  SDL_Surface* disk = from_disk("pic");
  EXPECT_TRUE(same_pixels(got, disk));
  EXPECT_EQ(fetch.take("pic"), nullptr) << "taken already";
  SDL_FreeSurface(got);
  SDL_FreeSurface(disk);
}

TEST_F(PictureFetchTest, WhatWasNotDecodedAheadIsReadFromTheDisk) {
  struct Case {
    const char* what;
    std::vector<std::string> fetched;
    const char* name;
    bool found;
  };
  for (const Case& c : {Case{"not asked for", {"other"}, "pic", true},
                        Case{"asked for, missing", {"nothing"}, "nothing", false},
                        Case{"no fetch at all", {}, "pic", true}}) {
    eng::PictureFetch fetch(dir_.string(), c.fetched);
    EXPECT_EQ(fetch.take(c.name), nullptr) << c.what;
    SDL_Surface* s = eng::PictureFetch::load(&fetch, dir_.string(), c.name);
    EXPECT_EQ(s != nullptr, c.found) << c.what;
    if (s) SDL_FreeSurface(s);
  }
  SDL_Surface* s = eng::PictureFetch::load(nullptr, dir_.string(), "pic");
  EXPECT_NE(s, nullptr);
  SDL_FreeSurface(s);
}

// Never taken: the thread is waited for and its pictures are freed (the
// sanitizer build's leak check sees any that are not).
TEST_F(PictureFetchTest, AFetchNeverTakenFromEndsCleanly) {
  { eng::PictureFetch fetch(dir_.string(), {"pic", "pic", "missing"}); }
  SUCCEED();
}

}  // namespace

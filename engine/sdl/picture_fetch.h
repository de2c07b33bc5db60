// Decodes a few named pictures on a thread of its own, started before the
// window opens: opening the display takes tens of milliseconds in which the
// first frame's pictures (a full-screen backdrop) can be decoded, instead of
// after it, in the first frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;
struct SDL_Thread;

namespace eng {

class PictureFetch {
 public:
  // Pictures are `sprite_dir/NAME.png`. Without threads (the browser) it
  // decodes nothing and every take() is null.
  PictureFetch(std::string sprite_dir, std::vector<std::string> names);
  ~PictureFetch();
  PictureFetch(const PictureFetch&) = delete;
  PictureFetch& operator=(const PictureFetch&) = delete;

  // Pictures come in this pixel format, the CPU path's (the GPU path takes
  // any), converted on the thread too.
  static constexpr unsigned kFormat = 0x16362004u;  // SDL_PIXELFORMAT_ARGB8888

  // The picture, once, waiting for the thread if it is still decoding; the
  // caller owns it. Null for a name not fetched, taken
  // already, or that did not decode (the caller then loads it itself and
  // reports the error as for any picture).
  SDL_Surface* take(std::string_view name);
  // `dir/NAME.png`, taken from `fetch` if it has it (in kFormat), else read
  // now (as IMG_Load gives it).
  static SDL_Surface* load(PictureFetch* fetch, const std::string& dir, const std::string& name);

 private:
  static int run(void* self);
  void join();

  std::string dir_;
  struct Item {
    std::string name;
    SDL_Surface* surface = nullptr;
  };
  std::vector<Item> items_;
  SDL_Thread* thread_ = nullptr;
};

}  // namespace eng

// Decodes a few named pictures on a thread of its own, started before the
// window opens: opening the display takes tens of milliseconds in which the
// first frame's pictures (a full-screen backdrop) can be decoded, instead of
// after it, in the first frame. Once the window is open, the renderer may
// give the thread more to do with them (scaling them to the window).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;
struct SDL_Thread;
struct SDL_mutex;
struct SDL_cond;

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

  // What the thread does next with each picture it decoded (in order, the
  // picture still its own); given at most once, before the first take().
  // The job's results are the caller's to read once take() has returned.
  using Job = std::function<void(const std::string& name, SDL_Surface* picture)>;
  void then(Job job);

  // The picture, once, waiting for the thread (and its job) if it is still
  // at work; the caller owns it. Null for a name not fetched, taken
  // already, or that did not decode (the caller then loads it itself and
  // reports the error as for any picture).
  SDL_Surface* take(std::string_view name);
  // Waits for the thread; what is not taken stays until the end.
  void finish();

  // `dir/NAME.png`, taken from `fetch` if it has it (in kFormat; `fetched`
  // then says so), else read now (as IMG_Load gives it).
  static SDL_Surface* load(PictureFetch* fetch, const std::string& dir, const std::string& name,
                           bool* fetched = nullptr);

 private:
  static int run(void* self);

  std::string dir_;
  struct Item {
    std::string name;
    SDL_Surface* surface = nullptr;
  };
  // The thread's alone until finish() has waited for it.
  std::vector<Item> items_;
  SDL_Thread* thread_ = nullptr;
  SDL_mutex* lock_ = nullptr;
  SDL_cond* wake_ = nullptr;
  Job job_;             // under lock_
  bool closing_ = false;  // under lock_
};

}  // namespace eng

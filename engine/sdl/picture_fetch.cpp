/*
 * Decodes the named pictures on one thread, which then waits for either a job or the order to
 * close, runs the job if there is one, and ends. The thread works on items_ without the lock;
 * callers reach the surfaces through take(), which first joins the thread by way of finish(). The
 * lock guards just the job and the closing flag.
 */
#include "engine/sdl/picture_fetch.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

// The header gives the format as a number because it does not include SDL; this holds the two
// together.
static_assert(PictureFetch::kFormat == SDL_PIXELFORMAT_ARGB8888);

PictureFetch::PictureFetch(std::string sprite_dir, std::vector<std::string> names)
    : dir_(std::move(sprite_dir)) {
  // The list is complete before the thread starts, so it does not grow while the thread walks it.
  for (std::string& n : names) items_.push_back({std::move(n), nullptr});
  if (items_.empty()) return;
  lock_ = SDL_CreateMutex();
  wake_ = SDL_CreateCond();
  if (lock_ && wake_) thread_ = SDL_CreateThread(&PictureFetch::run, "pictures", this);
}

// The thread has to be joined before the surfaces, condition and mutex it uses are freed.
PictureFetch::~PictureFetch() {
  finish();
  for (Item& i : items_)
    if (i.surface) SDL_FreeSurface(i.surface);
  if (wake_) SDL_DestroyCond(wake_);
  if (lock_) SDL_DestroyMutex(lock_);
}

int PictureFetch::run(void* self) {
  auto* f = static_cast<PictureFetch*>(self);
  for (Item& i : f->items_) {
    SDL_Surface* raw = IMG_Load((f->dir_ + "/" + i.name + ".png").c_str());
    if (!raw) continue;
    i.surface = SDL_ConvertSurfaceFormat(raw, kFormat, 0);
    SDL_FreeSurface(raw);
  }
  // Then the job, once the window has told the renderer its size; or
  // nothing, if the first frame wants the pictures before that.
  SDL_LockMutex(f->lock_);
  while (!f->job_ && !f->closing_) SDL_CondWait(f->wake_, f->lock_);
  // Copied under the lock so that the job can run without it. A job given before closing still
  // runs, even if both are set by now.
  const Job job = f->job_;
  SDL_UnlockMutex(f->lock_);
  if (job)
    for (Item& i : f->items_)
      if (i.surface) job(i.name, i.surface);
  return 0;
}

void PictureFetch::then(Job job) {
  if (!thread_) return;
  SDL_LockMutex(lock_);
  // The first job stays; one given later, or after closing, is dropped.
  if (!job_ && !closing_) job_ = std::move(job);
  SDL_CondSignal(wake_);
  SDL_UnlockMutex(lock_);
}

void PictureFetch::finish() {
  if (!thread_) return;
  SDL_LockMutex(lock_);
  // Set under the lock, so the thread either sees it before it waits or is woken by the signal.
  closing_ = true;
  SDL_CondSignal(wake_);
  SDL_UnlockMutex(lock_);
  SDL_WaitThread(thread_, nullptr);
  // Makes a second finish() return at once, as each take() of a listed name calls it.
  thread_ = nullptr;
}

SDL_Surface* PictureFetch::take(std::string_view name) {
  for (Item& i : items_) {
    if (i.name != name) continue;
    finish();
    SDL_Surface* s = i.surface;
    // Ownership passes to the caller, and the destructor must not free the surface again.
    i.surface = nullptr;
    return s;
  }
  return nullptr;
}

SDL_Surface* PictureFetch::load(PictureFetch* fetch, const std::string& dir, const std::string& name,
                                bool* fetched) {
  SDL_Surface* s = fetch ? fetch->take(name) : nullptr;
  if (fetched) *fetched = s != nullptr;
  return s ? s : IMG_Load((dir + "/" + name + ".png").c_str());
}

}  // namespace eng

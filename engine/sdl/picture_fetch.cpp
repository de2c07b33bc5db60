#include "engine/sdl/picture_fetch.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

PictureFetch::PictureFetch(std::string sprite_dir, std::vector<std::string> names)
    : dir_(std::move(sprite_dir)) {
  for (std::string& n : names) items_.push_back({std::move(n), nullptr});
  if (!items_.empty()) thread_ = SDL_CreateThread(&PictureFetch::run, "pictures", this);
}

PictureFetch::~PictureFetch() {
  join();
  for (Item& i : items_)
    if (i.surface) SDL_FreeSurface(i.surface);
}

// Only the thread touches the items until join() has waited for it.
int PictureFetch::run(void* self) {
  auto* f = static_cast<PictureFetch*>(self);
  for (Item& i : f->items_) {
    SDL_Surface* raw = IMG_Load((f->dir_ + "/" + i.name + ".png").c_str());
    if (!raw) continue;
    i.surface = SDL_ConvertSurfaceFormat(raw, PictureFetch::kFormat, 0);
    SDL_FreeSurface(raw);
  }
  return 0;
}

void PictureFetch::join() {
  if (!thread_) return;
  SDL_WaitThread(thread_, nullptr);
  thread_ = nullptr;
}

SDL_Surface* PictureFetch::take(std::string_view name) {
  for (Item& i : items_) {
    if (i.name != name) continue;
    join();
    SDL_Surface* s = i.surface;
    i.surface = nullptr;
    return s;
  }
  return nullptr;
}

SDL_Surface* PictureFetch::load(PictureFetch* fetch, const std::string& dir, const std::string& name) {
  if (fetch)
    if (SDL_Surface* s = fetch->take(name)) return s;
  return IMG_Load((dir + "/" + name + ".png").c_str());
}

}  // namespace eng

static_assert(eng::PictureFetch::kFormat == SDL_PIXELFORMAT_ARGB8888);

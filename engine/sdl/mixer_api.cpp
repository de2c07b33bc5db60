/*
 * Fills one static table of mixer functions on the first successful call and hands out its address
 * from then on. The function list is expanded by a macro, which either looks each name up in the
 * library loaded here or takes the address of the linked function.
 */
#include "engine/sdl/mixer_api.h"

#include <SDL.h>

namespace eng {

const MixerApi* mixer_api(std::string* error) {
  static MixerApi api;
  static bool ready = false;
  // Set after the whole table is filled, so a failed call leaves it false and the next call tries
  // again.
  if (ready) return &api;
#if TB_MIXER_LOADED_LATE
  // Its soname: the one the development package's link would have recorded.
  static constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
  // The library stays loaded, because the table's pointers lead into it.
  void* lib = SDL_LoadObject(kLibrary);
  if (!lib) {
    *error = std::string("cannot load ") + kLibrary + ": " + SDL_GetError();
    return nullptr;
  }
// The name serves both as the member to fill and, as a string, as the symbol to find; the first
// one missing ends the call.
#define TB_MIXER_LOAD(name)                                                      \
  api.name = reinterpret_cast<decltype(api.name)>(SDL_LoadFunction(lib, #name)); \
  if (!api.name) {                                                               \
    *error = std::string(kLibrary) + " has no " #name;                           \
    return nullptr;                                                              \
  }
  TB_MIXER_FUNCTIONS(TB_MIXER_LOAD)
#undef TB_MIXER_LOAD
#else
  (void)error;
#define TB_MIXER_TAKE(name) api.name = &::name;
  TB_MIXER_FUNCTIONS(TB_MIXER_TAKE)
#undef TB_MIXER_TAKE
#endif
  ready = true;
  return &api;
}

}  // namespace eng

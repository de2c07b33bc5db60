#include "engine/sdl/sdl_urls.h"

#include <SDL.h>

namespace eng {

// SDL hands the link to the system's opener and returns; a link that cannot
// be opened changes nothing in the game.
void SdlUrls::open(const std::string& url) { SDL_OpenURL(url.c_str()); }

}  // namespace eng

// The picture of a particle, shared by both drawing paths so that smoke and
// sparks look the same on either: white, its shape in the opacity.
#pragma once

#include <cstdint>

#include "engine/gfx/renderer.h"

struct SDL_Surface;

namespace eng {

// A 64 x 64 surface in `format` (an SDL_PIXELFORMAT_*); null if SDL has no
// memory for it. The caller frees it.
SDL_Surface* MakeParticlePicture(ParticleShape shape, uint32_t format);

}  // namespace eng

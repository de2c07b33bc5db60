/*
 * Computes a white 64 x 64 picture whose opacity falls off with the distance from its centre, so
 * that drawing code can tint it to any colour.
 */
#include "engine/sdl/sdl_particle_picture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

SDL_Surface* MakeParticlePicture(ParticleShape shape, uint32_t format) {
  constexpr int kSize = 64;
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, format);
  if (!surf) return nullptr;
  auto* px = static_cast<Uint32*>(surf->pixels);
  for (int j = 0; j < kSize; ++j) {
    for (int i = 0; i < kSize; ++i) {
      // Pixel centres are measured, so -1..1 is covered evenly: column 0 gives -0.984 and column
      // 63 gives 0.984.
      const double dx = (i + 0.5 - kSize / 2.0) / (kSize / 2.0);
      const double dy = (j + 0.5 - kSize / 2.0) / (kSize / 2.0);
      const double r = std::hypot(dx, dy);
      double a;
      if (shape == ParticleShape::Smoke) {
        a = std::max(0.0, 1 - r);
        a = a * a * (3 - 2 * a);  // soft puff
      } else {
        // A small four-pointed glint with a bright core.
        const double star = std::max(0.0, 1 - (std::fabs(dx) * std::fabs(dy) * 14 + r * 0.9));
        // At dx = dy = 0.25 the product term is 0.875 and star is 0; on an axis the arm reaches
        // the edge.
        a = std::min(1.0, star + std::max(0.0, 1 - r * 3));
      }
      const auto alpha = static_cast<Uint8>(std::clamp(a, 0.0, 1.0) * 255);
      px[j * (surf->pitch / 4) + i] = SDL_MapRGBA(surf->format, 255, 255, 255, alpha);
    }
  }
  return surf;
}

}  // namespace eng

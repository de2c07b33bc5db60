#include "play/powerups.h"

#include "engine/core/math.h"
#include "shell/game.h"

namespace tb {
namespace {

constexpr eng::Color kRed{255, 0, 0};

// Tints by the exact value of a timer: red at some values, white at others.
template <size_t R, size_t W>
void blink(eng::Entity& e, double t, const double (&red)[R], const double (&white)[W]) {
  for (double v : red)
    if (t == v) e.image_blend = kRed;
  for (double v : white)
    if (t == v) e.image_blend = eng::kWhite;
}

}  // namespace

void SafeBar::on_create(eng::World& w) {
  sprite = &w.sprite("spr_SafeBar");
  image_speed = 0.2;
  depth = 1;
  if (G(w).g_SFXOnOff > 0) loop = w.audio().play("snd_SafeBar", 3, true);
}

void SafeBar::on_step(eng::World& w) {
  Globals& g = G(w);
  if (!(g.g_BallSafe > 0)) return;
  static constexpr double kRedAt[] = {120, 80, 50, 30, 10, 6, 2};
  static constexpr double kWhiteAt[] = {100, 60, 40, 20, 8, 4, 1};
  blink(*this, g.g_BallSafe, kRedAt, kWhiteAt);
  if (g.g_BallSafe < 20) image_alpha -= 0.05;
  else image_alpha = 1;
  g.g_BallSafe -= 1;
  if (g.g_BallSafe <= 0) w.destroy(*this);
}

void SafeBar::on_destroy(eng::World& w) {
  if (loop != 0) w.audio().stop(loop);
  loop = 0;
}

void register_powerup_types(eng::TypeRegistry& types) { types.add<SafeBar>("SafeBar"); }

}  // namespace tb

// The bat, its cannon and the cannon's bullets.
#pragma once

#include "engine/core/world.h"

namespace tb {

class Bat : public eng::Entity {
 public:
  double move = 0;   // 1 after a step while an arrow is held
  double death = 0;  // 1 while the death animation runs
  // Facing is the picture's mirror: image_xscale, 1 as drawn, -1 mirrored.
  double facing() const { return image_xscale; }

  void on_create(eng::World& w) override;
  void on_begin_step(eng::World& w) override;
  void on_input(eng::World& w) override;
  void on_timer(eng::World& w, int i) override;
  void on_animation_end(eng::World& w) override;

  // Starts the death animation of a lost life.
  void StartDeath(eng::World& w);
  // The launch of the resting ball, by the player or by the timer.
  void Launch(eng::World& w, bool by_player);

 private:
  void Step(eng::World& w, bool right);
  void Release(eng::World& w, bool right);
  void ChooseStandingPicture(eng::World& w);
  bool last_right_ = false;  // both arrows held: the one pressed last wins
};

Bat* TheBat(eng::World& w);

// A new life's launch: the random upward direction of desktop systems, or
// towards the touch point elsewhere.
double LaunchDirection(eng::World& w, const eng::Entity& ball, bool always_random);

void register_bat_types(eng::TypeRegistry& types);

}  // namespace tb

// Bricks of nine kinds, the row warning, and the effects of breaking and
// cracking bricks.
#pragma once

#include "engine/core/world.h"

namespace tb {

class Brick : public eng::Entity {
 public:
  double what = 0;  // kind 0..8

  void on_create(eng::World& w) override;
  void on_step(eng::World& w) override;
  void on_timer(eng::World& w, int i) override;
  void on_animation_end(eng::World& w) override;

  // Gives the brick a kind and that kind's standing picture.
  void SetKind(eng::World& w, int kind);
  // A ball's hit: kinds 0..6 break, 7 and 8 crack. True if it broke.
  bool TakeBallHit(eng::World& w);
  // Breaks the brick: effect, removal, score. The caller rolls the drops.
  void Break(eng::World& w);
  void TouchLimit(eng::World& w, eng::Entity& limit);

 private:
  void ScheduleIdle(eng::World& w);
};

// The standing and idle pictures of a brick kind.
const char* BrickStandSprite(int kind);
const char* BrickMoveSprite(int kind);

void register_brick_types(eng::TypeRegistry& types);

}  // namespace tb

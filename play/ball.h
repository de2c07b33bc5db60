// The balls, the walls and the bottom zone, and what a lost ball costs.
#pragma once

#include "engine/core/world.h"

namespace tb {

// Every rule of the three ball types (`Ball`, `Ball1`, `Ball2`).
class BallParent : public eng::Entity {
 public:
  double ballSafe = 0;  // frames the safety bar (and the bat) are ignored

  void on_create(eng::World& w) override;
  void on_step(eng::World& w) override;
  void on_outside(eng::World& w) override;

  void TouchBat(eng::World& w, eng::Entity& bat);
  void TouchWall(eng::World& w, eng::Entity& wall);
  void TouchBrick(eng::World& w, eng::Entity& brick);
  void TouchEnemy(eng::World& w, eng::Entity& enemy);
  void TouchSafeBar(eng::World& w, eng::Entity& bar);
  void TouchBottom(eng::World& w, eng::Entity& bottom);

 private:
  void LoseExtraBall(eng::World& w);
};

// The power-up reset of a lost life.
void GemeLoseLife(eng::World& w);
// Clears the field of drops, shots, the shield, the cannon and the bar.
void DestroyObjects(eng::World& w);
// Puts a new `Ball` 22 pixels above the bat.
eng::Entity& CreateBallOnBat(eng::World& w);

void register_ball_types(eng::TypeRegistry& types);

}  // namespace tb

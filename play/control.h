// The match controller: the pace of a game, its pause on suspension, the
// player's request to leave and the end of the game.
#pragma once

#include "engine/core/world.h"

namespace tb {

class Control : public eng::Entity {
 public:
  double go = 0;   // 1 while the ball is in play
  double out = 0;  // 1 once the end of the game was handled

  void on_create(eng::World& w) override;
  void on_begin_step(eng::World& w) override;
  void on_step(eng::World& w) override;
  void on_timer(eng::World& w, int i) override;
  void on_draw(eng::World&, eng::Draw&) override {}

  // A new row of ten bricks enters at the top.
  void CreateRow(eng::World& w);
  // An emptied field gets its rows back at once.
  void Refill(eng::World& w);
  void EndGame(eng::World& w);
  void PauseOnSuspend(eng::World& w);
};

// The controller of the scene (null outside a game scene).
Control* TheControl(eng::World& w);

// The row timer after row L: 15 s, slowing to 10 s from L = 18.
double RowSeconds(double rows_before);
// Rows of a refill with L rows created: 10, 11 to 15 from L = 20, 16 from 25.
int RefillRows(double rows_created);
// Creates ten bricks of one kind across the grid at height y.
void CreateBrickRow(eng::World& w, int kind, double y);

}  // namespace tb

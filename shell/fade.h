// Scene changes through a fade to black, and the fade-in that opens a scene.
#pragma once

#include "engine/core/world.h"

namespace tb {

void Fade_Init(eng::World& w);

// Leaves the scene: the next fade-out leads to scene `room`.
void FadeTo(eng::World& w, int room);
// A fade-out is under way: the scene is being left, and a key that would
// open something over it (a box whose Cancel then lets the change go on)
// is ignored.
inline bool SceneLeaving(eng::World& w) { return w.exists("fadeOutBlack"); }
// Opens a scene: after the cover clears, wait `what_next` frames (-1: stay)
// and then fade to `next_room`.
void OpenScene(eng::World& w, double what_next, double next_room);
// Opens a scene that stays until something leaves it.
void OpenStaying(eng::World& w);

// The cover that opens a scene: opacity from 1 down to 0, then, if the
// scene closes by itself, timer 0 counts the wait.
class FadeInBlack : public eng::Entity {
 public:
  double alpha = 1;
  void on_create(eng::World& w) override;
  void on_step(eng::World& w) override;
  void on_timer(eng::World& w, int i) override;
  void on_draw(eng::World&, eng::Draw&) override {}
  void on_draw_overlay(eng::World& w, eng::Draw& d) override;
};

// The cover that closes a scene: opacity from 0 up to 1, then the change.
class FadeOutBlack : public eng::Entity {
 public:
  double alpha = 0;
  void on_create(eng::World& w) override;
  void on_step(eng::World& w) override;
  void on_draw(eng::World&, eng::Draw&) override {}
  void on_draw_overlay(eng::World& w, eng::Draw& d) override;
};

void register_fade_types(eng::TypeRegistry& types);

}  // namespace tb

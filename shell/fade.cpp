/*
 * Draws a black cover whose opacity changes by g_FadeSpeed every step, and asks for the next scene
 * once a closing cover is opaque. The covers and the functions that start them share the g_Fade
 * globals. A fade-in with a wait hands over to a fade-out through timer 0, and the fade-out reads
 * its target only when it finishes. Fade_Init has to come first, because the cover's size starts
 * at 0.
 */
#include "shell/fade.h"

#include <algorithm>
#include <sstream>

#include "engine/base/math.h"
#include "shell/game.h"

namespace tb {
void FadeInBlack::on_create(eng::World&) {
  alpha = 1;
  depth = -100000;
}

void FadeInBlack::on_step(eng::World& w) {
  const Globals& g = G(w);
  // At a speed of 0.02 the cover clears in about 50 steps. Repeated subtraction may leave a tiny
  // remainder instead of 0, hence the comparisons with a tolerance.
  if (alpha > eng::kStepTolerance) {
    alpha -= g.g_FadeSpeed;
    if (eng::at_most(alpha, 0) && g.g_FadeWhatNext != -1)
      timer[0] = static_cast<int>(g.g_FadeWhatNext);
  } else {
    alpha = 0;
  }
}

void FadeInBlack::on_timer(eng::World& w, int i) {
  if (i != 0) return;
  w.create("fadeOutBlack", 0, 0);
  w.destroy(*this);
}

void FadeInBlack::on_draw_overlay(eng::World& w, eng::Draw& d) {
  const Globals& g = G(w);
  if (alpha > 0) d.rect(0, 0, g.g_FadeWidth, g.g_FadeHeight, eng::kBlack, alpha);
}

void FadeOutBlack::on_create(eng::World&) {
  alpha = 0;
  depth = -100000;
}

void FadeOutBlack::on_step(eng::World& w) {
  const Globals& g = G(w);
  if (alpha < 1 - eng::kStepTolerance) {
    alpha += g.g_FadeSpeed;
    if (eng::at_least(alpha, 1)) {
      // The pictures go at the change itself: this frame, drawn black,
      // still draws the old scene, and should not load them again.
      w.goto_scene(static_cast<int>(g.g_FadeNextRoom), true);
    }
  } else {
    alpha = 1;
  }
}

void FadeOutBlack::on_draw_overlay(eng::World& w, eng::Draw& d) {
  const Globals& g = G(w);
  // The last step can overshoot: at a speed of 0.03 the 34th step gives 1.02, so the opacity is
  // capped.
  d.rect(0, 0, g.g_FadeWidth, g.g_FadeHeight, eng::kBlack, std::min(alpha, 1.0));
}

void Fade_Init(eng::World& w) {
  Globals& g = G(w);
  g.g_FadeSpeed = 0.02;
  g.g_FadeWhatNext = -1;
  g.g_FadeWidth = w.overlay_width();
  g.g_FadeHeight = w.overlay_height();
  std::ostringstream line;
  line << "w = " << g.g_FadeWidth << " h = " << g.g_FadeHeight;
  w.log().line(line.str());
}

void FadeTo(eng::World& w, int room) {
  // A fade-in still clearing then finds -1 when it reaches 0, and does not arm its timer for a
  // second fade-out.
  G(w).g_FadeWhatNext = -1;
  G(w).g_FadeNextRoom = room;
  w.create("fadeOutBlack", 0, 0);
}

void OpenScene(eng::World& w, double what_next, double next_room) {
  G(w).g_FadeWhatNext = what_next;
  G(w).g_FadeNextRoom = next_room;
  w.create("fadeInBlack", 0, 0);
}

void OpenStaying(eng::World& w) { OpenScene(w, -1, w.scene()); }

void register_fade_types(eng::TypeRegistry& types) {
  types.add<FadeInBlack>("fadeInBlack");
  types.add<FadeOutBlack>("fadeOutBlack");
}

}  // namespace tb

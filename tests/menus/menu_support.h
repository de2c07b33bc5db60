// A game booted headless straight into one scene, drawing through a
// renderer that keeps what each frame drew, with helpers to press entities
// and to listen to what sounds.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "shell/scenes.h"
#include "tests/menus/drawn.h"
#include "tests/support/harness.h"

namespace menutest {

struct Menu {
  DrawnRenderer drawn;
  test::Harness h;

  explicit Menu(int scene, test::Harness::Config c = {}) : h(with(scene, c, drawn)) { h.step(); }

  static test::Harness::Config with(int scene, test::Harness::Config c, DrawnRenderer& r) {
    c.first_scene = scene;
    c.renderer = &r;
    return c;
  }

  eng::World& w() { return h.w(); }
  tb::Globals& g() { return h.g(); }
  eng::Entity& get(std::string_view type, int index = 0) {
    int seen = 0;
    for (const auto& p : w().entities())
      if (p->alive() && p->type_name() == type && seen++ == index) return *p;
    ADD_FAILURE() << "no " << type << " " << index;
    return *w().entities().front();
  }
  // A press and, on the next frame, its release on the entity's position.
  void press(std::string_view type, int index = 0) {
    eng::Entity& e = get(type, index);
    h.press(e.x - w().view_x, e.y - w().view_y);
  }
  void key(eng::Key k) {
    h.key_down(k);
    h.key_up(k);
  }
  // Voices of the sound sounding now.
  int sounding(std::string_view name) {
    int n = 0;
    for (const auto& v : h.audio().voices()) n += v.name == name;
    return n;
  }
  // Frames after which the scene's delayed entries are shown and opaque.
  void wait_shown() { h.steps(90); }
};

}  // namespace menutest

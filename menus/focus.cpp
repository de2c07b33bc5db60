#include "menus/focus.h"

#include <algorithm>
#include <cmath>

#include "shell/fade.h"
#include "shell/game.h"

namespace tb {

void MenuFocusable::draw_ring(eng::Draw& d) const {
  if (!lit) return;
  double l, t, r, b;
  bounds(l, t, r, b);
  DrawLitRing(d, l, t, r, b);
}

std::vector<MenuFocusable*> FocusablesInView(eng::World& w) {
  std::vector<MenuFocusable*> out;
  const double left = w.view_x, right = w.view_x + w.overlay_width();
  w.each("MenuFocusable", [&](eng::Entity& e) {
    auto& b = static_cast<MenuFocusable&>(e);
    if (b.focusable() && b.x >= left && b.x < right) out.push_back(&b);
  });
  // Rows first; the arrows of the tutorial bob, so a few pixels of height
  // do not make a new row.
  std::stable_sort(out.begin(), out.end(), [](const MenuFocusable* a, const MenuFocusable* b) {
    const double ra = std::round(a->y / 16), rb = std::round(b->y / 16);
    return ra != rb ? ra < rb : a->x < b->x;
  });
  return out;
}

bool KeysInUse(eng::World& w) { return game(w).keys_in_use; }

void NoteKeysInUse(eng::World& w) {
  const eng::Input& in = w.input();
  if (in.pointer_pressed()) {
    game(w).keys_in_use = false;
    return;
  }
  for (int k = 0; k < static_cast<int>(eng::Key::Count); ++k)
    if (in.pressed(static_cast<eng::Key>(k))) game(w).keys_in_use = true;
}

void LightFirst(eng::World& w, const std::vector<MenuFocusable*>& buttons) {
  if (buttons.empty()) return;
  w.each("MenuFocusable", [](eng::Entity& e) { static_cast<MenuFocusable&>(e).lit = false; });
  buttons.front()->lit = true;
}

void StepKeyboardFocus(eng::World& w, const std::vector<MenuFocusable*>& buttons) {
  const eng::Input& in = w.input();
  const bool next = in.pressed(eng::Key::Right) || in.pressed(eng::Key::Down);
  const bool prev = in.pressed(eng::Key::Left) || in.pressed(eng::Key::Up);
  const bool push = in.pressed(eng::Key::Space) || in.pressed(eng::Key::Enter);
  if (buttons.empty() || !(next || prev || push)) return;
  const int n = static_cast<int>(buttons.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (buttons[static_cast<size_t>(i)]->lit) at = i;
  if (next != prev) {
    if (at < 0) at = next ? 0 : n - 1;
    else at = (at + (next ? 1 : n - 1)) % n;
    // Anything lit elsewhere (a page out of view, a button now hidden) goes out.
    w.each("MenuFocusable", [](eng::Entity& e) { static_cast<MenuFocusable&>(e).lit = false; });
    buttons[static_cast<size_t>(at)]->lit = true;
  }
  if (push && at >= 0) buttons[static_cast<size_t>(at)]->press(w);
}

void MenuKeys::on_create(eng::World& w) {
  visible = false;
  light_first_ = KeysInUse(w);
}

void MenuKeys::on_input(eng::World& w) {
  NoteKeysInUse(w);
  if (SceneLeaving(w)) return;
  const std::vector<MenuFocusable*> buttons = FocusablesInView(w);
  if (light_first_ && !buttons.empty()) {
    light_first_ = false;
    if (std::none_of(buttons.begin(), buttons.end(), [](const MenuFocusable* b) { return b->lit; }))
      LightFirst(w, buttons);
  }
  StepKeyboardFocus(w, buttons);
  if (w.input().pressed(eng::Key::Back)) {
    for (MenuFocusable* b : buttons) {
      if (b->is(w.types().get("MenuBack"))) {
        b->press(w);
        break;
      }
    }
  }
}

void register_focus_types(eng::TypeRegistry& types) {
  types.add_base("MenuFocusable");
  types.add<MenuKeys>("MenuKeys");
}

}  // namespace tb

/*
 * Moves one light over the controls on the screen and turns keys and clicks into presses. Each
 * frame MenuKeys notes which device was used, collects the controls in view in reading order, then
 * moves the light or presses the lit control. The light is just a flag on each control, so code
 * that lights one has to put out the others. A press may act at once or wait for the feedback
 * timer.
 */
#include "menus/focus.h"

#include <algorithm>
#include <cmath>

#include "shell/fade.h"
#include "shell/game.h"

namespace tb {

void MenuFocusable::on_timer(eng::World& w, int i) {
  if (i != kFeedbackTimer) return;
  image_xscale = image_yscale = image_alpha = 1;
  if (act_pending_) {
    // Cleared before act runs, so that an act which starts a new delayed press is not undone here.
    act_pending_ = false;
    act(w);
  }
}

void MenuFocusable::show_feedback(PressedLook look) {
  image_xscale = image_yscale = look.scale;
  image_alpha = look.alpha;
  timer[kFeedbackTimer] = kFeedbackFrames;
}

void MenuFocusable::act_after_feedback(PressedLook look) {
  show_feedback(look);
  act_pending_ = true;
}

void MenuFocusable::disarm_on_new_press(eng::World& w) {
  if (w.input().pointer_pressed()) armed_ = false;
}

// Disarms whatever the answer, so one press gives one click at most.
bool MenuFocusable::take_click() {
  const bool was = armed_;
  armed_ = false;
  return was;
}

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
    // A control's x decides, not its edges, and the right end is left out: with view_x 0 and a
    // width of 640, x = 639 is in and x = 640 is not.
    if (b.focusable() && b.x >= left && b.x < right) out.push_back(&b);
  });
  // Rows first; the arrows of the tutorial bob, so a few pixels of height
  // do not make a new row.
  std::stable_sort(out.begin(), out.end(), [](const MenuFocusable* a, const MenuFocusable* b) {
    // Heights 270 and 275 both round to row 17, while 380 gives row 24. Comparing rounded rows,
    // not differences, keeps the order consistent, as the sort requires.
    const double ra = std::round(a->y / 16), rb = std::round(b->y / 16);
    return ra != rb ? ra < rb : a->x < b->x;
  });
  return out;
}

bool KeysInUse(eng::World& w) { return game(w).keys_in_use; }

void NoteKeysInUse(eng::World& w) {
  const eng::Input& in = w.input();
  // A click in the same frame as a key wins. A frame with neither keeps the earlier answer.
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

MenuFocusable* LitOf(const std::vector<MenuFocusable*>& controls) {
  MenuFocusable* lit = nullptr;
  for (MenuFocusable* c : controls)
    if (c->lit) lit = c;
  return lit;
}

MenuFocusable* MoveLight(const std::vector<MenuFocusable*>& controls, int step) {
  if (controls.empty()) return nullptr;
  const int n = static_cast<int>(controls.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (controls[static_cast<size_t>(i)]->lit) at = i;
  if (step == 0) return at < 0 ? nullptr : controls[static_cast<size_t>(at)];
  // Adding n keeps the result from going negative: with 5 controls, a step of -1 from 0 gives (0 -
  // 1 + 5) % 5 = 4.
  at = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step % n + n) % n;
  for (MenuFocusable* c : controls) c->lit = false;
  controls[static_cast<size_t>(at)]->lit = true;
  return controls[static_cast<size_t>(at)];
}

int LightStep(const eng::Input& in, bool across, bool down) {
  const bool next = (across && in.pressed(eng::Key::Right)) || (down && in.pressed(eng::Key::Down));
  const bool prev = (across && in.pressed(eng::Key::Left)) || (down && in.pressed(eng::Key::Up));
  // Opposite keys in the same frame cancel out to 0.
  return (next ? 1 : 0) - (prev ? 1 : 0);
}

bool PressKey(const eng::Input& in) {
  return in.pressed(eng::Key::Space) || in.pressed(eng::Key::Enter);
}

void StepKeyboardFocus(eng::World& w, const std::vector<MenuFocusable*>& buttons) {
  const eng::Input& in = w.input();
  const int step = LightStep(in, true, true);
  const bool push = PressKey(in);
  if (buttons.empty() || !(step != 0 || push)) return;
  MenuFocusable* lit = LitOf(buttons);
  // The light moves before the press, so an arrow and Enter in one frame press the newly lit
  // control.
  if (step != 0) {
    lit = MoveLight(buttons, step);
    // Anything lit elsewhere (a page out of view, a button now hidden) goes out.
    w.each("MenuFocusable", [lit](eng::Entity& e) {
      if (&e != lit) static_cast<MenuFocusable&>(e).lit = false;
    });
  }
  if (push && lit) lit->press(w);
}

void MenuKeys::on_create(eng::World& w) {
  visible = false;
  light_first_ = KeysInUse(w);
}

void MenuKeys::on_input(eng::World& w) {
  NoteKeysInUse(w);
  // The device is noted even during a fade, for the next page to read, but no control is lit or
  // pressed then.
  if (SceneLeaving(w)) return;
  const std::vector<MenuFocusable*> buttons = FocusablesInView(w);
  // Delayed buttons are hidden at first, so the wish to light one is kept until the list has
  // something in it.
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

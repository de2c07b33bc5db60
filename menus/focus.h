// The keyboard in the menus (a desktop comfort): the arrow keys move a
// visible highlight between the buttons in view, in reading order, and
// space or Enter presses the lit one as a click would. The back key takes
// the scene's back arrow. Every lit control of the game, the shop's
// included, wears the same ring (DrawLitRing).
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "shell/page.h"

namespace tb {


// A button that the highlight can reach.
class MenuFocusable : public eng::Entity {
 public:
  bool lit = false;
  // What a click on it does.
  virtual void press(eng::World& w) = 0;
  // Whether the highlight may rest on it now (a hidden button may not).
  virtual bool focusable() const { return visible; }
  void on_pressed(eng::World& w) override { press(w); }
  // The ring around its shape while it is lit; buttons call it after
  // drawing themselves.
  void draw_ring(eng::Draw& d) const;
};

// The focusable buttons of the scene that lie in view, in reading order
// (top to bottom, then left to right).
std::vector<MenuFocusable*> FocusablesInView(eng::World& w);
// One frame of the keys over these buttons: arrows move the highlight
// (wrapping), space or Enter presses the lit one.
void StepKeyboardFocus(eng::World& w, const std::vector<MenuFocusable*>& buttons);
// Lights the first of these buttons, unlighting every other.
void LightFirst(eng::World& w, const std::vector<MenuFocusable*>& buttons);
// Whether the player's last press was a key (or a pad button) rather than a
// click or a touch: a page that opens then lights its first button.
bool KeysInUse(eng::World& w);
// Notes this frame's presses for KeysInUse.
void NoteKeysInUse(eng::World& w);

// One per menu scene: the keys over the scene's buttons, and the back key
// on the scene's back arrow (MenuBack) when there is one in view. After
// the keyboard was used, the first button is lit as soon as one is shown.
class MenuKeys : public eng::Entity {
 public:
  void on_create(eng::World& w) override;
  void on_input(eng::World& w) override;
  void on_draw(eng::World&, eng::Draw&) override {}

 private:
  bool light_first_ = false;  // the page opened after a key
};

void register_focus_types(eng::TypeRegistry& types);

}  // namespace tb

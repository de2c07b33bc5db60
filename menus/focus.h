// The keyboard in the menus (a desktop comfort): the arrow keys move a
// visible highlight between the buttons in view, in reading order, and
// space or Enter presses the lit one as a click would. The back key takes
// the scene's back arrow.
#pragma once

#include <vector>

#include "engine/core/world.h"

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
};

// The focusable buttons of the scene that lie in view, in reading order
// (top to bottom, then left to right).
std::vector<MenuFocusable*> FocusablesInView(eng::World& w);
// One frame of the keys over these buttons: arrows move the highlight
// (wrapping), space or Enter presses the lit one.
void StepKeyboardFocus(eng::World& w, const std::vector<MenuFocusable*>& buttons);

// One per menu scene: the keys over the scene's buttons, and the back key
// on the scene's back arrow (MenuBack) when there is one in view.
class MenuKeys : public eng::Entity {
 public:
  void on_create(eng::World& w) override;
  void on_input(eng::World& w) override;
  void on_draw(eng::World&, eng::Draw&) override {}
};

void register_focus_types(eng::TypeRegistry& types);

}  // namespace tb

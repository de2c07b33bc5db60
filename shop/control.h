// What the shop's controls share: they are controls of the one layer
// (menus/focus.h) that act on release (a drag of the strip that ends over
// a slot empties nothing); they stay live under a message box (their types
// derive from MenuShopParent in the type table) and take no presses while
// it is open; and the pressed look returns to normal by itself.
#pragma once

#include "engine/core/world.h"
#include "menus/focus.h"
#include "menus/message_box.h"

namespace tb {

class ShopControl : public MenuFocusable {
 public:
  void on_input(eng::World& w) override;
  void on_pressed(eng::World& w) override;
  void on_released(eng::World& w) override;
  void on_timer(eng::World& w, int i) override;
  // The keys on the lit control: a press and its release on it.
  void press(eng::World& w) override;

  // A press that lands on the control.
  virtual void Pressed(eng::World&) {}
  // A release on the control of a press that landed on it.
  virtual void Clicked(eng::World&) {}

  // Takes the pressed look for `frames` frames.
  void PressLook(int frames);
  bool InPressedLook() const { return timer[kLookTimer] > 0; }

 protected:
  // Frame 1 of the picture; Back and Next shrink and fade instead.
  virtual void ShowPressedLook(bool pressed) { image_index = pressed ? 1 : 0; }

 private:
  static constexpr int kLookTimer = 2;
};

}  // namespace tb

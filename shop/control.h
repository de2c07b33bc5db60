// What the shop's controls share: they stay live under a message box and
// take no presses while it is open (MenuShopParent); a click is a release
// on the control of a press made on it (a drag of the strip that ends over
// a slot empties nothing); and the pressed look returns to normal by itself.
#pragma once

#include "engine/core/world.h"
#include "menus/message_box.h"

namespace tb {

class ShopControl : public MenuShopParent {
 public:
  void on_input(eng::World& w) override;
  void on_shop_pressed(eng::World& w) override;
  void on_shop_released(eng::World& w) override;
  void on_timer(eng::World& w, int i) override;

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
  bool armed_ = false;
};

}  // namespace tb

#include "shop/control.h"

namespace tb {

void ShopControl::on_input(eng::World& w) {
  // Runs before the world hands the press out: a new press disarms, and
  // arms again only if it lands here.
  if (w.input().pointer_pressed()) armed_ = false;
}

void ShopControl::on_shop_pressed(eng::World& w) {
  armed_ = true;
  Pressed(w);
}

void ShopControl::on_shop_released(eng::World& w) {
  if (!armed_) return;
  armed_ = false;
  Clicked(w);
}

void ShopControl::on_timer(eng::World&, int i) {
  if (i == kLookTimer) ShowPressedLook(false);
}

void ShopControl::PressLook(int frames) {
  timer[kLookTimer] = frames;
  ShowPressedLook(true);
}

}  // namespace tb

#include "shop/control.h"

#include "menus/message_box.h"

namespace tb {

void ShopControl::on_input(eng::World& w) { disarm_on_new_press(w); }

void ShopControl::on_pressed(eng::World& w) {
  if (MessageBoxOpen(w)) return;
  arm();
  Pressed(w);
}

void ShopControl::on_released(eng::World& w) {
  if (!MessageBoxOpen(w) && take_click()) Clicked(w);
}

void ShopControl::press(eng::World& w) {
  Pressed(w);
  if (alive()) Clicked(w);
}

// Its own timers only: the shop's controls have no shared pressed look.
void ShopControl::on_timer(eng::World&, int i) {
  if (i == kLookTimer) ShowPressedLook(false);
}

void ShopControl::PressLook(int frames) {
  timer[kLookTimer] = frames;
  ShowPressedLook(true);
}

}  // namespace tb

// The shop scene booted headless, with helpers to press its controls and
// answer its message box.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell/scenes.h"
#include "shop/offer.h"
#include "shop/strip.h"
#include "tests/support/harness.h"

namespace test {

inline Harness::Config shop_config() {
  Harness::Config c;
  c.first_scene = tb::room_Shop;
  return c;
}

class Shop : public Harness {
 public:
  explicit Shop(Config c = shop_config()) : Harness(std::move(c)) {}

  // Enters the shop again, so that its entities start from the globals as
  // the test set them.
  void reopen() { w().start(tb::room_Shop); }

  tb::ItemListMenu& strip() { return *w().first_as<tb::ItemListMenu>("itemListMenu"); }
  double entry_x(int i) { return strip().EntryLeft(i) + tb::ItemListMenu::kEntryWidth / 2; }
  double entry_y() { return strip().y + tb::ItemListMenu::kHeight / 2; }

  // A press on the entity's point this frame and its release the next.
  void tap(const char* type) {
    eng::Entity* e = w().first(type);
    ASSERT_NE(e, nullptr) << type;
    press(e->x, e->y);
  }
  // A tap on entry i, the strip first scrolled to show it at its left edge.
  void tap_entry(int i) {
    strip().offset = std::max(tb::ItemListMenu::kRightEnd, -i * tb::ItemListMenu::kPitch);
    press(entry_x(i), entry_y());
  }
  // The buy or upgrade button, then OK in the message box.
  void confirm(const char* button) {
    tap(button);
    tap("MessageBoxOk");
  }

  bool shown(const char* type) { return tb::TypeShown(w(), type); }
  int sounds(const std::string& name) {
    int n = 0;
    for (const auto& v : audio().voices()) n += v.name == name;
    return n;
  }
  // The pointer's events as a finger makes them.
  void down(double x, double y) { step({{eng::RawEvent::Kind::PointerDown, eng::Key::Left, 0, x, y}}); }
  void move(double x, double y) { step({{eng::RawEvent::Kind::PointerMove, eng::Key::Left, 0, x, y}}); }
  void up(double x, double y) { step({{eng::RawEvent::Kind::PointerUp, eng::Key::Left, 0, x, y}}); }
};

}  // namespace test

// The shop's buttons: buy and upgrade (each confirmed in a message box),
// the two bat upgrades, help, the ways out, and Tibbo the shopkeeper.
#pragma once

#include "engine/core/world.h"
#include "shop/control.h"

namespace tb {

// Buy and Tools: a click asks the question, the answer buys.
class OfferButton : public ShopControl {
 public:
  void on_create(eng::World& w) override;
  void Clicked(eng::World& w) override;
  void on_step(eng::World& w) override;
  // The message-box content that asks for this purchase: 2 buy, 3 upgrade.
  int question() const;
};

// AddLives and AddSpeed: a press selects the upgrade.
class BatUpgradeButton : public ShopControl {
 public:
  void on_create(eng::World& w) override;
  void Pressed(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
  int kind() const;
};

// ShopTuto: the shop's help pages in the message box.
class ShopTuto : public ShopControl {
 public:
  void on_create(eng::World& w) override;
  void Clicked(eng::World& w) override;
};

// Back (to the main menu) and Next (into a game); both sway sideways. On a
// keyboard the back key takes Back, and space or Enter takes Next.
class LeaveButton : public ShopControl {
 public:
  double sway = -1;  // px per move; leftwards at first
  void on_create(eng::World& w) override;
  void on_input(eng::World& w) override;
  void on_timer(eng::World& w, int i) override;
  void Pressed(eng::World& w) override;
  bool next() const { return type_name() == "Next"; }
  // One move of the sway, every 2 frames.
  void Sway();

 protected:
  void ShowPressedLook(bool pressed) override;
};

// Tibbo behind the counter: every 3 seconds one of three idle animations.
class TibboShop : public MenuShopParent {
 public:
  bool idle = false;
  void on_create(eng::World& w) override;
  void on_timer(eng::World& w, int i) override;
  void on_animation_end(eng::World& w) override;
};

void register_shop_button_types(eng::TypeRegistry& types, const char* parent);

}  // namespace tb

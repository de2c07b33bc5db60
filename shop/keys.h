// The shop on a keyboard or a pad (a desktop comfort): Left and Right move
// through the strip; Up and Down move the one light (menus/focus.h) over the
// shop's controls in reading order, and space or Enter acts on the lit one
// as a click would. With nothing lit, space or Enter take Next, as before.
#pragma once

#include "engine/core/world.h"

namespace tb {

class ShopControl;

class ShopKeys : public eng::Entity {
 public:
  void on_create(eng::World& w) override;
  void on_input(eng::World& w) override;
  void on_step(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;

 private:
  bool box_at_input_ = false;
};

// The control the light rests on, if any.
ShopControl* LitShopControl(eng::World& w);
// Puts the light out: Space and Enter go back to Next.
void PutOutShopLight(eng::World& w);

void register_shop_key_types(eng::TypeRegistry& types);

}  // namespace tb

// The shop's three item slots, their padlocks and their put-into-slot
// buttons: one behaviour each, the slot index taken from the type's name.
#pragma once

#include "engine/core/world.h"
#include "shop/control.h"

namespace tb {

// Slot0 to Slot2: shows the power-up it holds; a press on a locked slot
// selects its unlock, on any other empties it.
class ShopSlot : public ShopControl {
 public:
  int slot = 0;
  void on_create(eng::World& w) override;
  void Clicked(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
};

// The padlock over a slot that is not unlocked yet; it opens and fades once
// the slot is bought.
class Locked : public ShopControl {
 public:
  int slot = 0;
  bool opening = false;
  bool fading = false;
  void on_create(eng::World& w) override;
  void on_step(eng::World& w) override;
  void on_animation_end(eng::World& w) override;
};

// UseSlot0 to UseSlot2: puts the selected power-up into the slot.
class UseSlot : public ShopControl {
 public:
  int slot = 0;
  void on_create(eng::World& w) override;
  void Clicked(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
};

// Puts a padlock over the slot at (x, y), for the slot with this index.
Locked& AddPadlock(eng::World& w, int slot, double x, double y, double scale = 1);
// The padlock of a slot just bought starts opening.
void OpenPadlock(eng::World& w, int slot);

void register_shop_slot_types(eng::TypeRegistry& types, const char* parent);

}  // namespace tb

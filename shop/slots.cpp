/*
 * Runs the shop's slots, the padlocks over them and the buttons that fill them. Slots and buttons
 * find their index from their type name, while a padlock gets its index from AddPadlock. What a
 * slot holds lives in g_BoughtSlot, read afresh at each press and draw. OpenPadlock starts a
 * padlock's animation, whose end starts a fade, after which the padlock destroys itself.
 */
#include "shop/slots.h"

#include <string>

#include "engine/base/math.h"
#include "shell/game.h"
#include "shop/items.h"
#include "shop/offer.h"

namespace tb {
namespace {

// The slot index of a type of a table: its place in the table.
int index_in(const std::array<const char*, 3>& types, const std::string& name) {
  for (size_t i = 0; i < types.size(); ++i)
    if (name == types[i]) return static_cast<int>(i);
  return 0;
}

constexpr std::array<const char*, 3> kSlotNumbers{"1", "2", "3"};

}  // namespace

void ShopSlot::on_create(eng::World& w) {
  slot = index_in(kShopSlotTypes, type_name());
  sprite = &w.sprite("spr_Slot");
  image_speed = 0;
  depth = -10;
  if (G(w).g_BoughtSlot[static_cast<size_t>(slot)] == kSlotLocked) AddPadlock(w, slot, x, y);
}

void ShopSlot::Clicked(eng::World& w) {
  // Shop entities stay live under a message box, so the press has to be refused here.
  if (MessageBoxOpen(w)) return;
  if (G(w).g_BoughtSlot[static_cast<size_t>(slot)] == kSlotLocked) SelectLockedSlot(w, slot);
  else EmptySlot(w, slot);
}

void ShopSlot::on_draw(eng::World& w, eng::Draw& d) {
  draw_self(d);
  const int kind = item_kind(G(w).g_BoughtSlot[static_cast<size_t>(slot)]);
  // Keeps a kind that is no power-up from indexing kItems; the slot then shows just its own
  // sprite.
  if (is_power_up(kind))
    d.sprite(w.sprite(kItems[static_cast<size_t>(kind)].slot_sprite), 0, x, y);
}

void Locked::on_create(eng::World& w) {
  sprite = &w.sprite("spr_Locked");
  image_index = 0;
  image_speed = 0;
  depth = -11;
}

void Locked::on_step(eng::World& w) {
  if (!fading) return;
  // Starting from 1, the padlock is gone after about twenty steps.
  image_alpha -= 0.05;
  if (eng::at_most(image_alpha, 0)) w.destroy(*this);
}

void Locked::on_animation_end(eng::World&) {
  if (!opening) return;
  // Holds the last frame, so the padlock stays open while it fades.
  image_index = image_number() - 1;
  image_speed = 0;
  image_alpha = 1;
  fading = true;
}

Locked& AddPadlock(eng::World& w, int slot, double x, double y, double scale) {
  auto& lock = w.create_as<Locked>("Locked", x, y);
  lock.slot = slot;
  lock.image_xscale = lock.image_yscale = scale;
  return lock;
}

void OpenPadlock(eng::World& w, int slot) {
  w.each("Locked", [slot](eng::Entity& e) {
    auto& lock = static_cast<Locked&>(e);
    // Without the opening check, a second call would set the animation running again on a padlock
    // held at its last frame.
    if (lock.slot != slot || lock.opening) return;
    lock.opening = true;
    lock.image_speed = 0.2;
  });
}

void UseSlot::on_create(eng::World& w) {
  slot = index_in(kUseSlotTypes, type_name());
  sprite = &w.sprite("spr_ButtonUseSlot");
  image_speed = 0;
  visible = false;
  depth = -10;
}

void UseSlot::Clicked(eng::World& w) {
  if (!visible || MessageBoxOpen(w)) return;
  PressLook(8);
  PutIntoSlot(w, slot);
}

void UseSlot::on_draw(eng::World&, eng::Draw& d) {
  draw_self(d);
  d.set_font(2);
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Middle);
  d.set_colour(eng::kWhite);
  d.text(x, y, kSlotNumbers[static_cast<size_t>(slot)]);
  // The alignment outlasts this call, so it goes back to left and top for whatever draws next.
  d.set_halign(eng::HAlign::Left);
  d.set_valign(eng::VAlign::Top);
}

void register_shop_slot_types(eng::TypeRegistry& types, const char* parent) {
  for (const char* t : kShopSlotTypes) types.add<ShopSlot>(t, parent);
  for (const char* t : kUseSlotTypes) types.add<UseSlot>(t, parent);
  types.add<Locked>("Locked", parent);
}

}  // namespace tb

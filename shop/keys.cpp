#include "shop/keys.h"

#include <algorithm>
#include <vector>

#include "menus/focus.h"
#include "menus/message_box.h"
#include "shop/control.h"

namespace tb {
namespace {

// Every control of the shop, shown or not.
std::vector<ShopControl*> controls(eng::World& w) {
  std::vector<ShopControl*> out;
  w.each("MenuShopParent", [&](eng::Entity& e) {
    if (auto* c = dynamic_cast<ShopControl*>(&e)) out.push_back(c);
  });
  return out;
}

// What the light may rest on: the shown controls, padlocks aside (the slot
// under one takes the key), in reading order.
std::vector<MenuFocusable*> reachable(eng::World& w) {
  std::vector<MenuFocusable*> out;
  for (ShopControl* c : controls(w))
    if (c->visible && c->type_name() != "Locked") out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const MenuFocusable* a, const MenuFocusable* b) {
    return a->y != b->y ? a->y < b->y : a->x < b->x;
  });
  return out;
}

}  // namespace

ShopControl* LitShopControl(eng::World& w) {
  return static_cast<ShopControl*>(LitOf(reachable(w)));
}

void PutOutShopLight(eng::World& w) {
  for (ShopControl* c : controls(w)) c->lit = false;
}

void ShopKeys::on_create(eng::World&) {
  depth = -1000;  // over the controls it rings
}

void ShopKeys::on_input(eng::World& w) {
  NoteKeysInUse(w);
  box_at_input_ = MessageBoxOpen(w);
  if (box_at_input_) return;
  const int step = LightStep(w.input(), false, true);
  if (step == 0) return;
  const auto list = reachable(w);
  if (list.empty()) return;
  MenuFocusable* was = LitOf(list);
  // A hidden control keeps no light to show again later.
  PutOutShopLight(w);
  if (was) was->lit = true;
  MoveLight(list, step);
}

// After the input phase: a box this opens takes its keys from the next
// frame on, so the same Enter does not also answer it.
void ShopKeys::on_step(eng::World& w) {
  // A key that answered a box this frame is spent.
  if (box_at_input_ || MessageBoxOpen(w)) return;
  if (!PressKey(w.input())) return;
  if (ShopControl* c = LitShopControl(w)) c->press(w);
}

void ShopKeys::on_draw(eng::World& w, eng::Draw& d) {
  // Drawn here, over every control, rather than by the control itself.
  if (ShopControl* c = LitShopControl(w); c && !MessageBoxOpen(w)) c->draw_ring(d);
}

void register_shop_key_types(eng::TypeRegistry& types) { types.add<ShopKeys>("ShopKeys"); }

}  // namespace tb

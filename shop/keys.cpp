#include "shop/keys.h"

#include <algorithm>
#include <vector>

#include "menus/focus.h"
#include "menus/message_box.h"
#include "shop/control.h"

namespace tb {
namespace {

// What the highlight may rest on: the shown controls, padlocks aside (the
// slot under one takes the key).
std::vector<ShopControl*> reachable(eng::World& w) {
  std::vector<ShopControl*> out;
  w.each("MenuShopParent", [&](eng::Entity& e) {
    auto* c = dynamic_cast<ShopControl*>(&e);
    if (c && c->visible && c->type_name() != "Locked") out.push_back(c);
  });
  std::stable_sort(out.begin(), out.end(), [](const ShopControl* a, const ShopControl* b) {
    return a->y != b->y ? a->y < b->y : a->x < b->x;
  });
  return out;
}

}  // namespace

ShopControl* LitShopControl(eng::World& w) {
  const auto* keys = w.first_as<ShopKeys>("ShopKeys");
  if (!keys || keys->lit == 0) return nullptr;
  for (ShopControl* c : reachable(w))
    if (c->serial() == keys->lit) return c;
  return nullptr;
}

void ShopKeys::on_create(eng::World&) {
  depth = -1000;  // over the controls it rings
}

void ShopKeys::on_input(eng::World& w) {
  NoteKeysInUse(w);
  box_at_input_ = MessageBoxOpen(w);
  if (box_at_input_) return;
  const eng::Input& in = w.input();
  const int step = (in.pressed(eng::Key::Down) ? 1 : 0) - (in.pressed(eng::Key::Up) ? 1 : 0);
  if (step != 0) {
    const auto list = reachable(w);
    if (list.empty()) return;
    const int n = static_cast<int>(list.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
      if (list[static_cast<size_t>(i)]->serial() == lit) at = i;
    at = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
    lit = list[static_cast<size_t>(at)]->serial();
  }
}

// After the input phase: a box this opens takes its keys from the next
// frame on, so the same Enter does not also answer it.
void ShopKeys::on_step(eng::World& w) {
  const eng::Input& in = w.input();
  // A key that answered a box this frame is spent.
  if (box_at_input_ || MessageBoxOpen(w)) return;
  if (!(in.pressed(eng::Key::Space) || in.pressed(eng::Key::Enter))) return;
  if (ShopControl* c = LitShopControl(w)) {
    c->Pressed(w);
    if (c->alive()) c->Clicked(w);
  }
}

void ShopKeys::on_draw(eng::World& w, eng::Draw& d) {
  const ShopControl* c = LitShopControl(w);
  if (!c || MessageBoxOpen(w)) return;
  double l, t, r, b;
  c->bounds(l, t, r, b);
  DrawLitRing(d, l, t, r, b);
}

void register_shop_key_types(eng::TypeRegistry& types) { types.add<ShopKeys>("ShopKeys"); }

}  // namespace tb

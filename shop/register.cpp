#include "shop/register.h"

#include "shell/fade.h"
#include "shop/items.h"
#include "shop/shop.h"

namespace tb {

void RegisterShop(GameSetup& setup) {
  setup.on_startup([](eng::World& x) { FillPriceList(G(x)); });
  // Every shop entity stays live under a message box through its base type.
  register_shop_types(setup.types, "MenuShopParent");
  setup.on_setup(room_Shop, [](eng::World& x) {
    SetupShopScene(x);
    OpenStaying(x);
  });
}

}  // namespace tb

#include "shop/register.h"

#include "shell/fade.h"
#include "shell/placeholder.h"
#include "shop/items.h"

namespace tb {
namespace {

using eng::World;

void setup_shop(World& w) {
  AddPlaceholder(w, "Shop");
  AddPlaceholderButton(w, "Start game", [](World& x) {
    G(x).g_ExitGame = 0;
    FadeTo(x, ChooseGameRoom(x.random().irandom(100)));
  });
  AddPlaceholderBackButton(w);
}

}  // namespace

void RegisterShop(GameSetup& setup) {
  setup.on_startup([](World& x) { FillPriceList(G(x)); });

  setup.on_setup(room_Shop, [](World& x) {
    setup_shop(x);
    OpenStaying(x);
  });
}

}  // namespace tb

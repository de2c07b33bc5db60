#include "shell/fade.h"
#include "shell/game.h"
#include "shell/placeholder.h"
#include "play/play.h"
#include "save/highscore_scene.h"
#include "shop/shop.h"

namespace tb {

void register_types(eng::TypeRegistry& types) {
  register_fade_types(types);
  register_placeholder_types(types);
  register_play_types(types);
  register_save_types(types);
  // The shop's entities stay live under a message box through their base type.
  types.add_base("MenuShopParent");
  register_shop_types(types, "MenuShopParent");
}

}  // namespace tb

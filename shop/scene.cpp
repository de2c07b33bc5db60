/*
 * Fills the shop room with its entities and registers the types they are made from. Entities are
 * created by type name, so register_shop_types has to run before SetupShopScene. Their positions
 * come from shop_layout.
 */
#include "shell/game.h"
#include "shop/buttons.h"
#include "shop/displays.h"
#include "shop/keys.h"
#include "shop/offer.h"
#include "shop/shop.h"
#include "shop/slots.h"
#include "shop/strip.h"

namespace tb {

void SetupShopScene(eng::World& w) {
  using namespace shop_layout;
  // Clears whatever an earlier visit left selected, before an entity is created that could read
  // it.
  G(w).g_SelectedItem = -1;
  w.backdrops()[0].sprite = &w.sprite("bg_shop");
  w.create("Back", kBackX, kBackY);
  w.create("AddCoins", kCoinsX, kCoinsY);
  w.create("TibboShop", kTibboX, kTibboY);
  w.create("ShopTuto", kHelpX, kHelpY);
  w.create("AddLives", kLivesX, kLivesY);
  w.create("LifeAmount", kLifeAmountX, kLifeAmountY);
  w.create("AddSpeed", kSpeedX, kSpeedY);
  w.create("Description", kDescriptionX, kDescriptionY);
  w.create("itemListMenu", kStripX, kStripY);
  w.create("Price", kPriceX, kOfferY);
  w.create("Stars", kStarsX, kOfferY);
  w.create("Buy", kBuyX, kOfferY);
  w.create("Tools", kToolsX, kOfferY);
  // A slot and its button share kSlotX[i]: for i = 1 both stand at x 384, at y 790 and 882.
  for (size_t i = 0; i < 3; ++i) {
    w.create(kShopSlotTypes[i], kSlotX[i], kSlotY);
    w.create(kUseSlotTypes[i], kSlotX[i], kUseSlotY);
  }
  w.create("Next", kNextX, kNextY);
  w.create("ShopKeys", 0, 0);
}

void register_shop_types(eng::TypeRegistry& types, const char* parent) {
  register_strip_types(types, parent);
  register_display_types(types, parent);
  register_shop_slot_types(types, parent);
  register_shop_button_types(types, parent);
  register_shop_key_types(types);
}

}  // namespace tb

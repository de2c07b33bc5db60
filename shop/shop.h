// The shop scene (room_Shop): its layout on the 768 x 1024 portrait screen
// and its entity types.
#pragma once

#include "engine/core/world.h"

namespace tb {

// Where the shop's entities stand. The eye meets Tibbo and the bat upgrades
// at the top, the description under them, the strip across the middle with
// the offer (price, stars, buy, upgrade) right under it, then the slots, and
// the way on at the bottom right.
namespace shop_layout {
inline constexpr double kBackX = 80, kBackY = 56;
inline constexpr double kCoinsX = 724, kCoinsY = 56;
inline constexpr double kTibboX = 384, kTibboY = 160;
inline constexpr double kHelpX = 540, kHelpY = 70;
inline constexpr double kLivesX = 100, kLivesY = 170;
inline constexpr double kLifeAmountX = 96, kLifeAmountY = 252;
inline constexpr double kSpeedX = 668, kSpeedY = 170;
inline constexpr double kDescriptionX = 384, kDescriptionY = 296;
inline constexpr double kStripX = 32, kStripY = 488;
inline constexpr double kOfferY = 676;
inline constexpr double kPriceX = 64;
inline constexpr double kStarsX = 400;  // the rightmost star
inline constexpr double kBuyX = 540, kToolsX = 676;
inline constexpr double kSlotY = 790, kUseSlotY = 882;
inline constexpr double kSlotX[3] = {168, 384, 600};
inline constexpr double kNextX = 640, kNextY = 966;
}  // namespace shop_layout

// What the shop holds from its start.
void SetupShopScene(eng::World& w);
// The shop's types, all derived from `parent` (the shop-menu base type, so
// that they stay live under a message box).
void register_shop_types(eng::TypeRegistry& types, const char* parent);

}  // namespace tb

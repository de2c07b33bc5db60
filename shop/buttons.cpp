/*
 * Turns presses, clicks and keys on the shop's buttons into selections, message boxes, purchases
 * and scene changes. A purchase takes two stages: a click opens a question, then a step reads the
 * answer from the global message-box result and calls the offer code. Where one class serves two
 * buttons, the entity's type name decides the sprite and what the button does. Timers drive the
 * pressed look, the sway and the shopkeeper's animations, so a button with its own timer handler
 * must still pass the call on to the base class.
 */
#include "shop/buttons.h"

#include "shell/boot.h"
#include "shell/fade.h"
#include "shell/game.h"
#include "shell/scenes.h"
#include "shop/items.h"
#include "shop/keys.h"
#include "shop/offer.h"

namespace tb {
namespace {

constexpr int kBuyQuestion = 2;
constexpr int kUpgradeQuestion = 3;
// After a purchase the button stays pressed for half a second.
constexpr int kPurchaseLook = kFps / 2;
constexpr int kPressLook = 8;
constexpr double kSwayBand = 6;
constexpr int kSwayFrames = 2;
constexpr int kIdleWait = 3 * kFps;
constexpr std::array<const char*, 3> kIdles{"spr_TibboShopEyes", "spr_TibboShopTail",
                                            "spr_TibboShopEars"};

}  // namespace

int OfferButton::question() const {
  return type_name() == "Buy" ? kBuyQuestion : kUpgradeQuestion;
}

void OfferButton::on_create(eng::World& w) {
  sprite = &w.sprite(type_name() == "Buy" ? "spr_ButtonBuy" : "spr_ButtonTools");
  image_speed = 0;
  visible = false;
  depth = -10;
}

void OfferButton::Clicked(eng::World& w) {
  // An answer still waiting to be read, or the half second after a purchase, blocks a new
  // question.
  if (!visible || InPressedLook() || G(w).g_MessageBoxResult != 0) return;
  OpenMessageBox(w, question());
}

void OfferButton::on_step(eng::World& w) {
  Globals& g = G(w);
  // A refusal is cleared before the visibility test, so even a hidden button clears it.
  if (g.g_MessageBoxResult == 2) {
    g.g_MessageBoxResult = 0;
    return;
  }
  // Both offer buttons watch the same result; the text index tells whose question was answered.
  if (!visible || InPressedLook() || g.g_MessageBoxResult != 1 ||
      g.g_MessageBoxTextIndex != question())
    return;
  // Cleared before buying: a result left at 1 would buy again once the pressed look ran out.
  g.g_MessageBoxResult = 0;
  PressLook(kPurchaseLook);
  if (question() == kBuyQuestion) ConfirmBuy(w);
  else ConfirmUpgrade(w);
}

int BatUpgradeButton::kind() const {
  return type_name() == "AddLives" ? kItemBarExtraHealth : kItemBarExtraSpeed;
}

void BatUpgradeButton::on_create(eng::World& w) {
  sprite = &w.sprite(kind() == kItemBarExtraHealth ? "spr_ButtonAddLives" : "spr_ButtonAddSpeed");
  image_speed = 0;
  depth = -10;
}

void BatUpgradeButton::Pressed(eng::World& w) {
  if (MessageBoxOpen(w)) return;
  PressLook(kPressLook);
  SelectBatUpgrade(w, kind());
}

void BatUpgradeButton::on_draw(eng::World& w, eng::Draw& d) {
  draw_self(d);
  if (kind() != kItemBarExtraSpeed) return;
  // One mark per level bought, in a row under the button.
  const eng::SpriteInfo& mark = w.sprite("spr_AddSpeed");
  const double step = mark.width + 2;
  // Centres the full row on x: with three levels and a 20 px mark the places are x - 22, x and x +
  // 22. Level 2 fills the left two.
  const double first = x - step * (kBatSpeedLevels - 1) / 2;
  const double levels = G(w).g_BarExtraSpeed;
  for (int i = 0; i < kBatSpeedLevels && i < levels; ++i)
    d.sprite(mark, 0, first + i * step, y + sprite->height / 2.0 + mark.height / 2.0 + 6);
}

void ShopTuto::on_create(eng::World& w) {
  sprite = &w.sprite("spr_ButtonShopTuto");
  image_speed = 0;
  depth = -10;
}

void ShopTuto::Clicked(eng::World& w) {
  if (!visible || MessageBoxOpen(w)) return;
  PressLook(kPressLook);
  OpenMessageBox(w, kFirstHelpPage);
  PlaySfx(w, "snd_MenuOk");
}

void LeaveButton::on_create(eng::World& w) {
  sprite = &w.sprite(next() ? "spr_ButtonNext" : "spr_ButtonBack");
  image_speed = 0;
  depth = -10;
  timer[0] = kSwayFrames;
}

void LeaveButton::on_timer(eng::World& w, int i) {
  // The base handler ends the pressed look on its own timer; timer 0 is the sway and must be set
  // again after each move.
  ShopControl::on_timer(w, i);
  if (i != 0) return;
  Sway();
  timer[0] = kSwayFrames;
}

void LeaveButton::on_input(eng::World& w) {
  ShopControl::on_input(w);
  const eng::Input& in = w.input();
  // Space and Enter take Next only while the keys' highlight is on nothing.
  const bool key = next() ? (in.pressed(eng::Key::Space) || in.pressed(eng::Key::Enter)) &&
                                !LitShopControl(w)
                          : in.pressed(eng::Key::Back);
  if (key) Pressed(w);
}

void LeaveButton::Sway() {
  const double lo = next() ? xstart : xstart - kSwayBand;
  const double hi = next() ? xstart + kSwayBand : xstart;
  // The turn comes one move after the edge is passed. Next starts leftwards: from xstart it goes
  // to xstart - 1, then is put back to xstart with the direction reversed and moves to xstart + 1.
  if (x < lo || x > hi) {
    sway = -sway;
    x = x < lo ? lo : hi;
  }
  x += sway;
}

void LeaveButton::Pressed(eng::World& w) {
  if (MessageBoxOpen(w)) return;
  PressLook(kPressLook);
  if (!next()) {
    PlaySfx(w, "snd_MenuBack");
    FadeTo(w, room_MainMenu);
    return;
  }
  PlaySfx(w, "snd_Play");
  const int room = ChooseGameRoom(w.random().irandom(100));
  G(w).g_ExitGame = 0;
  FadeTo(w, room);
}

void LeaveButton::ShowPressedLook(bool pressed) {
  image_alpha = pressed ? 0.5 : 1;
  image_xscale = image_yscale = pressed ? 0.85 : 1;
}

void TibboShop::on_create(eng::World& w) {
  sprite = &w.sprite("spr_TibboShopStand");
  image_speed = 0;
  depth = -4;
  timer[0] = kIdleWait;
}

void TibboShop::on_timer(eng::World& w, int i) {
  if (i != 0) return;
  sprite = &w.sprite(kIdles[static_cast<size_t>(w.random().irandom(2))]);
  image_index = 0;
  image_speed = 0.2;
  idle = true;
}

// The flag lets only the end of an idle animation restart the wait, so the three seconds count
// from that end.
void TibboShop::on_animation_end(eng::World& w) {
  if (!idle) return;
  idle = false;
  sprite = &w.sprite("spr_TibboShopStand");
  image_index = 0;
  timer[0] = kIdleWait;
}

void register_shop_button_types(eng::TypeRegistry& types, const char* parent) {
  types.add<OfferButton>("Buy", parent);
  types.add<OfferButton>("Tools", parent);
  types.add<BatUpgradeButton>("AddLives", parent);
  types.add<BatUpgradeButton>("AddSpeed", parent);
  types.add<ShopTuto>("ShopTuto", parent);
  types.add<LeaveButton>("Back", parent);
  types.add<LeaveButton>("Next", parent);
  types.add<TibboShop>("TibboShop", parent);
}

}  // namespace tb

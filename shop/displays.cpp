/*
 * Draws the shop's view of the globals: the selected item's text and pictures, its price, its
 * stars, the coins and the lives. The drawing reads the selection afresh each time, so the buttons
 * need not notify these entities. One value flows back: the star display writes g_HowManyStars,
 * which the offer code uses as the price column of a power-up. The text choice is kept apart from
 * the drawing, and the text-fit list is built from the same tables and wrap width as the panel.
 */
#include "shop/displays.h"


#include "engine/gfx/text_fit.h"
#include "save/save.h"
#include "shell/game.h"
#include "shell/texts.h"
#include "shop/items.h"
#include "shop/offer.h"
#include "shop/shop.h"

namespace tb {
namespace {

constexpr eng::Color kOutline{129, 66, 56};
constexpr double kLineStep = 34;  // five lines fit the panel, borders and all
// Shared by the drawing and the text-fit boxes, so the check wraps lines as the panel does.
constexpr double kWrapWidth = 720;

// The game's text tables hold literals, so the chosen text ends in a NUL.
const char* in_language(const Globals& g, const Texts& t) {
  return InLanguage(t, g.g_LanguageSelected).data();
}

// Slots 2 and 3 have a second text for when a lower slot is still locked.
constexpr Texts kSlot2NeedsSlot1{
    "SLOT 2#Unlock the slot 2.#Slot 1 must be already unlocked.",
    "SLOT 2#Sblocca lo slot 2.#Lo Slot 1 deve essere già sbloccato.",
    "SLOT 2##Desbloquea el slot 2.#El slot 1 debe haber sido desbloqueado previamente."};
constexpr Texts kSlot3NeedsLower{
    "SLOT 3#Unlock the slot 3.#Slot 1 and 2 must be already unlocked.",
    "SLOT 3#Sblocca lo slot 3.#Gli Slot 1 e 2 devono essere già sbloccati.",
    "SLOT 3##Desbloquea el slot 3.#El slot 2 debe haber sido desbloqueado previamente."};

constexpr Texts kGuidance{
    "TIBBO BONKLE##Slide the items and touch one to select it.#"
    "Items can be bought, used or upgraded.#Unlock a slot to use items in the game.",
    "TIBBO BONKLE##Scorri gli oggetti e toccane uno per sceglierlo.#"
    "Gli oggetti si comprano, si usano o si migliorano.#Sblocca uno slot per usarli nel gioco.",
    "TIBBO BONKLE##Desliza los objetos y toca uno para elegirlo.#"
    "Los objetos se compran, se usan o se mejoran.#Desbloquea un slot para usarlos en el juego."};

// Slots count from 0 here, so slot 1 of the texts is index 0. A bought slot holds -1 while empty
// or the number of the kind put into it.
bool unlocked(const Globals& g, int slot) {
  return g.g_BoughtSlot[static_cast<size_t>(slot)] >= kSlotEmpty;
}

void outlined(eng::Draw& d, double x, double y, const std::string& s) {
  d.text_outlined(x, y, s, 2, kOutline);
}

// Puts alignment and colour back so that the next drawer does not inherit them. The font is not
// restored; each text drawer here sets its own.
void reset_text(eng::Draw& d) {
  d.set_halign(eng::HAlign::Left);
  d.set_valign(eng::VAlign::Top);
  d.set_colour(eng::kWhite);
}

}  // namespace

// The negative kind must be handled first, since the last line uses the kind as an index. With
// slot 1 open and slot 2 locked, selecting slot 3 gives the text about the lower slots; with both
// open it gives the catalogue's description.
const char* DescriptionText(const Globals& g) {
  const int k = item_kind(g.g_SelectedItem);
  if (k < 0) return in_language(g, kGuidance);
  if (k == kItemSlot2 && !unlocked(g, 0)) return in_language(g, kSlot2NeedsSlot1);
  if (k == kItemSlot3 && !(unlocked(g, 0) && unlocked(g, 1))) return in_language(g, kSlot3NeedsLower);
  return in_language(g, kItems[static_cast<size_t>(k)].description);
}

std::optional<double> PriceShown(const Globals& g) {
  // Extra lives have a flat price that OfferPrice still returns at the limit, so the tag has to be
  // withheld here.
  if (item_kind(g.g_SelectedItem) == kItemBarExtraHealth && !(g.g_BarExtraHealth < kMaxExtraHealth))
    return std::nullopt;
  return OfferPrice(g);
}

// A text added to DescriptionText must be added here too, or the fit check will not see it.
std::vector<eng::TextBox> ShopTextBoxes(eng::World& w) {
  const Globals& g = G(w);
  // The description panel: from the text's top down to the strip, less the
  // panel's lower margin.
  constexpr double kRoomDown = shop_layout::kStripY - 16 - shop_layout::kDescriptionY;
  auto box = [&](const std::string& where, const auto& t) {
    eng::TextBox b;
    b.where = "shop: " + where;
    b.text = in_language(g, t);
    b.font = 0;
    // The outline adds 2 px on each side: 720 + 4 = 724.
    b.width = kWrapWidth + 4;
    b.height = kRoomDown;
    b.wrap = kWrapWidth;
    b.sep = kLineStep;
    b.border = 2;
    return b;
  };
  std::vector<eng::TextBox> out;
  for (size_t k = 0; k < kItems.size(); ++k)
    out.push_back(box("description of kind " + std::to_string(k), kItems[k].description));
  out.push_back(box("slot 2 needs slot 1", kSlot2NeedsSlot1));
  out.push_back(box("slot 3 needs the lower ones", kSlot3NeedsLower));
  out.push_back(box("guidance", kGuidance));
  return out;
}

void Description::on_create(eng::World&) { depth = -5; }

void Description::on_draw(eng::World& w, eng::Draw& d) {
  const Globals& g = G(w);
  d.set_font(0);
  const char* text = DescriptionText(g);
  // Compares addresses, not characters. Each text is a constant literal, so a new selection or
  // language that changes the text also changes the pointer; the initial null forces the first
  // layout.
  if (text != laid_out_) {
    lines_ = d.layout(text, kWrapWidth);
    laid_out_ = text;
  }
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Top);
  for (size_t i = 0; i < lines_.size(); ++i)
    if (!lines_[i].empty()) outlined(d, x, y + kLineStep * static_cast<double>(i), lines_[i]);
  reset_text(d);

  const int k = item_kind(g.g_SelectedItem);
  // Bat upgrades are numbered after the slots and have no picture here.
  if (k < 0 || k > kItemSlot3) return;
  const eng::SpriteInfo& pic = w.sprite(is_power_up(k) ? "spr_Items" : "spr_Slot");
  // The kind is used directly as the frame, so the frames of spr_Items must keep the order of the
  // kinds.
  const double frame = is_power_up(k) ? k : 0;
  for (double px : {85.0, 683.0}) d.sprite(pic, frame, px, y + 24, 0.75, 0.75);
}

void Price::on_create(eng::World& w) {
  sprite = &w.sprite("spr_PriceTag");
  image_speed = 0;
  depth = -5;
}

void Price::on_draw(eng::World& w, eng::Draw& d) {
  const std::optional<double> price = PriceShown(G(w));
  if (!price) return;
  draw_self(d);
  d.set_font(0);
  d.set_halign(eng::HAlign::Left);
  d.set_valign(eng::VAlign::Middle);
  outlined(d, x + sprite->width / 2.0 + 2, y - 4, WholeText(*price));
  reset_text(d);
}

void Stars::on_create(eng::World& w) {
  sprite = &w.sprite("spr_Star");
  image_speed = 0;
  // Stays hidden until a power-up with levels is selected.
  visible = false;
  depth = -5;
}

// With nothing selected the old count stays. A selection that is no power-up gives -1, which
// lights no star.
void Stars::CountStars(eng::World& w) {
  Globals& g = G(w);
  const int k = item_kind(g.g_SelectedItem);
  if (k < 0) return;
  g.g_HowManyStars = -1;
  if (is_power_up(k)) g.g_HowManyStars = RecoverStars(*owned_state(g, k));
}

void Stars::on_draw(eng::World& w, eng::Draw& d) {
  const Globals& g = G(w);
  if (item_kind(g.g_SelectedItem) < 0) return;
  // The row runs leftwards from x, so the lit stars start at the right. At level 2 with a 30 px
  // star, x and x - 32 use frame 0, and the other places use frame 1.
  for (int j = 0; j < kShopMaxLevel; ++j)
    d.sprite(*sprite, g.g_HowManyStars >= j + 1 ? 0 : 1, x - j * (sprite->width + 2.0), y);
}

void AddCoins::on_create(eng::World& w) {
  sprite = &w.sprite("spr_CoinBig");
  image_speed = 0;
  depth = -5;
}

void AddCoins::on_draw(eng::World& w, eng::Draw& d) {
  draw_self(d);
  d.set_font(0);
  d.set_halign(eng::HAlign::Right);
  d.set_valign(eng::VAlign::Middle);
  // Right-aligned, so a longer balance grows away from the coin.
  outlined(d, x - sprite->width / 2.0 - 8, y, WholeText(G(w).g_TotalCoins));
  reset_text(d);
}

void LifeAmount::on_create(eng::World& w) {
  // The heart tells what the number counts.
  sprite = &w.sprite("spr_HudLives");
  image_speed = 0;
  depth = -5;
}

void LifeAmount::on_draw(eng::World& w, eng::Draw& d) {
  const Globals& g = G(w);
  d.sprite(*sprite, 0, x - sprite->width / 2.0 - 6, y);
  d.set_font(0);
  d.set_halign(eng::HAlign::Left);
  d.set_valign(eng::VAlign::Middle);
  // The extra lives are read through the packed-value reader, so a damaged number adds 0: 3 lives
  // and 2 extra show 5.
  outlined(d, x, y, WholeText(g.g_Lives + RecoverAmount(g.g_BarExtraHealth)));
  reset_text(d);
}

void register_display_types(eng::TypeRegistry& types, const char* parent) {
  types.add<Description>("Description", parent);
  types.add<Price>("Price", parent);
  types.add<Stars>("Stars", parent);
  types.add<AddCoins>("AddCoins", parent);
  types.add<LifeAmount>("LifeAmount", parent);
}

}  // namespace tb

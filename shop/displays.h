// What the shop shows about the selection and the player's means: the
// description block, the price tag, the upgrade stars, the coin balance and
// the lives the next game starts with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/gfx/text_fit.h"
#include "menus/message_box.h"

namespace tb {

struct Globals;

// The description block's text for the selection, in the player's language.
const char* DescriptionText(const Globals& g);
// Every text the description panel may show, in the current language, with
// the room it has (for the text-fit check).
std::vector<eng::TextBox> ShopTextBoxes(eng::World& w);
// What the price tag shows: none while nothing is selected or nothing is
// left to buy of a bat upgrade (or the price column lies past the table).
std::optional<double> PriceShown(const Globals& g);

class Description : public MenuShopParent {
 public:
  void on_create(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;

 private:
  // The wrapped lines of the text last drawn: wrapping measures every
  // word, so it is done once per text rather than five times a frame.
  const char* laid_out_ = nullptr;
  std::vector<std::string> lines_;
};

class Price : public MenuShopParent {
 public:
  void on_create(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
};

class Stars : public MenuShopParent {
 public:
  void on_create(eng::World& w) override;
  // g_HowManyStars follows the selected power-up's level on every frame the
  // display is visible, whether that frame is drawn or skipped (the buy and
  // upgrade buttons price by it); while the display is hidden it keeps the
  // last value.
  void on_draw_step(eng::World& w) override { CountStars(w); }
  void on_draw(eng::World& w, eng::Draw& d) override;
  void CountStars(eng::World& w);
};

class AddCoins : public MenuShopParent {
 public:
  void on_create(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
};

class LifeAmount : public MenuShopParent {
 public:
  void on_create(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
};

void register_display_types(eng::TypeRegistry& types, const char* parent);

}  // namespace tb

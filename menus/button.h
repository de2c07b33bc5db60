// The menus' buttons: one behaviour and a table of members. A button shows
// its picture with a caption in outlined letters; a delayed one appears one
// second after it is made and fades in, an immediate one is there at once.
// A press on a shown button plays its sound, shrinks it to 0.8 in scale and
// opacity for 8 frames, and then the button acts. A toggle's caption
// follows its option on every frame.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "menus/focus.h"
#include "menus/texts.h"
#include "shell/globals.h"

namespace tb {

struct ButtonDef {
  enum class Appear { Delayed, Immediate };

  std::string_view type;
  Appear appear;
  const char* sprite;
  int frame;
  Texts caption;      // a toggle's caption while its option is on
  Texts caption_off;  // a toggle's caption while its option is off
  std::array<int, 3> font;  // by language
  const char* sound;  // played on a press while sound effects are on
  void (*action)(eng::World&);
  double Globals::*option = nullptr;  // the option a toggle's caption follows
  // The link setting a link button opens: on the desktop kinds the button
  // is not shown while the setting is empty, as it would do nothing.
  const char* link = nullptr;
};

// Every button of the menus.
std::span<const ButtonDef> MenuButtonTable();
const ButtonDef* FindMenuButton(std::string_view type);

// The caption and font a button shows now.
std::string ButtonCaption(const ButtonDef& def, const Globals& g);
int ButtonFont(const ButtonDef& def, double language);

class MenuButton : public MenuFocusable {
 public:
  static constexpr int kShowTimer = 0;
  static constexpr int kShowDelay = 60;     // frames, a delayed button's first second
  static constexpr double kFadeStep = 0.05;

  // Set by on_create from the table by the entity's type; a subsystem with
  // buttons of its own sets it before calling MenuButton::on_create.
  const ButtonDef* def = nullptr;

  void on_create(eng::World& w) override;
  void on_timer(eng::World& w, int i) override;
  void on_step(eng::World& w) override;
  void on_draw_step(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
  void press(eng::World& w) override;

 protected:
  void act(eng::World& w) override;  // the table's action, after the feedback
};

// A button of the table at (x, y).
MenuButton& AddButton(eng::World& w, std::string_view type, double x, double y);

// Each button of the table as a type of its own, MenuButton behaviour.
void register_button_types(eng::TypeRegistry& types);

}  // namespace tb

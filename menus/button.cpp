/*
 * Turns the rows of the button table into entities: every row's type name is registered with one
 * class, and a created button finds its row again by that name. The row then supplies the picture,
 * caption, sound and action. A press only starts the feedback; the base class's timer calls act
 * some frames later, and that runs the row's action.
 */
#include "menus/button.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "menus/links.h"
#include "menus/page.h"
#include "shell/boot.h"
#include "shell/game.h"

namespace tb {

const ButtonDef* FindMenuButton(std::string_view type) {
  for (const ButtonDef& d : MenuButtonTable())
    if (d.type == type) return &d;
  return nullptr;
}

// A row without an option uses its first caption. With g_MusicOnOff at 0, the MusicOnOff row gives
// "Music Off" in the chosen language.
std::string ButtonCaption(const ButtonDef& def, const Globals& g) {
  const bool off = def.option && !(g.*def.option != 0);
  return std::string(InLanguage(off ? def.caption_off : def.caption, g.g_LanguageSelected));
}

int ButtonFont(const ButtonDef& def, double language) {
  return def.font[static_cast<size_t>(LanguageIndex(language))];
}

void MenuButton::on_create(eng::World& w) {
  if (!def) def = FindMenuButton(type_name());
  if (!def) {
    std::fprintf(stderr, "button %s is not in the button table\n", type_name().c_str());
    std::abort();
  }
  sprite = &w.sprite(def->sprite);
  image_index = def->frame;
  image_speed = 0;
  depth = -10;
  if (def->appear == ButtonDef::Appear::Delayed) {
    visible = false;
    image_alpha = 0;
    timer[kShowTimer] = kShowDelay;
  }
  if (def->link && !LinkButtonShown(w, def->link)) {
    visible = false;
    w.log().line("link setting " + std::string(def->link) + " is empty: " + type_name() +
                 " is not shown");
  }
}

void MenuButton::on_step(eng::World& w) {
  // Links can be set after the page opened (tests, the command line).
  if (def->link) visible = LinkButtonShown(w, def->link);
}

// Timers other than the delay must reach the base class, or the pressed look would never end and
// the action would never run.
void MenuButton::on_timer(eng::World& w, int i) {
  if (i == kShowTimer) visible = true;
  else MenuFocusable::on_timer(w, i);
}

void MenuButton::act(eng::World& w) {
  if (def->action) def->action(w);
}

void MenuButton::press(eng::World& w) {
  if (def->link) visible = LinkButtonShown(w, def->link);
  if (!visible) return;
  PlaySfx(w, def->sound);
  act_after_feedback();
}

void MenuButton::on_draw_step(eng::World&) {
  // From 0, steps of 0.05 take about 20 calls to full opacity.
  if (image_alpha < 1) image_alpha = std::min(1.0, image_alpha + kFadeStep);
}

void MenuButton::on_draw(eng::World& w, eng::Draw& d) {
  d.sprite(*sprite, image_index, x, y, image_xscale, image_yscale, 0, eng::kWhite, image_alpha);
  const Globals& g = G(w);
  DrawCaption(d, x, y, ButtonCaption(*def, g), ButtonFont(*def, g.g_LanguageSelected),
              image_xscale, image_alpha);
  draw_ring(d);
}

MenuButton& AddButton(eng::World& w, std::string_view type, double x, double y) {
  return w.create_as<MenuButton>(type, x, y);
}

void register_button_types(eng::TypeRegistry& types) {
  // The parent name lets the focus code find these buttons through each("MenuFocusable").
  for (const ButtonDef& d : MenuButtonTable())
    types.add<MenuButton>(std::string(d.type), "MenuFocusable");
}

}  // namespace tb

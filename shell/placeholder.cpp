#include "shell/placeholder.h"

#include <vector>

#include "shell/boot.h"
#include "shell/fade.h"
#include "shell/game.h"
#include "shell/scenes.h"

namespace tb {
namespace {

constexpr double kFirstButtonY = 380;
constexpr double kButtonStep = 96;

// The cast relies on the type name being registered for PlaceholderButton, as
// register_placeholder_types does. The pointers are borrowed from the world, so use the list at
// once and do not store it.
std::vector<PlaceholderButton*> buttons(eng::World& w) {
  std::vector<PlaceholderButton*> out;
  w.each("PlaceholderButton", [&](eng::Entity& e) { out.push_back(static_cast<PlaceholderButton*>(&e)); });
  return out;
}

}  // namespace

void PlaceholderButton::on_create(eng::World& w) {
  sprite = &w.sprite("spr_ButtonEmpty");
  image_speed = 0;
  depth = -10;
}

void PlaceholderButton::press(eng::World& w) {
  if (used) return;
  // Set before the action runs, so a second press during the fade cannot start another one.
  used = true;
  PlaySfx(w, "snd_MenuOk");
  if (action) action(w);
}

void PlaceholderButton::on_draw(eng::World&, eng::Draw& d) {
  // The focused button stands out a little, as a pressed one would.
  const double scale = focused ? 1.06 : 1.0;
  d.sprite(*sprite, 0, x, y, scale, scale, 0, focused ? eng::Color{255, 236, 170} : eng::kWhite, 1);
  d.set_font(0);
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Middle);
  d.text_outlined(x, y, caption, 1, eng::kBlack, -1, -1, scale);
  // Alignment stays set on the Draw object, so it goes back to left and top for whatever draws
  // next.
  d.set_halign(eng::HAlign::Left);
  d.set_valign(eng::VAlign::Top);
}

void ScenePlaceholder::on_create(eng::World&) { depth = 0; }

void ScenePlaceholder::on_input(eng::World& w) {
  eng::Input& in = w.input();
  auto list = buttons(w);
  if (list.empty()) return;
  // -1 means no button has the focus yet, as in a new scene.
  int focus = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->focused) focus = static_cast<int>(i);
  const int n = static_cast<int>(list.size());
  // Both directions wrap. With three buttons, Right goes from 2 to 0 and Left from 0 to 2; from
  // -1, Right picks the first button and Left the last.
  if (in.pressed(eng::Key::Right) || in.pressed(eng::Key::Down)) focus = (focus + 1) % n;
  if (in.pressed(eng::Key::Left) || in.pressed(eng::Key::Up)) focus = focus <= 0 ? n - 1 : focus - 1;
  for (int i = 0; i < n; ++i) list[static_cast<size_t>(i)]->focused = i == focus;
  if ((in.pressed(eng::Key::Space) || in.pressed(eng::Key::Enter)) && focus >= 0)
    list[static_cast<size_t>(focus)]->press(w);
  if (in.pressed(eng::Key::Back))
    for (PlaceholderButton* b : list)
      if (b->back) {
        b->press(w);
        break;
      }
}

void ScenePlaceholder::on_draw(eng::World& w, eng::Draw& d) {
  d.set_font(1);
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Middle);
  d.text_outlined(w.width() / 2, 200, title, 2, eng::Color{129, 66, 56});
  d.set_font(2);
  d.text(w.width() / 2, 270, w.scene_name());
  d.set_halign(eng::HAlign::Left);
  d.set_valign(eng::VAlign::Top);
}

ScenePlaceholder& AddPlaceholder(eng::World& w, std::string title) {
  // A backdrop the scene has already set is kept.
  if (!w.backdrops()[0].sprite) w.backdrops()[0].sprite = &w.sprite("bck_title_screen0");
  auto& p = w.create_as<ScenePlaceholder>("ScenePlaceholder", w.width() / 2, 200);
  p.title = std::move(title);
  return p;
}

PlaceholderButton& AddPlaceholderButton(eng::World& w, std::string caption,
                                        std::function<void(eng::World&)> action, bool back) {
  // The count is taken before the new button exists, so the first three land at 380, 476 and 572.
  // Add them in top-to-bottom order.
  const double y = kFirstButtonY + kButtonStep * w.count("PlaceholderButton");
  auto& b = w.create_as<PlaceholderButton>("PlaceholderButton", w.width() / 2, y);
  b.caption = std::move(caption);
  b.action = std::move(action);
  b.back = back;
  return b;
}

PlaceholderButton& AddPlaceholderBackButton(eng::World& w) {
  return AddPlaceholderButton(w, "Back", [](eng::World& x) { FadeTo(x, room_MainMenu); }, true);
}

void register_placeholder_types(eng::TypeRegistry& types) {
  types.add<ScenePlaceholder>("ScenePlaceholder");
  types.add<PlaceholderButton>("PlaceholderButton");
}

}  // namespace tb

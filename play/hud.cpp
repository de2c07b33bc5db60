#include "play/hud.h"

#include "engine/core/math.h"
#include "shell/game.h"

namespace tb {

namespace {
constexpr eng::Color kOutline{129, 66, 56};
}

void RecoverBallText::on_create(eng::World&) {
  alpha = 1;
  timeout = seconds(3);
  depth = -20;
}

void RecoverBallText::on_draw(eng::World& w, eng::Draw& d) {
  d.set_font(0);
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Middle);
  d.set_alpha(alpha);
  d.text_outlined(x, y, "Recovered Ball", 2, kOutline, 36, 720);
  d.set_alpha(1);
  d.set_halign(eng::HAlign::Left);
  d.set_valign(eng::VAlign::Top);
  AdvanceFade(w);
}

void RecoverBallText::AdvanceFade(eng::World& w) {
  if (timeout > 0) timeout -= 1;
  if (timeout <= 0 && alpha > eng::kStepTolerance) alpha -= 0.05;
  if (eng::at_most(alpha, 0)) w.destroy(*this);
}

void register_hud_types(eng::TypeRegistry& types) {
  types.add<RecoverBallText>("RecoverBallText");
}

}  // namespace tb

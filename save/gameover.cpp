#include "save/gameover.h"

#include "shell/boot.h"

namespace tb {

void GameOver::on_create(eng::World& w) {
  w.audio().stop_all();
  PlaySfx(w, "snd_GameOverJingle");
}

// Taken after every entity's step: the fade-in sets its own timer in its step
// when its cover clears, and must not overwrite the cut made in that frame.
void GameOver::on_end_step(eng::World& w) {
  if (cut || !w.input().pointer_pressed()) return;
  cut = true;
  // Once the fade-out has begun the fade-in is gone and the press does nothing.
  if (eng::Entity* fade_in = w.first("fadeInBlack")) fade_in->timer[0] = 1;
}

void GameOver::on_draw(eng::World& w, eng::Draw& d) {
  d.set_font(1);
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Middle);
  d.text_outlined(w.width() / 2, w.height() / 2, "Game Over", 2, eng::Color{129, 66, 56});
  d.set_halign(eng::HAlign::Left);
  d.set_valign(eng::VAlign::Top);
}

}  // namespace tb

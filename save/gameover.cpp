#include "save/gameover.h"

#include "save/highscore_scene.h"
#include "save/save.h"
#include "shell/boot.h"
#include "shell/game.h"
#include "shell/page.h"

namespace tb {
namespace {

// The panel of bck_game_over that the texts are written on (its top at 520),
// and the texts' places on it: the label over the score, both centred.
constexpr double kPanelLeft = 124, kPanelRight = 644;
constexpr double kPanelBottom = 690;
constexpr int kLabelFont = 0;
constexpr int kScoreFont = 3;
constexpr double kLabelY = 548;
constexpr double kScoreY = 604;

}  // namespace

void GameOver::on_create(eng::World& w) {
  w.backdrops()[0].sprite = &w.sprite("bck_game_over");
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
  const Globals& g = G(w);
  const double mid = (kPanelLeft + kPanelRight) / 2;
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Top);
  d.set_font(kLabelFont);
  DrawPageText(d, mid, kLabelY, InLanguage(kYourScoreIs, g.g_LanguageSelected));
  d.set_font(kScoreFont);
  DrawPageText(d, mid, kScoreY, WholeText(g.g_Score));
  d.set_halign(eng::HAlign::Left);
}

std::vector<eng::TextBox> GameOverTextBoxes(eng::World& w) {
  const double room = kPanelRight - kPanelLeft;
  eng::TextBox label;
  label.where = "game over: label";
  label.text = std::string(InLanguage(kYourScoreIs, G(w).g_LanguageSelected));
  label.font = kLabelFont;
  label.width = room;
  label.height = kScoreY - kLabelY;
  label.border = kPageTextBorderWidth;
  eng::TextBox score = label;
  score.where = "game over: score";
  score.text = "44444444";  // eight digits, more than a long game reaches
  score.font = kScoreFont;
  score.height = kPanelBottom - kScoreY;
  return {label, score};
}

}  // namespace tb

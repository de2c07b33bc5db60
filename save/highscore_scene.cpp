#include "save/highscore_scene.h"

#include <algorithm>

#include "engine/gfx/draw.h"
#include "engine/services/highscores.h"
#include "save/save.h"
#include "shell/fade.h"
#include "shell/game.h"
#include "shell/platform.h"
#include "shell/scenes.h"

namespace tb {
namespace {

constexpr eng::Color kOutline{129, 66, 56};
constexpr eng::Color kBackdropTint{128, 128, 128};
constexpr double kReturnSeconds = 20;
constexpr size_t kNameLength = 6;

// English, Italian, Spanish.
using Texts = std::array<const char*, 3>;
constexpr Texts kYourScoreIs = {"Your Score is", "Il tuo punteggio è", "Tu Puntaje es"};
constexpr Texts kYourLatestScore = {"Your latest score is ", "Il tuo ultimo punteggio è ",
                                    "Tu último Puntaje es "};

const char* in_language(const Texts& t, double language) {
  if (language == 1) return t[1];
  if (language == 2) return t[2];
  return t[0];
}

// Shows or hides every button of the type (Facebook_LogIn2,
// Facebook_Wall_Post, Part 6.2) that the scene holds.
void show_buttons(eng::World& w, std::string_view type, bool shown) {
  w.set_all(type, [shown](eng::Entity& e) { e.visible = shown; });
}

void draw_backdrop(eng::World& w, eng::Draw& d) {
  if (const eng::SpriteInfo* s = w.sprites().find("bck_title_screen0"))
    d.sprite(*s, 0, s->origin_x, s->origin_y, 1, 1, 0, kBackdropTint, 0.5);
}

}  // namespace

std::string ShownName(std::string_view name) {
  std::string s = eng::utf8_sanitize(name);
  std::replace_if(
      s.begin(), s.end(), [](char c) { return c == '#' || c == '\n' || c == '\r'; }, ' ');
  return s;
}

void HighScore::on_create(eng::World& w) {
  Globals& g = G(w);
  depth = 100;  // under the scene's buttons
  // The leaderboard's end-of-game post is online/'s part of this scene.
  if (IsPhoneBuild(w) && g.g_HighScoreShowInsert != 0) {
    const bool logged_in = g.Auth == 1;
    show_buttons(w, "Facebook_Wall_Post", logged_in);
    show_buttons(w, "Facebook_LogIn2", !logged_in);
  }
  for (int r = 0; r < kRows; ++r) {
    row_wait[static_cast<size_t>(r)] = kRowWaitStep * (kRows - r);
    row_alpha[static_cast<size_t>(r)] = 0;
  }
  if (g.g_HighScoreShowInsert == 1) {
    state = State::AwaitingName;
    const bool italian = g.g_LanguageSelected == 1;
    dialog_id = w.dialogs().get_string_async(italian ? "Immetti il tuo nome." : "Enter your name.",
                                             italian ? "Niente" : "None");
  } else {
    ShowTable(w);
  }
}

void HighScore::on_dialog(eng::World& w, const eng::DialogAnswer& a) {
  if (state != State::AwaitingName || a.id != dialog_id) return;
  Globals& g = G(w);
  if (!a.ok) {
    g.g_InputName = "KDX";
  } else if (!a.text.empty()) {
    g.g_InputName = a.text;
  } else if (g.g_InputName.empty()) {
    g.g_InputName = "KDX";  // an empty answer before any entry of this run
  }
  state = State::EnteringName;
  enter_frame = w.frame() + 1;
}

void HighScore::on_step(eng::World& w) {
  if (state == State::EnteringName && w.frame() >= enter_frame) EnterName(w);
}

void HighScore::EnterName(eng::World& w) {
  Globals& g = G(w);
  if (eng::utf8_length(g.g_InputName) > kNameLength)
    g.g_InputName = eng::utf8_prefix(g.g_InputName, kNameLength);
  if (eng::HighScoreList* list = game(w).high_scores) list->add(g.g_InputName, g.g_Score);
  g.g_HighScoreShowInsert = 0;
  if (IsPhoneBuild(w)) show_buttons(w, "Facebook_Wall_Post", true);
  CopyTableFromList(w);
  SaveHighScore(w);
  ShowTable(w);
}

void HighScore::ShowTable(eng::World&) {
  state = State::ShowingTable;
  timer[0] = static_cast<int>(seconds(kReturnSeconds));
}

void HighScore::on_timer(eng::World& w, int i) {
  if (i == 0 && !w.exists("fadeOutBlack")) FadeTo(w, room_MainMenu);
}

void HighScore::AdvanceRowFade() {
  for (size_t r = 0; r < kRows; ++r) {
    if (row_wait[r] > 0)
      --row_wait[r];
    else
      row_alpha[r] = std::min(1.0, row_alpha[r] + kRowFadeStep);
  }
}

void HighScore::on_draw_step(eng::World& w) {
  if (G(w).g_HighScoreShowInsert != 1) AdvanceRowFade();
}

void HighScore::on_draw(eng::World& w, eng::Draw& d) {
  const Globals& g = G(w);
  const double mid = w.width() / 2;
  draw_backdrop(w, d);
  d.set_font(3);
  d.set_valign(eng::VAlign::Top);
  d.set_halign(eng::HAlign::Center);
  if (g.g_HighScoreShowInsert == 1) {
    d.set_colour(eng::kWhite);
    d.text(mid, 90, in_language(kYourScoreIs, g.g_LanguageSelected));
    d.text(mid, 180, WholeText(g.g_Score));
  } else {
    d.text_outlined(mid, 90, "High Scores", 2, kOutline);
    for (size_t r = 0; r < kRows; ++r) {
      if (row_alpha[r] <= 0) continue;
      const double y = kFirstRowY + kRowSpacing * static_cast<double>(r);
      d.set_alpha(row_alpha[r]);
      d.set_halign(eng::HAlign::Left);
      d.text_outlined(24, y, ShownName(g.g_HighScoreTable[r][0]), 2, kOutline);
      d.set_halign(eng::HAlign::Right);
      d.text_outlined(w.width() - 24, y, ShownName(g.g_HighScoreTable[r][1]), 2, kOutline);
    }
    d.set_alpha(1);
    d.set_font(0);
    d.set_halign(eng::HAlign::Center);
    const double below = kFirstRowY + kRowSpacing * kRows + 32;
    d.text_outlined(mid, below,
                    in_language(kYourLatestScore, g.g_LanguageSelected) + WholeText(g.g_Score), 2,
                    kOutline);
  }
  d.set_halign(eng::HAlign::Left);
}

}  // namespace tb

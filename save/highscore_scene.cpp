#include "save/highscore_scene.h"

#include <algorithm>

#include "engine/base/utf8.h"
#include "engine/gfx/draw.h"
#include "engine/services/highscores.h"
#include "engine/services/text_input.h"
#include "save/save.h"
#include "shell/fade.h"
#include "shell/game.h"
#include "shell/page.h"
#include "shell/platform.h"
#include "shell/scenes.h"
#include "shell/texts.h"

namespace tb {
namespace {

constexpr double kReturnSeconds = 20;
constexpr size_t kNameLength = 6;

constexpr int kTableFont = 3;   // the title, the rows and the score being entered
constexpr int kLatestFont = 0;  // the latest score under the table
constexpr double kTitleY = 90;
constexpr double kScoreY = 180;
constexpr double kRowMargin = 24;
constexpr std::string_view kTitle = "High Scores";
constexpr Texts kPrompt{"Enter your name.", "Immetti il tuo nome."};
constexpr Texts kPromptDefault{"None", "Niente"};

// The latest score's line: 32 px below where an eleventh row would stand.
constexpr double kLatestY = HighScore::kFirstRowY + HighScore::kRowSpacing * HighScore::kRows + 32;

std::string latest_score_line(double language, double score) {
  return std::string(InLanguage(kYourLatestScore, language)) + WholeText(score);
}

// Shows or hides every button of the type (Facebook_LogIn2,
// Facebook_Wall_Post, online/buttons.h) that the scene holds.
void show_buttons(eng::World& w, std::string_view type, bool shown) {
  w.set_all(type, [shown](eng::Entity& e) { e.visible = shown; });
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
    // The prompt has no Spanish text: Spanish shows the English one.
    // The table keeps six characters: the box takes no more, so nothing
    // typed is cut silently.
    dialog_id = w.dialogs().get_string_async(std::string(InLanguage(kPrompt, g.g_LanguageSelected)),
                                             std::string(InLanguage(kPromptDefault, g.g_LanguageSelected)),
                                             eng::PromptOptions{kNameLength, GameBoxLook(w)});
  } else {
    ShowTable(w);
  }
}

void HighScore::on_dialog(eng::World& w, const eng::DialogAnswer& a) {
  if (state != State::AwaitingName || a.id != dialog_id) return;
  Globals& g = G(w);
  if (a.ok && !a.text.empty()) {
    g.g_InputName = a.text;
  } else if (!a.ok || g.g_InputName.empty()) {
    // Cancelled, or an empty answer before any entry of this run.
    g.g_InputName = "KDX";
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
  if (eng::HighScoreList* list = game(w).high_scores) {
    // The newcomer goes below every equal score: its row is one past them.
    int above = 0;
    for (int rank = 1; rank <= list->size(); ++rank)
      if (list->score(rank) >= g.g_Score) ++above;
    new_row = above < kRows ? above : -1;
    list->add(g.g_InputName, g.g_Score);
  }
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
  DrawDimmedTitleBackdrop(w, d);
  d.set_font(kTableFont);
  d.set_valign(eng::VAlign::Top);
  d.set_halign(eng::HAlign::Center);
  if (g.g_HighScoreShowInsert == 1) {
    DrawPageText(d, mid, kTitleY, InLanguage(kYourScoreIs, g.g_LanguageSelected));
    DrawPageText(d, mid, kScoreY, WholeText(g.g_Score));
  } else {
    DrawPageText(d, mid, kTitleY, kTitle);
    for (size_t r = 0; r < kRows; ++r) {
      if (row_alpha[r] <= 0) continue;
      const double y = kFirstRowY + kRowSpacing * static_cast<double>(r);
      d.set_alpha(row_alpha[r]);
      d.set_halign(eng::HAlign::Left);
      DrawPageText(d, kRowMargin, y, ShownName(g.g_HighScoreTable[r][0]));
      d.set_halign(eng::HAlign::Right);
      DrawPageText(d, w.width() - kRowMargin, y, ShownName(g.g_HighScoreTable[r][1]));
      if (static_cast<int>(r) == new_row)
        DrawLitRing(d, kRowMargin, y, w.width() - kRowMargin, y + kRowSpacing - 12);
    }
    d.set_alpha(1);
    d.set_font(kLatestFont);
    d.set_halign(eng::HAlign::Center);
    DrawPageText(d, mid, kLatestY, latest_score_line(g.g_LanguageSelected, g.g_Score));
  }
  d.set_halign(eng::HAlign::Left);
}

std::vector<eng::TextBox> HighScoreTextBoxes(eng::World& w) {
  const double language = G(w).g_LanguageSelected;
  // The widest a row can be: six of the widest letter, and an eight-digit
  // score (more than a long game reaches) in the widest digit. Name and score
  // share the row, each with its border, and keep a gap between them.
  const std::string widest_name = "WWWWWW", widest_score = "44444444";
  constexpr double kGap = 24;
  const double page = w.width() - 2 * kRowMargin;
  std::vector<eng::TextBox> boxes;
  auto room = [&](std::string where, std::string text, int font, double width, double height) {
    eng::TextBox b;
    b.where = std::move(where);
    b.text = std::move(text);
    b.font = font;
    b.width = width;
    b.height = height;
    b.border = kPageTextBorderWidth;
    boxes.push_back(std::move(b));
  };
  room("title", std::string(kTitle), kTableFont, page, kScoreY - kTitleY);
  room("score being entered: label", std::string(InLanguage(kYourScoreIs, language)), kTableFont,
      page, kScoreY - kTitleY);
  room("score being entered", widest_score, kTableFont, page, HighScore::kRowSpacing);
  room("row: name and score", widest_name + widest_score, kTableFont,
      page - kGap - 2 * kPageTextBorderWidth, HighScore::kRowSpacing);
  room("latest score", latest_score_line(language, 44444444), kLatestFont, page,
      w.height() - kLatestY);
  // The name prompt in the text-input dialog, and its default text in the field.
  const eng::DialogLayout layout{w.overlay_width(), w.overlay_height(), GameBoxLook(w)};
  const eng::DialogStyle style;
  const eng::DialogRect heading = layout.heading(false), field = layout.field();
  eng::TextBox prompt;
  prompt.where = "name prompt";
  prompt.text = std::string(InLanguage(kPrompt, language));
  prompt.font = style.prompt_font;
  prompt.width = prompt.wrap = heading.x2 - heading.x1;
  prompt.height = heading.y2 - heading.y1;
  boxes.push_back(prompt);
  eng::TextBox initial;
  initial.where = "name prompt: default name";
  initial.text = std::string(InLanguage(kPromptDefault, language));
  initial.font = style.text_font;
  initial.width = field.x2 - field.x1 - 24;  // as much of the text as the field shows
  initial.height = field.y2 - field.y1;
  boxes.push_back(initial);
  return boxes;
}

}  // namespace tb

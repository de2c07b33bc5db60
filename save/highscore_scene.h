// The high-score scene: after a game that beat the table's last row it asks
// for a name and enters it, then shows the ten rows fading in from the last
// one and returns to the main menu after 20 seconds. Opened from the main
// menu it only shows the table. On phones it also shows one of the two
// Facebook buttons, which the scene must therefore create before this
// entity; the finished game's score goes to the leaderboard from online/'s
// part of the scene (online/register.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/gfx/text_fit.h"
#include "shell/texts.h"

namespace tb {

// Over the score of the game just ended: here while the name is awaited, and
// on the game-over picture.
inline constexpr Texts kYourScoreIs{"Your Score is", "Il tuo punteggio è", "Tu Puntaje es"};
inline constexpr Texts kYourLatestScore{"Your latest score is ", "Il tuo ultimo punteggio è ",
                                        "Tu último Puntaje es "};

class HighScore : public eng::Entity {
 public:
  enum class State { AwaitingName, EnteringName, ShowingTable };

  static constexpr int kRows = 10;
  static constexpr double kRowWaitStep = 12;  // frames between the rows' starts
  static constexpr double kRowFadeStep = 0.02;
  static constexpr double kFirstRowY = 180;
  static constexpr double kRowSpacing = 64;

  State state = State::ShowingTable;
  int dialog_id = 0;
  int64_t enter_frame = 0;               // the frame that enters the answered name
  int new_row = -1;                      // the row (0 the best) of the name just entered, marked
  std::array<double, kRows> row_wait{};  // frames before the row starts to appear
  std::array<double, kRows> row_alpha{};

  void on_create(eng::World& w) override;
  void on_dialog(eng::World& w, const eng::DialogAnswer& a) override;
  void on_step(eng::World& w) override;
  void on_timer(eng::World& w, int i) override;
  void on_draw_step(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;

  void EnterName(eng::World& w);
  void ShowTable(eng::World& w);
  // One frame of the rows' fade-in; it runs only while the table is drawn.
  void AdvanceRowFade();
};

// A name as the table draws it: invalid UTF-8 shows as U+FFFD, and a line
// break in a name cannot push its row onto the next one.
std::string ShownName(std::string_view name);

// The texts of the high-score scene in the current language, with the room
// each has: the widest name and score a row can hold share it.
std::vector<eng::TextBox> HighScoreTextBoxes(eng::World& w);

}  // namespace tb

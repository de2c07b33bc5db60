/*
 * Paces a match by counting frames: new rows, faster balls and enemies all come from countdowns
 * here. The number of rows created so far is the measure of difficulty, which sets the row
 * interval, the size of a refill, the brick kinds and the enemies. A step first handles leaving,
 * then suspension and pause, and then the countdowns, so a paused game does not advance them. Two
 * states stop repeated endings: g_ExitGame at 2 and out at 1.
 */
#include "play/control.h"

#include <string>

#include "play/play.h"
#include "save/save.h"
#include "shell/boot.h"
#include "shell/fade.h"
#include "shell/game.h"
#include "shell/scenes.h"
#include "play/bricks.h"
#include "play/ball.h"
#include "play/hud.h"

namespace tb {

Control* TheControl(eng::World& w) { return w.first_as<Control>("Control"); }

double RowSeconds(double l) {
  if (l < 7) return 15;
  if (l <= 9) return 14;
  if (l <= 12) return 13;
  if (l <= 14) return 12;
  if (l <= 17) return 11;
  return 10;
}

int RefillRows(double l) {
  if (l < 20) return 10;
  // Example: 22 rows created give 10 + 3 = 13 rows.
  if (l <= 24) return 10 + static_cast<int>(l - 19);
  return 16;
}

void CreateBrickRow(eng::World& w, int kind, double y) {
  for (int i = 0; i < 10; ++i) {
    // The columns run from x = 96 to 672. SetKind has to follow creation, since on_create has
    // already chosen a kind by height.
    auto& b = w.create_as<Brick>("Brick", 96 + 64 * i, y);
    b.SetKind(w, kind);
  }
}

void Control::on_create(eng::World& w) {
  Globals& g = G(w);
  w.draw().set_halign(eng::HAlign::Left);
  w.draw().set_colour(eng::kWhite);
  go = 0;
  out = 0;
  g.g_CreateBricks = seconds(15);
  g.g_BallIncreaseSpeed = seconds(20);
  MusicManager(w, 4 + w.random().irandom(4), 1, 1);
  timer[0] = static_cast<int>(seconds(10));
  if (g.g_InGameTutorial == 0) {
    w.create("ShowBallArea", 0, 0);
    w.create("ShowLeftArea", 0, 0);
    w.create("ShowRightArea", 0, 0);
  }
}

void Control::on_begin_step(eng::World& w) {
  // The enemy timer counts only while the game runs.
  hold_timers = G(w).g_PauseGame > 0;
}

void Control::PauseOnSuspend(eng::World& w) { PauseGame(w, *this, 120); }

void Control::on_step(eng::World& w) {
  Globals& g = G(w);
  if (g.g_ExitGame == 2) return;
  if (g.g_ExitGame == 1) {
    DestroyObjects(w);
    w.audio().stop_all();
    // The request moves from 1 to 2, so later steps return at once and the fade starts a single
    // time. This path does not go through EndGame.
    g.g_ExitGame = 2;
    FadeTo(w, room_GameOver);
    MusicManager(w, 0, 0, 0);
    return;
  }
  // No pause once the scene is closing: it would stop the fade-out halfway.
  if (w.system().suspended && g.g_PauseGame == 0 && !w.exists("fadeOutBlack")) {
    PauseOnSuspend(w);
    return;
  }
  if (g.g_PauseGame > 0) return;

  w.backdrops()[1].hspeed = -0.25;
  w.backdrops()[2].hspeed = -0.5;

  // The row countdown waits while the ball rests. Its warning appears 64 frames ahead of the row,
  // and CreateRow sets the next interval.
  if (g.g_CreateBricks != 0 && go == 1) {
    g.g_CreateBricks -= 1;
    if (g.g_CreateBricks == 64) w.create("CreateBricks", w.width() / 2, 120);
    if (g.g_CreateBricks == 0) CreateRow(w);
  }

  if (g.g_BrickCanMove > 0) g.g_BrickCanMove -= 2;

  if (g.g_BallIncreaseSpeed != 0) {
    g.g_BallIncreaseSpeed -= 1;
    if (g.g_BallIncreaseSpeed == 0) {
      // The speed rises by 1 every 20 seconds until the ceiling; the countdown goes on even there.
      if (g.g_BallSpeed < kBallSpeedCeiling) g.g_BallSpeed += 1;
      g.g_BallIncreaseSpeed = seconds(20);
    }
  }

  // The game is over when the ball is at rest, not captured, and no life is left. The test of out
  // is nested so that a finished game does not fall through to Refill.
  if (go == 0 && g.g_BallCapture == 0 && g.g_Lives <= 0) {
    if (out != 1) EndGame(w);
  } else if (!w.exists("Brick")) {
    Refill(w);
  }
}

void Control::CreateRow(eng::World& w) {
  Globals& g = G(w);
  const double l = g.g_AmountOfLinesCreated;
  int kind;
  // A requested row of strong bricks is used up by one row. Otherwise kind 7 can appear from 10
  // rows and kind 8 from 20.
  if (g.g_CreateBadBricks == 1) {
    kind = 8;
    g.g_CreateBadBricks = 0;
  } else {
    kind = static_cast<int>(w.random().irandom(l < 10 ? 6 : l < 20 ? 7 : 8));
  }
  CreateBrickRow(w, kind, 90);
  g.g_CreateBricks = seconds(RowSeconds(l));
  // When on_step calls this, it takes off 2 in the same step, leaving 32. That is 16 moves of 2
  // pixels, exactly one row of 32.
  g.g_BrickCanMove = 34;
  g.g_AmountOfLinesCreated = l + 1;
}

void Control::Refill(eng::World& w) {
  Globals& g = G(w);
  // The size is taken from the count before the new rows are added. With 22 rows, 13 are built,
  // from y = 120 down to 504.
  const int n = RefillRows(g.g_AmountOfLinesCreated);
  g.g_AmountOfLinesCreated += n;
  // A random brick kind, then the row's height: not swapped.
  for (int r = 0; r < n; ++r)
    // NOLINTNEXTLINE(bugprone-swapped-arguments)
    CreateBrickRow(w, static_cast<int>(w.random().irandom(7)), 120 + 32 * r);
}

void Control::EndGame(eng::World& w) {
  Globals& g = G(w);
  // The total must include this game's coins before SaveCoins writes it.
  g.g_TotalCoins += g.g_Coins;
  SaveCoins(w);
  g.g_HighScoreShowInsert = g.g_Score > TenthHighScore(g) ? 1 : 2;
  SaveGame(w);
  out = 1;
  FadeTo(w, room_GameOver);
  MusicManager(w, 0, 0, 0);
}

void Control::on_timer(eng::World& w, int i) {
  if (i != 0) return;
  const double l = G(w).g_AmountOfLinesCreated;
  int count = 1;
  double next = 10;
  // Below 5 rows no enemy comes, but the timer is still set again so that the count is checked
  // every 10 seconds.
  if (l < 5) count = 0, next = 10;
  else if (l <= 7) next = 30;
  else if (l <= 9) next = 20;
  else if (l <= 12) next = 15;
  else if (l <= 15) next = 10;
  else count = w.random().irandom(1) == 0 ? 1 : 2, next = 10;
  timer[0] = static_cast<int>(seconds(next));
  if (count == 1) {
    w.create(w.random().irandom(9) < 5 ? "Enemy01" : "Enemy02", -100, -100);
  } else if (count == 2) {
    w.create("Enemy01", -100, -100);
    w.create("Enemy02", -100, -100);
  }
}

}  // namespace tb

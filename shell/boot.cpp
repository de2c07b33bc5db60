#include "shell/boot.h"

#include <string>

#include "shell/fade.h"
#include "shell/game.h"
#include "shell/platform.h"

namespace tb {

int LanguageFromCode(const std::string& code) {
  if (code == "it") return 1;
  if (code == "es") return 2;
  return 0;
}

double StartingBalance(int platform_kind) {
  return RulesFor(platform_kind, eng::kBuildDefault).starting_balance;
}

void Init_Game(eng::World& w) {
  Globals& g = G(w);
  g.g_BoughtSlot = {-2, -2, -2};
  for (double* stock : g.stocks()) *stock = 0;
  g.g_BarExtraHealth = 0;

  g.g_BarExtraSpeed = g.g_BarExtraTime = g.g_BarExtraLucky = 0;
  g.g_TotalCoins = StartingBalance(w.system().platform_kind);
  g.g_SelectedItem = g.g_HowManyStars = -1;
  g.g_ExitGame = g.g_TutoPage = g.g_InGameTutorial = 0;
  g.g_MessageBoxTextIndex = g.g_MessageBoxResult = g.g_BestScoreSubmitted = 0;

  g.g_LanguageSelected = LanguageFromCode(w.system().language);

  g.g_HighScoreShowInsert = 0;
  g.g_LastMusicIndex = -1;

  GameReset(w);
  Fade_Init(w);
  w.random().seed_with(w.system().clock_seed);
  // The subsystems' own: the links, the price list, the save file, Facebook
  // and the leaderboard sign-in (game/build.cpp lists them).
  for (const WorldStep& step : game(w).startup) step(w);
}

void GameReset(eng::World& w) {
  Globals& g = G(w);
  g.g_BallSpeed = 7;
  for (double* v : {&g.g_MultiBallActive, &g.g_BallCapture, &g.g_BallDestroy, &g.g_BallSafe,
                    &g.g_BarProtection, &g.g_BarExtraSize, &g.g_Coins, &g.g_CoinsAttracted,
                    &g.g_DoubleCoins, &g.g_Fire, &g.g_FireDelay, &g.g_PauseGame,
                    &g.g_CreateBricks, &g.g_CreateBadBricks, &g.g_BallIncreaseSpeed,
                    &g.g_BrickCanMove, &g.g_AmountOfLinesCreated, &g.g_BadInvertMovement,
                    &g.g_BadSlowDownBar, &g.g_CannonCreted})
    *v = 0;
}

namespace {
std::string track_name(double n) { return "track" + std::to_string(static_cast<int>(n)); }
}  // namespace

void MusicManager(eng::World& w, double musname, double loop, double play) {
  Globals& g = G(w);
  if (!(g.g_MusicOnOff > 0)) return;
  if (play == 0) {
    if (g.g_LastMusicIndex != -1) w.audio().stop(g.g_LastMusicIndex);
    return;
  }
  if (play > 0) {
    const std::string name = track_name(musname);
    if (w.audio().is_playing(name)) return;
    if (g.g_LastMusicIndex != -1) w.audio().stop(g.g_LastMusicIndex);
    g.g_LastMusicIndex = w.audio().play(name, 10, loop == 1);
    w.audio().set_volume(g.g_LastMusicIndex, 0.7);
  }
}

void PlaySfx(eng::World& w, const char* name, int priority) {
  if (G(w).g_SFXOnOff > 0) w.audio().play(name, priority, false);
}

void PlaySfxOnce(eng::World& w, const char* name, int priority) {
  if (G(w).g_SFXOnOff > 0 && !w.audio().is_playing(name)) w.audio().play(name, priority, false);
}

}  // namespace tb

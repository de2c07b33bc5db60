/*
 * Brings the game to its starting state and puts music and effects behind the player's switches.
 * Init_Game fills the globals first and runs the registered steps last, so SaveInit can replace
 * defaults with saved values. MusicManager keeps the last track's handle in g_LastMusicIndex,
 * where -1 means there is nothing to stop.
 */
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
  // A new player's globals, but the two that depend on the device.
  ResetGlobals(g, Lifecycle::Start);
  g.g_TotalCoins = StartingBalance(w.system().platform_kind);
  g.g_LanguageSelected = LanguageFromCode(w.system().language);

  GameReset(w);
  Fade_Init(w);
  w.random().seed_with(w.system().clock_seed);
  // The subsystems' own: the links, the price list, the save file, Facebook
  // and the leaderboard sign-in (game/build.cpp lists them).
  for (const WorldStep& step : game(w).startup) step(w);
}

void GameReset(eng::World& w) {
  Globals& g = G(w);
  ResetGlobals(g, Lifecycle::Game);
  ResetGlobals(g, Lifecycle::Life);
}

namespace {
std::string track_name(double n) { return "track" + std::to_string(static_cast<int>(n)); }
}  // namespace

void MusicManager(eng::World& w, double musname, double loop, double play) {
  Globals& g = G(w);
  // With music off a stop request does nothing either, so a caller has to stop the track before
  // clearing the switch.
  if (!(g.g_MusicOnOff > 0)) return;
  if (play == 0) {
    if (g.g_LastMusicIndex != -1) w.audio().stop(g.g_LastMusicIndex);
    return;
  }
  if (play > 0) {
    const std::string name = track_name(musname);
    // Asking for the track that is already playing must not restart it; a different one is stopped
    // below before the new one starts.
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

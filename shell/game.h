// The game's own state, kept by the world: the globals, the services the
// rules call beyond the runtime's own, and the start-up steps the
// subsystems contributed (game/build.cpp assembles them).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/services/online_record.h"
#include "shell/globals.h"
#include "shell/scenes.h"

namespace eng {
class IniStorage;
class HighScoreList;
}  // namespace eng

namespace tb {

using WorldStep = std::function<void(eng::World&)>;

// One call the game made to a service outside it (engine/services/online_record.h).
using OnlineRecord = eng::OnlineRecord;

struct Game {
  Globals g;
  eng::IniStorage* ini = nullptr;
  eng::HighScoreList* high_scores = nullptr;
  // What Init_Game runs after the shell's own defaults, in subsystem order
  // (filled from GameSetup::startup by InstallGame).
  std::vector<WorldStep> startup;
  // The link settings by name (menus/links.h); a missing one is empty.
  std::map<std::string, std::string> links;
  // Every call the game made to a service outside it (a score posted, a
  // link opened), in order, for outside checks: the state dump lists them.
  eng::OnlineCalls online;
  // The scene the first scene leads to: the logo, unless told otherwise.
  int first_scene = kDefaultFirstScene;
  // The player's last press was a key or a pad button, not a click or a
  // touch (menus/focus.h): a page that opens then lights its first button.
  bool keys_in_use = false;
  // Runs right after start-up, before the first scene after it starts (the
  // command line's --set).
  WorldStep after_init;
};

inline Game& game(eng::World& w) { return *static_cast<Game*>(w.user()); }
inline Globals& G(eng::World& w) { return game(w).g; }

// Frames per second of the game's logic; "N seconds" is N * kFps frames.
inline constexpr int kFps = 60;
inline constexpr double seconds(double s) { return s * kFps; }

}  // namespace tb

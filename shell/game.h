// The game's own state, kept by the world: the globals and the services the
// rules call beyond the runtime's own.
#pragma once

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "shell/globals.h"

namespace eng {
class IniStorage;
class HighScoreList;
}  // namespace eng

namespace tb {

class Leaderboard;
class Facebook;

struct Game {
  Globals g;
  eng::IniStorage* ini = nullptr;
  eng::HighScoreList* high_scores = nullptr;
  Leaderboard* leaderboard = nullptr;
  Facebook* facebook = nullptr;
  // The scene the first scene leads to: the logo, unless told otherwise.
  int first_scene = 1;
  // Runs right after start-up, before the first scene after it starts (the
  // command line's --set).
  std::function<void(eng::World&)> after_init;
};

inline Game& game(eng::World& w) { return *static_cast<Game*>(w.user()); }
inline Globals& G(eng::World& w) { return game(w).g; }

// Frames per second of the game's logic; "N seconds" is N * kFps frames.
inline constexpr int kFps = 60;
inline constexpr double seconds(double s) { return s * kFps; }

// Every entity type of the game.
void register_types(eng::TypeRegistry& types);
// The thirteen scenes.
void add_scenes(eng::World& w);

}  // namespace tb

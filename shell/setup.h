// How the subsystems plug into the game. Each subsystem has one function,
// `void Register<Name>(GameSetup&)` in <folder>/register.cpp, that adds
// its entity types, the code of its scenes and its start-up steps; the top
// of the game (game/build.cpp) calls them all, in one list. A scene's code
// may come from several subsystems (the high-score scene holds the table of
// save/ and the leaderboard post of online/): each part runs in the order
// the subsystems were registered.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/world.h"
#include "shell/game.h"
#include "shell/scenes.h"

namespace tb {

// Adds its events for the frame about to run (the world's frame + 1) to the
// frame's input: an input script, a replay, the autoplayer.
using EventSource = std::function<void(eng::World&, std::vector<eng::RawEvent>&)>;

struct SceneCode {
  // What the scene holds from its start (backdrops, entities).
  std::vector<WorldStep> setup;
  // Its start code, after the placed entities exist.
  std::vector<WorldStep> start;
};

struct GameSetup {
  explicit GameSetup(eng::TypeRegistry& t) : types(t) {}

  eng::TypeRegistry& types;
  std::array<SceneCode, kRoomCount> scenes{};
  // Run once by Init_Game, after the shell's defaults, the per-game reset,
  // the fades and the seeding of the random generator.
  std::vector<WorldStep> startup;

  SceneCode& scene(Room room) { return scenes[static_cast<size_t>(room)]; }
  void on_setup(Room room, WorldStep f) { scene(room).setup.push_back(std::move(f)); }
  void on_start(Room room, WorldStep f) { scene(room).start.push_back(std::move(f)); }
  void on_startup(WorldStep f) { startup.push_back(std::move(f)); }

  // Aids for demos and benchmarks that the command line turns on, given by
  // the subsystem that has them (play/): a new autoplayer, and the full
  // field that benchmarks measure (its start is false outside a game scene;
  // its keeping runs after every frame).
  std::function<EventSource()> autoplayer;
  std::function<bool(eng::World&)> start_bench_field;
  WorldStep keep_bench_field;
};

// Adds the scenes of kScenes to the world with the code the subsystems
// gave them, and hands the start-up steps to the game state. The world's
// user object must be the Game already.
void InstallGame(eng::World& w, const GameSetup& setup);

}  // namespace tb

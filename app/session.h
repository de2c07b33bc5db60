// One run of the game, built once: the services (the platform's where it
// gives them, the headless ones otherwise), the local online services with
// every call recorded, the game state, the world with the game installed,
// and the frame routine. Drivers (app/drivers.h) run it; the binary, the
// tests' harness and the save fuzzer all build the game through it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/data.h"
#include "app/frame.h"
#include "engine/base/log.h"
#include "engine/core/world.h"
#include "engine/services/dialogs.h"
#include "engine/services/highscores.h"
#include "engine/services/ini.h"
#include "engine/services/local_online.h"
#include "engine/services/online_record.h"
#include "engine/services/system.h"
#include "shell/game.h"
#include "shell/scenes.h"
#include "shell/setup.h"

namespace tb {

// The local leaderboard's file, beside the save.
inline constexpr const char* kLeaderboardFile = "leaderboard.ini";

struct SessionConfig {
  eng::SystemInfo system;
  // Sprites and the sounds' lengths; none: empty tables (start-up only).
  const GameData* data = nullptr;
  // The platform's services; each one left null is the headless one the
  // session keeps (no drawing, silence that keeps time, a log in memory,
  // dialogs answered by the input script, the save files in memory).
  eng::Renderer* renderer = nullptr;
  eng::Audio* audio = nullptr;
  eng::Log* log = nullptr;
  eng::Dialogs* dialogs = nullptr;
  eng::IniStorage* save = nullptr;
  eng::IniStorage* board_file = nullptr;  // the local leaderboard's file
  eng::UrlOpener* urls = nullptr;         // none: links are recorded, opened nowhere
  // The local online services' options (online.ini's).
  eng::LocalOnlineConfig online;
  // Where the first scene leads; -1: the game's own choice (the logo).
  int first_scene = -1;
  // Run right after start-up, before the first scene after it starts.
  WorldStep after_init;
  // Types of a test's own, added after the game's.
  std::function<void(eng::TypeRegistry&)> extra_types;
  // Receives each line of a recording (frames.h), the dialogs' answers too.
  FrameRunner::LineSink record;
  // False: the start-up steps only, no scenes (the save fuzzer).
  bool scenes = true;
};

class Session {
 public:
  explicit Session(SessionConfig c);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Starts the world at its first scene; with `box` 0 or more, opens the
  // message box on that content once the scene has started.
  void start(int box = -1);
  // Plays the game's autoplayer after the script's events; keeps the
  // benchmarks' full field if the world is in a game scene (false if not).
  void autoplay();
  bool keep_bench_field();

  eng::World& world() { return *world_; }
  Game& game() { return game_; }
  FrameRunner& frames() { return frames_; }
  eng::SystemInfo& system() { return system_; }
  eng::Dialogs& dialogs() { return *dialogs_; }
  eng::IniStorage& save() { return *game_.ini; }
  eng::HighScoreList& high_scores() { return high_scores_; }
  eng::LocalLeaderboard& leaderboard() { return *leaderboard_; }
  eng::LocalFacebook& facebook() { return *facebook_; }
  // The headless services the session keeps, in use where none was given.
  eng::HeadlessAudio& headless_audio() { return audio_; }
  eng::MemoryLog& memory_log() { return log_; }
  eng::ScriptedDialogs& scripted_dialogs() { return scripted_dialogs_; }
  eng::MemoryIni& memory_save() { return memory_save_; }
  eng::MemoryIni& memory_board_file() { return memory_board_; }

 private:
  class RecordedDialogs;

  eng::SystemInfo system_;
  eng::NullRenderer renderer_;
  eng::HeadlessAudio audio_;
  eng::MemoryLog log_;
  eng::ScriptedDialogs scripted_dialogs_{eng::DialogLayout{kSceneWidth, kSceneHeight}};
  eng::MemoryIni memory_save_;
  eng::MemoryIni memory_board_;
  eng::SpriteTable no_sprites_;
  std::unique_ptr<RecordedDialogs> recorded_dialogs_;
  eng::Dialogs* dialogs_ = nullptr;
  eng::HighScoreList high_scores_;
  std::unique_ptr<eng::LocalLeaderboard> leaderboard_;
  std::unique_ptr<eng::LocalFacebook> facebook_;
  std::unique_ptr<eng::RecordedLeaderboard> recorded_leaderboard_;
  std::unique_ptr<eng::RecordedFacebook> recorded_facebook_;
  eng::TypeRegistry types_;
  GameSetup setup_{types_};
  Game game_;
  FrameRunner frames_;
  std::unique_ptr<eng::World> world_;
};

}  // namespace tb

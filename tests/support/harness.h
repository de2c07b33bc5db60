// Boots the real game with headless services: the same world, scenes and
// rules as the binary, driven frame by frame from a test.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data.h"
#include "app/script.h"
#include "app/session.h"
#include "engine/core/world.h"
#include "engine/services/highscores.h"
#include "engine/services/ini.h"
#include "engine/services/local_online.h"
#include "engine/services/online_record.h"
#include "engine/services/urls.h"
#include "shell/game.h"

namespace test {

class Harness {
 public:
  struct Config {
    std::string language = "en";
    int platform_kind = 0;
    std::string build_config = "Default";
    uint64_t seed = 1;
    int first_scene = 1;  // where the first scene leads
    // The save file's text before start-up; none: a first run.
    std::optional<std::string> save_text;
    // Keeps the save in real files in this folder instead of in memory.
    std::string save_dir;
    // The local online services' options (online.ini's).
    eng::LocalOnlineConfig online;
    // Draws through this renderer (kept by the caller) instead of none.
    eng::Renderer* renderer = nullptr;
    // The date the system gives (a replay's), and globals set after
    // start-up as --set does.
    std::optional<eng::Date> date;
    std::vector<std::pair<std::string, std::string>> sets;
    // Types of the test's own, added after the game's.
    std::function<void(eng::TypeRegistry&)> extra_types;
  };
  explicit Harness(Config c);
  Harness() : Harness(Config{}) {}

  eng::World& w() { return s_->world(); }
  tb::Globals& g() { return s_->game().g; }
  eng::HeadlessAudio& audio() { return s_->headless_audio(); }
  eng::MemoryLog& log() { return s_->memory_log(); }
  eng::ScriptedDialogs& dialogs() { return s_->scripted_dialogs(); }
  eng::SystemInfo& system() { return s_->system(); }
  eng::RecordingUrls& urls() { return urls_; }
  tb::Game& game() { return s_->game(); }
  tb::Session& session() { return *s_; }
  // The save storage in use: the in-memory one unless a save_dir was given.
  eng::IniStorage& ini() { return s_->save(); }
  eng::MemoryIni& memory_ini() { return s_->memory_save(); }
  // The in-memory save file's text (created empty if missing).
  std::string& save_file();
  eng::HighScoreList& high_scores() { return s_->high_scores(); }
  eng::LocalLeaderboard& leaderboard() { return s_->leaderboard(); }
  eng::LocalFacebook& facebook() { return s_->facebook(); }
  eng::MemoryIni& leaderboard_file() { return s_->memory_board_file(); }
  // Every online operation the game made, in order.
  const std::vector<eng::OnlineRecord>& online() const { return s_->game().online.entries(); }
  // Those of one service and kind ("leaderboard", "post").
  std::vector<eng::OnlineRecord> online(std::string_view service, std::string_view op) const;
  // The leaderboard posts sent, in order.
  struct Post {
    std::string board;
    double value;
  };
  std::vector<Post> posts() const;

  // One frame with these input events (none by default), through the same
  // frame routine as the game: a press and a release of the same key or
  // pointer in one call are seen in this frame and the next.
  void step(std::vector<eng::RawEvent> events = {});
  void steps(int n);
  // Steps until the scene number is `scene`; returns the frame, or -1.
  int64_t run_until_scene(int scene, int limit = 2000);
  void press(double x, double y);     // press this frame, release the next
  // Plays an input script (the --input format) from the next frame on, its
  // frame numbers counted as the world counts them.
  void play_script(std::vector<tb::ScriptEvent> script);
  // Turns on the simple player of --autoplay, after the other events.
  void autoplay() { s_->autoplay(); }
  void key_down(eng::Key k) { step({{eng::RawEvent::Kind::KeyDown, k}}); }
  void key_up(eng::Key k) { step({{eng::RawEvent::Kind::KeyUp, k}}); }

 private:
  tb::GameData data_;
  eng::RecordingUrls urls_;
  std::unique_ptr<eng::FileIni> file_ini_;
  std::unique_ptr<tb::Session> s_;
};

}  // namespace test

#include "tests/support/harness.h"

#include <cstdio>
#include <cstdlib>

#include "app/state_io.h"
#include "game/game.h"
#include "save/save.h"
#include "shell/scenes.h"

namespace test {

Harness::Harness(Config c) {
  const std::string err = tb::LoadGameData(TB_DATA_DIR, data_);
  if (!err.empty()) {
    std::fprintf(stderr, "test data: %s\n", err.c_str());
    std::abort();
  }
  audio_ = eng::HeadlessAudio(data_.sound_frames);
  system_.language = c.language;
  system_.platform_kind = c.platform_kind;
  system_.build_config = c.build_config;
  system_.clock_seed = c.seed;
  system_.game_id = TB_GAME_ID;
  if (c.date) system_.date = *c.date;
  if (c.save_text) memory_ini_.files[tb::kSaveName] = *c.save_text;
  if (!c.save_dir.empty()) file_ini_ = std::make_unique<eng::FileIni>(c.save_dir);
  game_.ini = file_ini_ ? static_cast<eng::IniStorage*>(file_ini_.get()) : &memory_ini_;
  game_.high_scores = &high_scores_;
  tb::GameSetup setup(types_);
  tb::BuildGame(setup);
  if (c.extra_types) c.extra_types(types_);
  leaderboard_ = std::make_unique<eng::LocalLeaderboard>(c.online.leaderboard, board_ini_,
                                                         "leaderboard.ini", system_);
  facebook_ = std::make_unique<eng::LocalFacebook>(c.online.facebook);
  game_.online.attach([this] { return world_ ? world_->frame() : 0; }, &log_);
  recorded_leaderboard_ = std::make_unique<eng::RecordedLeaderboard>(*leaderboard_, game_.online);
  recorded_facebook_ = std::make_unique<eng::RecordedFacebook>(*facebook_, game_.online);
  eng::Renderer* renderer = c.renderer ? c.renderer : &renderer_;
  eng::Services s{renderer,     &audio_, &log_, &dialogs_, &system_, recorded_leaderboard_.get(),
                  recorded_facebook_.get(), &urls_};
  world_ = std::make_unique<eng::World>(types_, data_.sprites, s);
  world_->set_overlay_size(tb::kSceneWidth, tb::kSceneHeight);
  world_->set_user(&game_);
  game_.first_scene = c.first_scene;
  if (!c.sets.empty())
    game_.after_init = [sets = c.sets](eng::World& w) {
      for (const auto& [name, value] : sets) tb::SetGlobal(tb::G(w), name, value);
    };
  frames_.set_dialogs(&dialogs_);
  tb::InstallGame(*world_, setup);
  world_->start(0);
}

std::string& Harness::save_file() { return memory_ini_.files[tb::kSaveName]; }

void Harness::step(std::vector<eng::RawEvent> events) {
  frames_.queue().push(events);
  frames_.run(*world_);
}

std::vector<eng::OnlineRecord> Harness::online(std::string_view service, std::string_view op) const {
  std::vector<eng::OnlineRecord> out;
  for (const eng::OnlineRecord& e : game_.online)
    if (e.service == service && e.op == op) out.push_back(e);
  return out;
}

std::vector<Harness::Post> Harness::posts() const {
  std::vector<Post> out;
  for (const eng::OnlineRecord& e : online("leaderboard", "post"))
    out.push_back({std::get<std::string>(*e.find("board")), std::get<double>(*e.find("value"))});
  return out;
}

void Harness::play_script(std::vector<tb::ScriptEvent> script) {
  frames_ = tb::FrameRunner(std::move(script));
  frames_.set_dialogs(&dialogs_);
}

void Harness::steps(int n) {
  for (int i = 0; i < n; ++i) step();
}

int64_t Harness::run_until_scene(int scene, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (world_->scene() == scene) return world_->frame();
    step();
  }
  return world_->scene() == scene ? world_->frame() : -1;
}

void Harness::press(double x, double y) {
  step({{eng::RawEvent::Kind::PointerDown, eng::Key::Left, 0, x, y}});
  step({{eng::RawEvent::Kind::PointerUp, eng::Key::Left, 0, x, y}});
}

}  // namespace test

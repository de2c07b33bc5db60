/*
 * Turns a test's configuration into a running game session and drives it a frame at a time. The
 * constructor loads the data, fills in the session's settings and starts it; after that, input
 * reaches the game through step, which the other stepping and pressing helpers build on. The
 * online queries only filter the game's record of operations and change nothing.
 */
#include "tests/support/harness.h"

#include <cstdio>
#include <cstdlib>

#include "app/state_io.h"
#include "save/save.h"

namespace test {

Harness::Harness(Config c) {
  const std::string err = tb::LoadGameData(TB_DATA_DIR, data_);
  if (!err.empty()) {
    std::fprintf(stderr, "test data: %s\n", err.c_str());
    std::abort();
  }
  tb::SessionConfig sc;
  sc.system.language = c.language;
  sc.system.platform_kind = c.platform_kind;
  sc.system.build_config = c.build_config;
  sc.system.clock_seed = c.seed;
  sc.system.game_id = TB_GAME_ID;
  if (c.date) sc.system.date = *c.date;
  sc.data = &data_;
  sc.renderer = c.renderer;
  sc.urls = &urls_;
  // The session gets a bare pointer, so the harness owns the storage; being declared before the
  // session, it is also destroyed after it.
  if (!c.save_dir.empty()) {
    file_ini_ = std::make_unique<eng::FileIni>(c.save_dir);
    sc.save = file_ini_.get();
  }
  sc.online = c.online;
  sc.first_scene = c.first_scene;
  sc.extra_types = c.extra_types;
  // The callback holds its own copy of the list, as c ends with the constructor.
  if (!c.sets.empty())
    sc.after_init = [sets = c.sets](eng::World& w) {
      for (const auto& [name, value] : sets) tb::SetGlobal(tb::G(w), name, value);
    };
  s_ = std::make_unique<tb::Session>(std::move(sc));
  // Has to come after the session exists and before start, or start-up would not find the text.
  if (c.save_text) save_file() = *c.save_text;
  s_->start();
}

std::string& Harness::save_file() { return s_->memory_save().files[tb::kSaveName]; }

void Harness::step(std::vector<eng::RawEvent> events) {
  s_->frames().queue().push(events);
  s_->frames().run(w());
}

std::vector<eng::OnlineRecord> Harness::online(std::string_view service, std::string_view op) const {
  std::vector<eng::OnlineRecord> out;
  for (const eng::OnlineRecord& e : s_->game().online)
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
  s_->frames().add_source(tb::ScriptPlayer(std::move(script), &s_->dialogs()));
}

void Harness::steps(int n) {
  for (int i = 0; i < n; ++i) step();
}

// Looks before each step, so a scene already showing costs no frame, and once more after the last
// one.
int64_t Harness::run_until_scene(int scene, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (w().scene() == scene) return w().frame();
    step();
  }
  return w().scene() == scene ? w().frame() : -1;
}

void Harness::press(double x, double y) {
  step({{eng::RawEvent::Kind::PointerDown, eng::Key::Left, 0, x, y}});
  step({{eng::RawEvent::Kind::PointerUp, eng::Key::Left, 0, x, y}});
}

}  // namespace test

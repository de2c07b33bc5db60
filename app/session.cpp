/*
 * Wires up one run, using the caller's services where given and mostly the session's own where
 * not. The online services, and the dialogs when a recording is made, are wrapped so that what
 * passes through is noted, and the World gets the wrapped ones. It is built late because it takes
 * those services and the filled type registry. start then sets it going, while autoplay and
 * keep_bench_field add their steps to the frame routine.
 */
#include "app/session.h"

#include <optional>
#include <utility>
#include <vector>

#include "game/build.h"
#include "shell/scenes.h"

namespace tb {

// Passes every call on, and writes each answer the game takes into the
// recording at the frame that takes it.
class Session::RecordedDialogs : public eng::Dialogs {
 public:
  RecordedDialogs(eng::Dialogs& inner, FrameRunner& frames) : inner_(inner), frames_(frames) {}
  // Set once the world exists; until then poll passes answers on unrecorded.
  void set_world(const eng::World* w) { world_ = w; }
  int get_string_async(const std::string& p, const std::string& i,
                       const eng::PromptOptions& o) override {
    return inner_.get_string_async(p, i, o);
  }
  void show_message(const std::string& text) override { inner_.show_message(text); }
  std::optional<eng::DialogAnswer> poll() override {
    auto a = inner_.poll();
    if (a && world_) {
      std::string text = a->text;
      // A line break would split the recorded line in two, and the second half would be read as an
      // event of its own. The copy is changed; the game still gets the original text.
      for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
      frames_.record(world_->frame(), a->ok ? "answer ok " + text : "answer cancel");
    }
    return a;
  }
  // Not recorded here, as poll writes the answer when the game takes it.
  bool answer(bool ok, const std::string& text) override { return inner_.answer(ok, text); }
  bool blocking() const override { return inner_.blocking(); }
  void draw(eng::Draw& d) override { inner_.draw(d); }
  void feed(eng::Input& in) override { inner_.feed(in); }
  bool open() const override { return inner_.open(); }
  const std::vector<std::string>& shown() const override { return inner_.shown(); }

 private:
  eng::Dialogs& inner_;
  FrameRunner& frames_;
  const eng::World* world_ = nullptr;
};

Session::Session(SessionConfig c) : system_(std::move(c.system)) {
  if (c.data) audio_ = eng::HeadlessAudio(c.data->sound_frames);
  eng::Log& log = c.log ? *c.log : log_;
  dialogs_ = c.dialogs ? c.dialogs : &scripted_dialogs_;
  if (c.record) {
    recorded_dialogs_ = std::make_unique<RecordedDialogs>(*dialogs_, frames_);
    // Repointed after the wrapper has taken the inner service, which it holds by reference.
    dialogs_ = recorded_dialogs_.get();
    frames_.set_recorder(std::move(c.record));
  }
  game_.ini = c.save ? c.save : &memory_save_;
  game_.high_scores = &high_scores_;
  if (c.first_scene >= 0) game_.first_scene = c.first_scene;
  game_.after_init = std::move(c.after_init);

  // setup_ was made from types_, which must be filled, extra types included, before the World is
  // built from it.
  BuildGame(setup_);
  if (c.extra_types) c.extra_types(types_);

  // Every operation the game makes on the online services is recorded on
  // the way to the local ones.
  leaderboard_ = std::make_unique<eng::LocalLeaderboard>(
      c.online.leaderboard, c.board_file ? *c.board_file : memory_board_, kLeaderboardFile, system_,
      kSceneWidth, kSceneHeight);
  facebook_ = std::make_unique<eng::LocalFacebook>(c.online.facebook);
  // world_ is still null here, so the callback tests it and gives 0 until the world is made.
  game_.online.attach([this] { return world_ ? world_->frame() : 0; }, &log);
  recorded_leaderboard_ = std::make_unique<eng::RecordedLeaderboard>(*leaderboard_, game_.online);
  recorded_facebook_ = std::make_unique<eng::RecordedFacebook>(*facebook_, game_.online);

  eng::Services s;
  s.renderer = c.renderer ? c.renderer : &renderer_;
  s.audio = c.audio ? c.audio : &audio_;
  s.log = &log;
  s.dialogs = dialogs_;
  s.system = &system_;
  s.leaderboard = recorded_leaderboard_.get();
  s.facebook = recorded_facebook_.get();
  s.between_frames = {recorded_leaderboard_.get(), recorded_facebook_.get()};
  s.urls = c.urls;
  // world_ is the last member declared, so it is destroyed first, while the session's own services
  // it was given are still alive.
  world_ = std::make_unique<eng::World>(types_, c.data ? c.data->sprites : no_sprites_, s);
  world_->set_overlay_size(kSceneWidth, kSceneHeight);
  world_->set_user(&game_);
  if (c.scenes) InstallGame(*world_, setup_);
  else game_.startup = setup_.startup;
  if (recorded_dialogs_) recorded_dialogs_->set_world(world_.get());
}

// Defined here because the unique_ptr needs RecordedDialogs complete, and the header just declares
// it.
Session::~Session() = default;

void Session::start(int box) {
  world_->start(0);
  if (box >= 0) OpenStartBox(*world_, box);
}

void Session::autoplay() {
  if (setup_.autoplayer) frames_.add_source(setup_.autoplayer());
}

bool Session::keep_bench_field() {
  if (!setup_.start_bench_field || !setup_.start_bench_field(*world_)) return false;
  frames_.add_after_frame(setup_.keep_bench_field);
  return true;
}

}  // namespace tb

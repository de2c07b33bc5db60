// One logic frame, the same for the window, the headless run and the tests:
// the script's and the autoplayer's events join what the platform delivered,
// the input takes the frame's share of them, and the world steps.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/services/dialogs.h"
#include "play/autoplay.h"

namespace tb {

class FrameRunner {
 public:
  FrameRunner() = default;
  explicit FrameRunner(std::vector<ScriptEvent> script) : script_(std::move(script)) {}

  void set_autoplay(bool on) { autoplay_.reset(); if (on) autoplay_.emplace(); }
  void set_bench_field(bool on) { bench_field_ = on; }
  void set_dialogs(eng::Dialogs* d) { dialogs_ = d; }

  // Where the platform's events wait until a frame takes them.
  eng::EventQueue& queue() { return queue_; }

  // Receives, for each frame, a script line ("FRAME EVENT ARGS") for every
  // event the frame took and every change of suspension: a replay of them
  // is the same game.
  using LineSink = std::function<void(const std::string&)>;
  void set_recorder(LineSink sink) { record_ = std::move(sink); }
  void record(int64_t frame, const std::string& event) {
    if (record_) record_(std::to_string(frame) + " " + event);
  }

  // Runs the next frame; `render` false skips drawing it (a catch-up step
  // whose picture nobody would see).
  void run(eng::World& w, bool render = true);

 private:
  void feed_script(eng::World& w, int64_t frame);
  void tap(eng::World& w, const ScriptEvent& e, int64_t frame);

  std::vector<ScriptEvent> script_;
  size_t next_ = 0;  // the script is in frame order
  std::vector<std::pair<int64_t, eng::Vec2>> releases_;
  std::optional<Autoplay> autoplay_;
  bool bench_field_ = false;
  eng::Dialogs* dialogs_ = nullptr;
  eng::EventQueue queue_;
  std::vector<eng::RawEvent> frame_events_;
  LineSink record_;
  bool recorded_suspended_ = false;
};

}  // namespace tb

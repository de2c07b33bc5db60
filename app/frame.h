// One logic frame, the same for every driver and the tests: the events of
// the sources plugged in (an input script or replay, the autoplayer) join
// what the platform delivered, the input takes the frame's share of them,
// the world steps, and the hooks after a frame run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "shell/setup.h"

namespace tb {

class FrameRunner {
 public:
  // Sources give their events in the order they were added.
  void add_source(EventSource s) { sources_.push_back(std::move(s)); }
  void add_after_frame(WorldStep hook) { after_frame_.push_back(std::move(hook)); }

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
  // The frame being run, or the last one run (0 before the first).
  int64_t frame_now() const { return frame_now_; }

 private:
  std::vector<EventSource> sources_;
  std::vector<WorldStep> after_frame_;
  eng::EventQueue queue_;
  std::vector<eng::RawEvent> source_events_;
  std::vector<eng::RawEvent> frame_events_;
  LineSink record_;
  bool recorded_suspended_ = false;
  int64_t frame_now_ = 0;
};

}  // namespace tb

#include "app/drivers.h"

#include <algorithm>
#include <cstdio>

namespace tb {
namespace {

constexpr int kMaxCatchUp = 5;

int load_failed(const std::string& error) {
  std::fprintf(stderr, "tibbo-bonkle: %s\n", error.c_str());
  return 1;
}

}  // namespace

void Photos::take(int64_t frame, eng::Log& log) const {
  for (const auto& [f, path] : frames) {
    if (f != frame || !save) continue;
    if (std::string err = save(path); !err.empty()) log.line(err);
  }
}

int HeadlessDriver::loop(Session& s, const Photos* photos) {
  eng::World& w = s.world();
  while (frames_ < 0 || w.frame() < frames_) {
    s.frames().run(w);
    if (photos) photos->take(w.frame(), w.log());
    if (check_)
      if (std::string err = check_(); !err.empty()) return load_failed(err);
    if (w.quit_requested()) break;
  }
  return 0;
}

int HeadlessDriver::run(Session& s) { return loop(s, nullptr); }

int OffscreenDriver::run(Session& s) { return loop(s, &photos_); }

WindowDriver::WindowDriver(Session& s, Config c) : s_(s), c_(std::move(c)) {
  last_ = c_.clock();
  stats_.start = last_;
}

bool WindowDriver::more() const {
  return running_ && (c_.frames < 0 || s_.world().frame() < c_.frames);
}

// What the window delivered waits in the frame runner's queue until a logic
// step takes it: a pass with no step to run (a fast display, or presenting
// that does not wait) loses nothing.
bool WindowDriver::pass() {
  if (!more()) return false;
  eng::World& w = s_.world();
  FrameRunner& frames = s_.frames();
  running_ = c_.screen->pump(frames.queue(), s_.system());
  const bool saving = c_.saving && c_.saving();
  if (s_.dialogs().blocking() || saving) {
    // A message holds the game: no frame runs and the box is drawn alone.
    // So does a save not yet durable, leaving its frame on the screen.
    if (!saving) {
      c_.renderer->begin_frame(eng::kBlack);
      s_.dialogs().draw(w.draw());
      c_.renderer->end_frame();
      c_.screen->present();
    }
    c_.screen->hold();
    last_ = c_.clock();
    acc_ = 0;
    return more();
  }
  const double now = c_.clock();
  acc_ += now - last_;
  last_ = now;
  if (acc_ > kStep * kMaxCatchUp) {  // slow down, don't spiral
    stats_.dropped += static_cast<int64_t>((acc_ - kStep * kMaxCatchUp) / kStep);
    acc_ = kStep * kMaxCatchUp;
  }
  int due = static_cast<int>(acc_ / kStep);
  // Input that arrives while no step is due is answered at once: one step
  // may run up to a frame ahead of the schedule (the one after it then waits
  // the longer), so a press reaches the screen without waiting for its
  // step's turn, and the game still runs kFps steps a second.
  if (due == 0 && acc_ >= 0 && frames.queue().size() > 0) {
    due = 1;
    ++stats_.early;
  }
  if (c_.frames >= 0) due = static_cast<int>(std::min<int64_t>(due, c_.frames - w.frame()));
  // A pass ends on a frame that is to be photographed, so it is drawn.
  for (const auto& [sf, path] : c_.photos.frames)
    if (sf > w.frame()) due = static_cast<int>(std::min<int64_t>(due, sf - w.frame()));
  const double work_start = c_.clock();
  int steps = 0;
  bool drew = false;
  while (running_ && steps < due) {
    if (steps > 0) running_ = c_.screen->pump(frames.queue(), s_.system());
    // Only the last step of a pass is drawn: the others' pictures would be
    // replaced before anyone saw them.
    const bool drawn = steps == due - 1;
    const int scene = w.scene();
    const double step_start = c_.clock();
    frames.run(w, drawn);
    drew = drew || drawn;
    const double step_ms = 1000.0 * (c_.clock() - step_start);
    stats_.longest_step_ms = std::max(stats_.longest_step_ms, step_ms);
    auto& starts = stats_.scene_starts;
    if (drawn && scene != drawn_scene_) {
      if (drawn_scene_ >= 0) starts.push_back({scene, step_ms, 0, 0});
      drawn_scene_ = scene;
    }
    if (drawn && !starts.empty() && starts.back().drawn < 10) {
      starts.back().slowest_ms = std::max(starts.back().slowest_ms, step_ms);
      ++starts.back().drawn;
    }
    acc_ -= kStep;
    ++steps;
    if (w.quit_requested()) running_ = false;
    // A step that saved holds the next one until the save is durable (the
    // pass then presents nothing: the screen keeps the last picture drawn).
    if (c_.saving && c_.saving()) break;
  }
  if (steps > 0) {
    stats_.busy_seconds += c_.clock() - work_start;
    stats_.busy_frames += steps;
  }
  if (drew) {
    c_.photos.take(w.frame(), w.log());
    c_.screen->present();
    ++stats_.passes;
    if (!shown_ && c_.first_shown) c_.first_shown();
    shown_ = true;
  } else if (steps == 0) {
    // Nothing to do before the next logic step: wait until it is due or
    // input arrives.
    c_.screen->idle(kStep - c_.clock() + last_ - acc_);
  }
  if (c_.check)
    if (std::string err = c_.check(); !err.empty()) {
      exit_code_ = load_failed(err);
      return false;
    }
  return more();
}

int WindowDriver::run() {
  while (pass()) {
  }
  return exit_code_;
}

}  // namespace tb

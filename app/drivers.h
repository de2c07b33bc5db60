// Drivers run a session: each owns the timing and the presenting of a kind
// of run, never a rule. Every driver steps the world through the session's
// frame routine, so the same seed and input give the same game under each.
//
//   HeadlessDriver   frames as fast as possible (tests, benchmarks, dumps)
//   OffscreenDriver  the same, photographing chosen frames
//   WindowDriver     a fixed logic step against a clock, a cap on catch-up,
//                    drawing only the last step of a pass, idle between steps;
//                    one pass of its loop is pass(), for loops that belong to
//                    someone else (a browser's animation callback)
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/session.h"
#include "engine/gfx/renderer.h"
#include "engine/input/input.h"
#include "engine/services/system.h"
#include "shell/game.h"

namespace tb {

// The logic's fixed step, in seconds.
inline constexpr double kStep = 1.0 / kFps;

// Checked after each pass: "" or the picture or sound that failed to load.
using LoadCheck = std::function<std::string()>;

// Frames to photograph: each (frame, path) is written once that frame has
// been drawn, through `save`, which returns "" or what went wrong.
struct Photos {
  std::vector<std::pair<int64_t, std::string>> frames;
  std::function<std::string(const std::string& path)> save;
  // Writes those of `frame`; failures go to the log.
  void take(int64_t frame, eng::Log& log) const;
};

class HeadlessDriver {
 public:
  // `frames` < 0: until the game quits.
  HeadlessDriver(int64_t frames, LoadCheck check) : frames_(frames), check_(std::move(check)) {}
  // Returns the exit code: 0, or 1 when a picture or sound failed to load.
  int run(Session& s);

 protected:
  int loop(Session& s, const Photos* photos);

 private:
  int64_t frames_;
  LoadCheck check_;
};

class OffscreenDriver : public HeadlessDriver {
 public:
  OffscreenDriver(int64_t frames, LoadCheck check, Photos photos)
      : HeadlessDriver(frames, std::move(check)), photos_(std::move(photos)) {}
  int run(Session& s);

 private:
  Photos photos_;
};

// The window's side of the loop, as the window driver needs it.
class Screen {
 public:
  virtual ~Screen() = default;
  // Moves what the platform delivered into `queue`; false once the player
  // closed the window.
  virtual bool pump(eng::EventQueue& queue, eng::SystemInfo& system) = 0;
  virtual void present() = 0;
  // Nothing to do for `seconds`: use the time, then sleep until it is over
  // or input arrives.
  virtual void idle(double seconds) = 0;
  // A message box holds the game: a short sleep between its pictures.
  virtual void hold() = 0;
};

// What a windowed run measured, for --stats.
struct LoopStats {
  // Each scene after the first: how long its first drawn step took, and the
  // slowest of its first ten, where a scene would stall to load pictures.
  struct SceneStart {
    int scene;
    double first_ms, slowest_ms;
    int drawn;
  };
  double start = 0;      // the clock when the loop began
  double busy_seconds = 0;  // updating and drawing
  int64_t busy_frames = 0;
  double longest_step_ms = 0;
  std::vector<SceneStart> scene_starts;
  int64_t passes = 0;   // passes that presented a frame
  int64_t dropped = 0;  // logic frames given up by the catch-up limit
  int64_t early = 0;    // steps run ahead of the schedule for input
};

class WindowDriver {
 public:
  struct Config {
    Screen* screen = nullptr;
    eng::Renderer* renderer = nullptr;  // draws the message box that holds the game
    std::function<double()> clock;      // seconds, from any start
    int64_t frames = -1;                // < 0: until the game quits or the window closes
    LoadCheck check;
    Photos photos;
    // Called once, after the first pass that presented a frame.
    std::function<void()> first_shown;
    // True while a written save is not yet durable: no step runs until it
    // is, so nothing the player does next can outrun it.
    std::function<bool()> saving;
  };
  WindowDriver(Session& s, Config c);

  // One pass of the loop: pump, run the logic steps that are due (drawing
  // the last; input with none due runs one at once, at most a frame ahead
  // of the schedule), present; or sleep until the next step is due or input
  // arrives. False once the run is over.
  bool pass();
  // Passes until the run is over; returns the exit code.
  int run();

  int exit_code() const { return exit_code_; }
  const LoopStats& stats() const { return stats_; }

 private:
  bool more() const;

  Session& s_;
  Config c_;
  LoopStats stats_;
  double last_ = 0;
  double acc_ = kStep;  // draw the first frame at once
  bool running_ = true;
  bool shown_ = false;
  int drawn_scene_ = -1;
  int exit_code_ = 0;
};

}  // namespace tb

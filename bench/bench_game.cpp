// Headless benchmarks of the real game code:
//   boot   - start-up and the frames from the first scene to the main menu;
//   field  - a game scene with 16 rows of bricks, three balls in flight and
//            the heavy ball's stream, with drops, coins and enemies falling
//            and flying, played by the autoplayer.
// Usage: bench_game [boot|field|all] [seconds]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "play/autoplay.h"
#include "play/benchfield.h"
#include "play/control.h"
#include "shell/scenes.h"
#include "tests/support/harness.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void bench_boot(double seconds) {
  double best = 1e9, total = 0;
  int runs = 0;
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  do {
    const auto t0 = Clock::now();
    test::Harness h;  // loads the data tables, registers types, runs start-up
    while (h.w().scene() != tb::room_MainMenu) h.step();
    const double ms = ms_since(t0);
    best = std::min(best, ms);
    total += ms;
    ++runs;
  } while (Clock::now() < until);
  std::printf("boot: start-up and %d frames to the main menu: best %.2f ms, mean %.2f ms (%d runs)\n",
              219, best, total / runs, runs);
}

// Sets up the full field and plays `frames` frames; returns the seconds spent.
double run_field(int frames, int* entities_out) {
  test::Harness::Config c;
  c.first_scene = tb::room_Game1;
  c.seed = 11;
  test::Harness h(c);
  tb::StartBenchField(h.w());
  tb::Autoplay autoplay;
  std::vector<eng::RawEvent> ev;
  int peak = 0;
  const auto t0 = Clock::now();
  for (int f = 0; f < frames; ++f) {
    ev.clear();
    autoplay.feed(h.w(), ev);
    h.step(ev);
    tb::KeepBenchField(h.w());
    peak = std::max(peak, h.w().live_count());
  }
  if (entities_out) *entities_out = peak;
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void bench_field(double seconds) {
  const int frames = 5000;
  double best = 1e9;
  int peak = 0;
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  int runs = 0;
  do {
    best = std::min(best, run_field(frames, &peak));
    ++runs;
  } while (Clock::now() < until);
  const double us = best * 1e6 / frames;
  std::printf("field: 16 rows, 3 balls, stream, drops, coins, enemies: %.2f us per frame, %.0f frames per second "
              "(best of %d runs of %d frames, up to %d entities)\n",
              us, 1e6 / us, runs, frames, peak);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "all";
  const double seconds = argc > 2 ? std::atof(argv[2]) : 2.0;
  if (which == "boot" || which == "all") bench_boot(seconds);
  if (which == "field" || which == "all") bench_field(seconds);
  return 0;
}

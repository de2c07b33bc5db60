// Headless benchmarks of the real game code:
//   boot   - start-up and the frames from the first scene to the main menu;
//   field  - a game scene with 16 rows of bricks, three balls in flight and
//            the heavy ball's stream, with drops, coins and enemies falling
//            and flying, played by the autoplayer;
//   shop   - the shop with the strip dragged to and fro and units bought
//            through the message box (bench/shop_drag_buy.txt).
// Usage: bench_game [boot|field|shop|all] [seconds]
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "play/autoplay.h"
#include "app/script.h"
#include "shop/items.h"
#include "play/benchfield.h"
#include "play/control.h"
#include "shell/scenes.h"
#include "tests/support/harness.h"

namespace {

using Clock = std::chrono::steady_clock;

// The thread's own CPU time: on a shared machine it counts only the turns
// this benchmark got, where wall time also counts the others' turns.
double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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

// Sets up the full field and plays `frames` frames; returns the seconds spent
// (and the CPU seconds in `cpu_out`).
double run_field(int frames, int* entities_out, double* cpu_out) {
  test::Harness::Config c;
  c.first_scene = tb::room_Game1;
  c.seed = 11;
  test::Harness h(c);
  tb::StartBenchField(h.w());
  tb::Autoplay autoplay;
  std::vector<eng::RawEvent> ev;
  int peak = 0;
  const auto t0 = Clock::now();
  const double c0 = cpu_seconds();
  for (int f = 0; f < frames; ++f) {
    ev.clear();
    autoplay.feed(h.w(), ev);
    h.step(ev);
    tb::KeepBenchField(h.w());
    peak = std::max(peak, h.w().live_count());
  }
  if (entities_out) *entities_out = peak;
  if (cpu_out) *cpu_out = cpu_seconds() - c0;
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void bench_field(double seconds) {
  const int frames = 5000;
  double best = 1e9, best_cpu = 1e9;
  int peak = 0;
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  int runs = 0;
  do {
    double cpu = 0;
    best = std::min(best, run_field(frames, &peak, &cpu));
    best_cpu = std::min(best_cpu, cpu);
    ++runs;
  } while (Clock::now() < until);
  const double us = best * 1e6 / frames;
  std::printf("field: 16 rows, 3 balls, stream, drops, coins, enemies: %.2f us per frame, %.0f frames per second "
              "(best of %d runs of %d frames, up to %d entities; %.2f us CPU per frame)\n",
              us, 1e6 / us, runs, frames, peak, best_cpu * 1e6 / frames);
}

// Plays the shop script from its start; returns the seconds spent and the
// units bought.
double run_shop(int* bought) {
  test::Harness::Config c;
  c.first_scene = tb::room_Shop;
  test::Harness h(c);
  h.g().g_TotalCoins = 1000000;
  std::ifstream in(TB_BENCH_DIR "/shop_drag_buy.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<tb::ScriptEvent> script;
  if (const std::string err = tb::ParseScript(text.str(), script); !err.empty()) {
    std::fprintf(stderr, "shop_drag_buy.txt: %s\n", err.c_str());
    std::exit(1);
  }
  const int64_t frames = script.back().frame + 10;
  h.play_script(std::move(script));
  const auto t0 = Clock::now();
  while (h.w().frame() < frames) h.step();
  const double spent = std::chrono::duration<double>(Clock::now() - t0).count();
  *bought = 0;
  for (int k = 0; k < tb::kPowerUpKinds; ++k)
    *bought += static_cast<int>(tb::RecoverAmount(*tb::owned_state(h.g(), k)));
  return spent / static_cast<double>(frames);
}

void bench_shop(double seconds) {
  double best = 1e9;
  int runs = 0, bought = 0;
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  do {
    best = std::min(best, run_shop(&bought));
    ++runs;
  } while (Clock::now() < until);
  std::printf("shop: strip dragged to and fro, %d units bought through the box: %.2f us per frame "
              "(best of %d runs, no drawing backend)\n",
              bought, best * 1e6, runs);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "all";
  const double seconds = argc > 2 ? std::atof(argv[2]) : 2.0;
  if (which == "boot" || which == "all") bench_boot(seconds);
  if (which == "field" || which == "all") bench_field(seconds);
  if (which == "shop" || which == "all") bench_shop(seconds);
  return 0;
}

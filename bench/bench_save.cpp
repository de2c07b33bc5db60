// Benchmarks of the save file, on real files in a temporary folder:
//   game - SaveGame: open, write every guarded value, close with the safe
//          write (temporary file, flush to disk, rename); target under 2 ms;
//   init - SaveInit on an existing, undamaged file; target under 5 ms;
//   memory - the INI storage alone, in memory: open, forty writes, close;
//          target under 2 ms (far below a frame);
//   junk - SaveInit and SaveGame on a file that also holds 40,000 sections
//          the game does not know (kept, so they cost in proportion to the
//          file's size: once looked up one by one, they took seconds).
// Usage: bench_save [game|init|memory|junk|all] [runs]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "save/save.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Figures {
  double best, median, worst;
};

template <class F>
Figures measure(int runs, F&& once) {
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    once(i);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms.front(), ms[ms.size() / 2], ms.back()};
}

void report(const char* what, double target, const Figures& f, int runs) {
  std::printf(
      "%s: median %.3f ms, best %.3f ms, worst %.3f ms over %d runs (target < %.0f ms: %s)\n", what,
      f.median, f.best, f.worst, runs, target, f.median < target ? "met" : "MISSED");
}

// A game whose save lives in real files in `dir`, started once so the file exists.
test::Harness::Config in_folder(const fs::path& dir) {
  test::Harness::Config c;
  c.save_dir = dir.string();
  return c;
}

void bench_game(const fs::path& dir, int runs) {
  test::Harness h(in_folder(dir));
  // A new balance each time, so that every run really writes the file.
  const Figures f = measure(runs, [&](int i) {
    h.g().g_TotalCoins = 1000 + i;
    tb::SaveGame(h.w());
  });
  report("SaveGame (open, 20 guarded values, safe write)", 2, f, runs);
}

void bench_init(const fs::path& dir, int runs) {
  test::Harness h(in_folder(dir));
  h.g().g_HighScoreTable[0][0] = "Zoë";
  tb::SaveHighScore(h.w());
  const Figures f = measure(runs, [&](int) {
    h.g() = tb::Globals{};
    tb::SaveInit(h.w());
  });
  if (!h.dialogs().messages.empty())
    std::printf("unexpected message: %s\n", h.dialogs().messages[0].c_str());
  report("SaveInit on an existing file", 5, f, runs);
}

std::string numbered(const char* stem, size_t n) {
  std::string s = stem;
  s += std::to_string(n);
  return s;
}

void bench_memory(int runs) {
  eng::MemoryIni ini;
  ini.open("save.ini");
  for (size_t i = 0; i < 80; ++i) ini.write_real("items", numbered("key", i), static_cast<double>(i));
  for (size_t r = 0; r < 10; ++r) ini.write_string("hscore", numbered("name1", r), "KDX");
  ini.close();
  const Figures f = measure(runs, [&](int run) {
    ini.open("save.ini");
    for (size_t i = 0; i < 40; ++i) ini.write_real("items", numbered("key", i), static_cast<double>(i) + run + 1);
    ini.close();
  });
  report("MemoryIni open, 40 writes, close", 2, f, runs);
}

void bench_junk(const fs::path& dir, int runs) {
  {
    test::Harness h(in_folder(dir));  // a first run writes the file
  }
  std::string junk;
  for (size_t i = 0; i < 40000; ++i) junk += "[" + numbered("junk", i) + "]\nk=1\n";
  {
    std::FILE* f = std::fopen((dir / tb::kSaveName).c_str(), "ab");
    std::fwrite(junk.data(), 1, junk.size(), f);
    std::fclose(f);
  }
  test::Harness h(in_folder(dir));
  const Figures init = measure(std::max(1, runs / 10), [&](int) {
    h.g() = tb::Globals{};
    tb::SaveInit(h.w());
  });
  report("SaveInit, 40,000 unknown sections", 100, init, std::max(1, runs / 10));
  const Figures game = measure(std::max(1, runs / 10), [&](int i) {
    h.g().g_TotalCoins = 1000 + i;
    tb::SaveGame(h.w());
  });
  report("SaveGame, 40,000 unknown sections", 100, game, std::max(1, runs / 10));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "all";
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
  const fs::path dir = fs::temp_directory_path() / ("tb_bench_save_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::printf("save folder: %s\n", dir.string().c_str());
  if (which == "game" || which == "all") bench_game(dir / "game", runs);
  if (which == "init" || which == "all") bench_init(dir / "init", runs);
  if (which == "memory" || which == "all") bench_memory(runs);
  if (which == "junk" || which == "all") bench_junk(dir / "junk", runs);
  fs::remove_all(dir);
  return 0;
}

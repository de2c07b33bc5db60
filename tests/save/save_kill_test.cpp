// A game killed while it saves: the file it leaves always starts silently
// and holds the values of one save whole, the last finished or the one
// under way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "save/save.h"
#include "shell/boot.h"
#include "tests/save/save_support.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using test::Harness;

// Every value a save writes is taken from n, so a file mixing two saves shows.
void set_from(tb::Globals& g, double n) {
  g.g_Score = n;
  g.g_TotalCoins = n;
  g.g_BarExtraTime = n;
  g.g_BarExtraLucky = -n;
  g.g_BoughtSlot[0] = static_cast<double>(static_cast<int64_t>(n) % 13 - 2);
}

TEST(SaveKill, AGameKilledWhileSavingLeavesOneSaveWhole) {
  const savetest::TempDir temp("kill");
  const fs::path& dir = temp.path;
  Harness::Config c;
  c.save_dir = dir.string();
  Harness h(c);
  ASSERT_TRUE(fs::exists(dir / tb::kSaveName));
  // The save before the first kill: a child killed before it saved leaves it.
  set_from(h.g(), 0);
  tb::SaveGame(h.w());
  std::mt19937 rng(99);
  double last = 0;
  int mid_save = 0;
  for (int i = 1; i <= 200; ++i) {
    const double first = i * 1000000.0;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (double n = first;; ++n) {
        set_from(h.g(), n);
        tb::SaveGame(h.w());
      }
    }
    ::usleep(static_cast<useconds_t>(rng() % 4000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    mid_save += fs::exists(dir / (std::string(tb::kSaveName) + ".tmp"));

    // The next start, on whatever the file holds now.
    h.g() = tb::Globals{};
    h.dialogs().messages.clear();
    tb::Init_Game(h.w());
    const tb::Globals& g = h.g();
    ASSERT_TRUE(h.dialogs().messages.empty()) << "kill " << i << ": " << h.dialogs().messages[0];
    ASSERT_EQ(g.g_TotalCoins, g.g_Score) << "kill " << i;
    ASSERT_EQ(g.g_BarExtraTime, g.g_Score) << "kill " << i;
    ASSERT_EQ(g.g_BarExtraLucky, -g.g_Score) << "kill " << i;
    ASSERT_EQ(g.g_BoughtSlot[0], static_cast<double>(static_cast<int64_t>(g.g_Score) % 13 - 2));
    ASSERT_GE(g.g_Score, last) << "kill " << i << ": an older save came back";
    last = g.g_Score;
    ASSERT_FALSE(fs::exists(dir / (std::string(tb::kSaveName) + ".damaged")));
  }
  RecordProperty("kills_during_a_write", mid_save);
}

}  // namespace

// Replays: a recorded run played again is the same run, and a file that is
// not a replay is refused before anything runs.
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "tests/e2e/run_binary.h"

namespace {

using namespace test;

// A few minutes of a player's noise over every scene it reaches: presses
// anywhere (menu buttons included), pauses, suspensions, key and pad taps.
// No back key, and a phone's rules (no Quit button): either would let the
// noise end the run early through the exit box.
std::string noisy_script(unsigned seed, int frames) {
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::string s;
  const char* keys[] = {"space", "p", "1", "left", "right", "up", "down", "enter"};
  const char* pads[] = {"a", "start", "dpleft", "dpright", "x"};
  for (int f = 10; f < frames; f += 20 + pick(120)) {
    const std::string at = std::to_string(f) + " ";
    switch (pick(6)) {
      case 0:
      case 1: {
        const std::string xy = std::to_string(pick(768)) + " " + std::to_string(pick(1024));
        s += at + "press " + xy + "\n" + std::to_string(f + 1 + pick(20)) + " release " + xy + "\n";
        break;
      }
      case 2: {
        const char* k = keys[pick(8)];
        s += at + "key_down " + k + "\n" + std::to_string(f + pick(30)) + " key_up " + k + "\n";
        break;
      }
      case 3: {
        const char* b = pads[pick(5)];
        s += at + "pad_down " + b + "\n" + std::to_string(f + pick(30)) + " pad_up " + b + "\n";
        break;
      }
      case 4:
        s += at + "pad_axis leftx " + std::to_string(pick(3) - 1) + "\n";
        break;
      case 5:
        if (pick(4) == 0) s += at + "suspend on\n" + std::to_string(f + 30) + " suspend off\n";
        break;
    }
  }
  return s;
}

TEST(Replay, ARecordedRunPlaysAgainToTheSameDump) {
  const fs::path d = temp_dir();
  const int frames = 15000;  // over four minutes of play
  const std::string script = write(d / "noise.txt", noisy_script(7, frames));
  const fs::path save_a = d / "save_a", save_b = d / "save_b";
  fs::create_directories(save_a);
  fs::create_directories(save_b);
  const fs::path rec = d / "run.replay";
  Result r = run("--headless --platform-kind 4 --autoplay --frames " + std::to_string(frames) +
                 " --input " + script +
                 " --save-dir " + save_a.string() + " --record " + rec.string() + " --dump-state " +
                 (d / "a.json").string());
  ASSERT_EQ(r.code, 0) << r.err;
  r = run("--headless --replay " + rec.string() + " --save-dir " + save_b.string() + " --dump-state " +
          (d / "b.json").string());
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string a = slurp(d / "a.json"), b = slurp(d / "b.json");
  EXPECT_NE(a.find("\"frame\": " + std::to_string(frames)), std::string::npos);
  EXPECT_EQ(a, b);
  EXPECT_EQ(slurp(save_a / "TibboBonkleSave.ini"), slurp(save_b / "TibboBonkleSave.ini"));

  // The same input under another seed is another game.
  std::string text = slurp(rec);
  const size_t at = text.find("# seed ");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, text.find('\n', at) - at, "# seed 12345");
  const std::string other = write(d / "other.replay", text);
  fs::remove_all(save_b);
  fs::create_directories(save_b);
  r = run("--headless --replay " + other + " --save-dir " + save_b.string() + " --dump-state " +
          (d / "c.json").string());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(slurp(d / "c.json"), a);
}

// A replay from someone else never changes the save of the one who plays
// it back: without --save-dir it plays on a save in memory, even in a window.
TEST(Replay, WithoutASaveFolderTheReplayLeavesThePlayersSaveAlone) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test.sh provides one with Xvfb)";
  const fs::path d = temp_dir();
  const fs::path player = d / "data" / "KDX" / "TibboBonkle";
  fs::create_directories(player);
  const std::string save = "[score]\nscore1=0\n";
  write(player / "TibboBonkleSave.ini", save);
  // Coins and a purchase's worth of input: a run on the real save would write it.
  const std::string replay = write(d / "r.replay",
                                   "# Tibbo Bonkle replay\n# seed 5\n# set g_TotalCoins=4321\n"
                                   "# set g_MusicOnOff=0\n20 press 384 700\n22 release 384 700\n"
                                   "# end 120\n");
  const Result r = run("--replay " + replay + " --no-vsync", "XDG_DATA_HOME=" + (d / "data").string());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(slurp(player / "TibboBonkleSave.ini"), save);
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(d / "data")) files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "no other file beside the player's save";
}

TEST(Replay, AFileThatIsNoReplayIsRefusedWithItsLine) {
  const fs::path d = temp_dir();
  const std::string head = "# Tibbo Bonkle replay\n# seed 3\n# lang en\n";
  const std::pair<std::string, std::string> cases[] = {
      {"1 key_down left\n", "line 1"},                           // no head
      {"", "line 1"},                                            // empty
      {"# Tibbo Bonkle replay\n# lang en\n5 key_down left\n", "line 2"},  // no seed
      {head + "# colour blue\n", "line 4"},                      // unknown setting
      {head + "10 key_down left\n12 jump\n", "line 5"},          // unknown event
      {head + "10 key_down left\n9 key_up left\n", "line 5"},    // out of order
      {head + "# end soon\n", "line 4"},
      {head + "# set g_TotalCoins=1e300\n", "line 4"},              // out of its range
      {head + "# date 2026-99-99\n", "line 4"},
      {head + "# scene 0\n", "line 4"},  // the start-up scene: it would restart every frame
  };
  for (const auto& [text, where] : cases) {
    const std::string file = write(d / "bad.replay", text);
    const Result r = run("--headless --replay " + file + " --dump-state " + (d / "x.json").string());
    EXPECT_EQ(r.code, 2) << text;
    EXPECT_NE(r.err.find(where), std::string::npos) << text << " -> " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(d / "x.json")) << "nothing runs: " << text;
  }
}

}  // namespace

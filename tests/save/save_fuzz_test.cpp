// Start-up on damaged save files: random bytes, cut files, edited values and
// lines. Whatever the file held, the game starts, every saved global is one
// the game can use, and the file it leaves behind starts silently.
#include <gtest/gtest.h>

#include <random>

#include "shell/boot.h"
#include "shell/scenes.h"
#include "tests/save/save_check.h"
#include "tests/save/save_support.h"

namespace {

using namespace savetest;
using test::Harness;

// A save with some of everything: bought items, a slot, names with escapes.
std::string rich_save() {
  Harness h;
  tb::Globals& g = h.g();
  g.g_TotalCoins = 12345, g.g_Score = 777, g.g_ScoreToBeSent = 500;
  g.g_BoughtSlot = {3, -1, -2};
  g.g_BoughtBallCapture = 2 * 256 + 4, g.g_BoughtMultiball = 7, g.g_BarExtraSpeed = 2;
  g.g_HighScoreTable[2][0] = "Zoë \"Z\" \\";
  g.g_HighScoreTable[4][0] = std::string("\x01\xff", 2);
  tb::SaveGame(h.w());
  tb::SaveScore(h.w());
  tb::SaveHighScore(h.w());
  return "; a note\n" + h.save_file();
}

std::string random_bytes(std::mt19937& rng, size_t max) {
  std::string s(rng() % max, '\0');
  for (char& c : s) c = static_cast<char>(rng() % 256);
  return s;
}

std::string random_value(std::mt19937& rng) {
  switch (rng() % 6) {
    case 0:
      return std::to_string(static_cast<int>(rng() % 2000) - 1000);
    case 1:
      return "\"" + random_bytes(rng, 8) + "\"";
    case 2:
      return std::to_string(static_cast<double>(rng()) / 7.0);
    case 3:
      return "1e308";
    case 4:
      return "";
    default:
      return "nan";
  }
}

std::string mutate(const std::string& base, std::mt19937& rng) {
  std::string s = base;
  switch (rng() % 7) {
    case 0:
      return random_bytes(rng, 400);
    case 1:
      return s.substr(0, rng() % (s.size() + 1));  // cut short
    case 2: {
      for (int n = 1 + static_cast<int>(rng() % 8); n > 0; --n)
        s[rng() % s.size()] = static_cast<char>(rng() % 256);
      return s;
    }
    case 3: {  // a value edited by hand
      for (int n = 1 + static_cast<int>(rng() % 4); n > 0; --n) {
        size_t eq = s.find('=', rng() % s.size());
        if (eq == std::string::npos) continue;
        const size_t nl = s.find('\n', eq);
        s.replace(eq + 1, (nl == std::string::npos ? s.size() : nl) - eq - 1, random_value(rng));
      }
      return s;
    }
    case 4: {  // a line dropped or doubled
      size_t a = s.rfind('\n', rng() % s.size());
      a = a == std::string::npos ? 0 : a + 1;
      const size_t b = s.find('\n', a);
      const std::string line = s.substr(a, b == std::string::npos ? std::string::npos : b - a + 1);
      if (rng() % 2)
        s.erase(a, line.size());
      else
        s.insert(a, line);
      return s;
    }
    case 5: {  // sections renamed
      size_t at = s.find('[', rng() % s.size());
      if (at != std::string::npos) s.insert(at + 1, "x");
      return s;
    }
    default: {  // Windows line ends, stray spaces
      std::string out;
      for (char c : s) {
        if (c == '\n')
          out += rng() % 2 ? "\r\n" : " \n";
        else
          out += c;
      }
      return out;
    }
  }
}

// Start-up again on this file, in the same world.
void restart(Harness& h, std::string file) {
  h.memory_ini().files.clear();
  h.save_file() = std::move(file);
  h.g() = tb::Globals{};
  h.dialogs().messages.clear();
  h.log().lines.clear();
  tb::Init_Game(h.w());
}

TEST(SaveFuzz, DamagedFilesStartSanelyAndLeaveAFileThatStartsSilently) {
  const std::string base = rich_save();
  std::mt19937 rng(20260101);
  Harness h;
  for (int i = 0; i < 800; ++i) {
    const std::string file = mutate(base, rng);
    restart(h, file);
    const std::string problem = insane_globals(h.g(), h.high_scores());
    ASSERT_EQ(problem, "") << "case " << i;
    const tb::Globals first = h.g();
    restart(h, h.save_file());
    ASSERT_TRUE(h.dialogs().messages.empty()) << "case " << i << ": " << h.dialogs().messages[0];
    ASSERT_EQ(h.g().g_TotalCoins, first.g_TotalCoins) << "case " << i;
    ASSERT_EQ(h.g().g_BoughtSlot, first.g_BoughtSlot) << "case " << i;
    ASSERT_EQ(h.g().g_HighScoreTable, first.g_HighScoreTable) << "case " << i;
  }
}

TEST(SaveFuzz, AFullBootOnDamagedFilesShowsTheTable) {
  const std::string base = rich_save();
  std::mt19937 rng(7);
  for (int i = 0; i < 12; ++i) {
    Harness::Config c = with_save(mutate(base, rng));
    c.first_scene = tb::room_HighScore;
    Harness h(c);
    ASSERT_EQ(insane_globals(h.g(), h.high_scores()), "") << "case " << i;
    h.steps(130);  // every row drawn
    EXPECT_EQ(h.w().scene(), tb::room_HighScore);
    EXPECT_EQ(h.w().count("HighScore"), 1);
  }
}

}  // namespace

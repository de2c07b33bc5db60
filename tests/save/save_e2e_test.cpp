// The save file across real runs of the binary, checked through --dump-state.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/save/save_support.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so the caller's checks on the content fail instead.
std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Replaces the whole file. The stream closes on return, so the next run of the binary sees the
// complete text.
void spit(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

// Runs the binary; returns its dump.
std::string run(const std::string& args, const fs::path& dump, const std::string& env = "") {
  // TB_BINARY is a string literal joined to its neighbours at compile time. The env text goes
  // first, where the shell reads it as assignments for this one command, and the error output goes
  // beside the dump so that a failure can show it.
  const std::string cmd = env + " \"" TB_BINARY "\" " + args + " --dump-state \"" + dump.string() +
                          "\" 2>\"" + dump.string() + ".err\"";
  // system() returns a wait status, not an exit code, so WIFEXITED must hold before WEXITSTATUS
  // means anything. The check is an EXPECT because an ASSERT cannot be used in a function that
  // returns a value.
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n"
                                                             << slurp(dump.string() + ".err");
  return slurp(dump);
}

// A plain substring search, not a JSON parse, so expected texts must match the dump's spacing and
// number format, such as 1000.0.
bool has(const std::string& json, const std::string& what) {
  return json.find(what) != std::string::npos;
}

// The four runs share one folder and each starts from the file the run before it left, so their
// order matters.
TEST(SaveEndToEnd, TheSaveCarriesOverBetweenRunsAndAnEditedValueIsReset) {
  const savetest::TempDir temp("e2e_runs");
  const fs::path& d = temp.path;
  const std::string save = "--headless --save-dir \"" + d.string() + "\"";

  // A game ended with 55555: the name goes into row 5.
  spit(d / "in.txt", "2 answer ok Annabelle\n");
  // 55555 falls between the default rows 60000 and 50000, and the nine-letter answer is kept as
  // its first six letters.
  const std::string first = run(save +
                                    " --frames 5 --scene 10 --set g_HighScoreShowInsert=1"
                                    " --set g_Score=55555 --input \"" +
                                    (d / "in.txt").string() + "\"",
                                d / "first.json");
  EXPECT_TRUE(has(first, "\"messages\": []"));
  EXPECT_TRUE(has(first, "[\"Annabe\", \"55555\"]")) << first.substr(0, 300);
  ASSERT_TRUE(fs::exists(d / "TibboBonkleSave.ini"));

  // No input and no --set this time: the name and score can only come from the file.
  const std::string second = run(save + " --frames 1", d / "second.json");
  EXPECT_TRUE(has(second, "\"messages\": []"));
  EXPECT_TRUE(has(second, "\"g_TotalCoins\": 1000.0"));
  EXPECT_TRUE(has(second, "[\"KDX\", \"60000\"], [\"Annabe\", \"55555\"], [\"KDX\", \"50000\"]"));

  std::string file = slurp(d / "TibboBonkleSave.ini");
  // Only the plain number is edited; the enciphered copy still says 1000. The ASSERT guards
  // replace(), which would throw on npos, and 12 is the length of the searched text with its line
  // end.
  const size_t at = file.find("coins1=1000\n");
  ASSERT_NE(at, std::string::npos);
  file.replace(at, 12, "coins1=4242\n");
  spit(d / "TibboBonkleSave.ini", file);
  const std::string third = run(save + " --frames 1", d / "third.json");
  EXPECT_TRUE(has(third,
                  "\"messages\": [\"1 Your saved data is corrupted and the value has been "
                  "reset!#1000 tc=1000 v0=4242\"]"))
      << third.substr(third.find("\"messages\""));
  EXPECT_TRUE(has(third, "\"g_TotalCoins\": 1000.0"));
  EXPECT_TRUE(has(third, "[\"Annabe\", \"55555\"]"));

  // The third run must have saved the reset value to both copies, or the same message would appear
  // again.
  const std::string fourth = run(save + " --frames 1", d / "fourth.json");
  EXPECT_TRUE(has(fourth, "\"messages\": []"));
}

// Both variables point to folders that do not exist. A run that wrote to the player's data would
// have to create one of them.
TEST(SaveEndToEnd, AHeadlessRunWithoutASaveFolderLeavesThePlayersDataAlone) {
  const savetest::TempDir temp("e2e_nodir");
  const fs::path& d = temp.path;
  const std::string env =
      "HOME=\"" + (d / "home").string() + "\" XDG_DATA_HOME=\"" + (d / "data").string() + "\"";
  const std::string json = run("--headless --frames 3", d / "dump.json", env);
  EXPECT_TRUE(has(json, "\"SAVE_NAME\": \"TibboBonkleSave.ini\""));
  EXPECT_FALSE(fs::exists(d / "home"));
  EXPECT_FALSE(fs::exists(d / "data"));
}

// The dummy drivers let SDL start without a screen or sound device. The search is recursive
// because the test does not fix which subfolder of the data folder is used.
TEST(SaveEndToEnd, AWindowedRunKeepsTheSaveInThePlayersDataFolder) {
  const savetest::TempDir temp("e2e_pref");
  const fs::path& d = temp.path;
  const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME=\"" +
                          (d / "home").string() + "\" XDG_DATA_HOME=\"" + (d / "data").string() +
                          "\"";
  run("--windowed --frames 3", d / "dump.json", env);
  bool found = false;
  for (const auto& e : fs::recursive_directory_iterator(d / "data"))
    found |= e.path().filename() == "TibboBonkleSave.ini";
  EXPECT_TRUE(found);
}

}  // namespace

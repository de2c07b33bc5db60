// Runs the real binary the way outside checks do.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/run_binary.h"

namespace {

using namespace test;

// A fixed seed and frame count make the run repeatable, and 300 frames go past frame 220, where
// the main menu starts. The checks are plain substring searches in the dumped JSON, so spacing,
// key order inside a matched piece and the ".0" on numbers are part of what is tested.
TEST(Binary, HeadlessRunReachesTheMainMenuAndDumpsItsState) {
  const fs::path dump = temp_dir() / "state.json";
  const Result r = run("--headless --frames 300 --seed 3 --dump-state " + dump.string());
  // An ASSERT rather than an EXPECT: it leaves the test here with the binary's stderr, since a
  // dump read after a failed run would tell nothing.
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string j = slurp(dump);
  EXPECT_NE(j.find("\"frame\": 300"), std::string::npos) << j.substr(0, 200);
  EXPECT_NE(j.find("\"scene\": {\"number\": 2, \"name\": \"room_MainMenu\"}"), std::string::npos);
  EXPECT_NE(j.find("\"g_TotalCoins\": 1000.0"), std::string::npos);
  EXPECT_NE(j.find("\"g_BoughtSlot\": [-2.0, -2.0, -2.0]"), std::string::npos);
  EXPECT_NE(j.find("\"messages\": []"), std::string::npos);
  EXPECT_NE(j.find("\"instances\": [{\"type\": "), std::string::npos);
}

TEST(Binary, SetAndSceneApplyBeforeTheFirstFrame) {
  const fs::path dump = temp_dir() / "state.json";
  // One frame is enough because the settings must already hold when the scene starts. The indexed
  // form changes a single array element, so -1 is expected in the first place while the other two
  // keep -2.
  const Result r = run("--headless --frames 1 --scene 6 --set g_BarExtraHealth=2 --set "
                    "g_BoughtSlot[0]=-1 --dump-state " + dump.string());
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string j = slurp(dump);
  EXPECT_NE(j.find("\"name\": \"room_Game1\""), std::string::npos);
  EXPECT_NE(j.find("\"g_Lives\": 5.0"), std::string::npos);
  EXPECT_NE(j.find("\"g_BoughtSlot\": [-1.0, -2.0, -2.0]"), std::string::npos);
}

TEST(Binary, ScriptedTapFollowsTheButtonsThroughTheFades) {
  const fs::path d = temp_dir();
  // The main menu starts at frame 220 and shows its entries a second later;
  // the high-score entry leads to the high-score scene.
  const std::string script = write(d / "in.txt", "290 tap HighScoreShow\n");
  const fs::path dump = d / "state.json";
  // The tap at 290 falls after the entries show at about 280. A press acts 8 frames later and a
  // fade takes 50, so the new scene is reached at about 290 + 8 + 50 = 348, inside the 360 frames.
  const Result r = run("--headless --frames 360 --input " + script + " --dump-state " + dump.string());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(slurp(dump).find("\"name\": \"room_HighScore\""), std::string::npos);
}

TEST(Binary, LogSoundsPrintsOneLinePerSound) {
  const Result r = run("--headless --frames 230 --log-sounds");
  ASSERT_EQ(r.code, 0) << r.err;
  // The number in front is the frame of the sound. The newline in the pattern pins the end of the
  // log line, so extra text after the track name or the volume would fail.
  EXPECT_NE(r.err.find("219 loop track3\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("219 volume track3 0.7\n"), std::string::npos) << r.err;
}

TEST(Binary, BadCommandLinesExitWithTwo) {
  const fs::path d = temp_dir();
  const std::string bad_script = write(d / "bad.txt", "1 key_down left\n2 jump\n");
  // Pairs of arguments and the text the message must contain. The link cases differ: an unknown
  // setting name, a known setting with a file: address, and a setting without "=", which is
  // reported under the option itself.
  const std::pair<std::string, std::string> cases[] = {
      {"--no-such-option", "--no-such-option"},
      {"--frames", "--frames"},
      {"--headless --set g_Nothing=1", "g_Nothing"},
      {"--headless --set g_TotalCoins=many", "g_TotalCoins"},
      {"--headless --input " + bad_script, "line 2"},
      {"--headless --input " + (d / "missing.txt").string(), "missing.txt"},
      {"--headless --link nowhere=https://example.org", "nowhere"},
      {"--headless --link website=file:///bin/sh", "website"},
      {"--headless --link website", "--link"},
  };
  // EXPECT lets the loop go on after a failure, so one run of the test reports all bad cases, with
  // the arguments telling them apart. One newline in stderr means a one-line message, with no
  // usage text or second error after it.
  for (const auto& [args, named] : cases) {
    const Result r = run(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_NE(r.err.find(named), std::string::npos) << args << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
  }
}

TEST(Binary, NoDisplayIsOneClearLine) {
  // Without --headless the binary needs a window. The second argument goes to the shell in front
  // of the binary and removes both display variables from its environment, so the result does not
  // depend on the machine running the test. The exit code is 1, against 2 for a bad command line.
  const Result r = run("--frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(Binary, MissingAssetNamesTheFile) {
  const fs::path d = temp_dir() / "data";
  // fs::copy without an overwrite option reports an error on a file that already exists, so a copy
  // left in this folder has to go first. Removing a folder that is not there is no error.
  fs::remove_all(d);
  // The test works on a copy, so the data folder beside the binary stays whole for the other
  // tests. The recursive option is needed to bring along subfolders such as sprites.
  fs::copy(fs::path(TB_BINARY).parent_path() / "data", d, fs::copy_options::recursive);
  fs::remove(d / "sprites" / "bg_logo.png");
  const Result r = run("--headless --frames 5 --data-dir " + d.string());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("bg_logo.png"), std::string::npos) << r.err;
}

TEST(Binary, RealWindowShowsTheLogoAndTheMainMenu) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test.sh provides one with Xvfb)";
  const fs::path d = temp_dir();
  const fs::path logo = d / "logo.png", menu = d / "menu.png", dump = d / "state.json";
  // Its own save folder: a player's save never reaches a test, and a damaged
  // one could not stop it with a message box.
  const Result r = run("--frames 240 --save-dir " + d.string() + " --screenshot 60:" + logo.string() +
                       " --screenshot 235:" + menu.string() + " --dump-state " + dump.string());
  ASSERT_EQ(r.code, 0) << r.err;
  // File size stands in for picture content: a blank frame compresses to a very small PNG. If the
  // screenshot was not written, fs::file_size throws, which also fails the test.
  EXPECT_GT(fs::file_size(logo), 10000u) << "the logo picture, not a blank frame";
  EXPECT_GT(fs::file_size(menu), 2000u);
  EXPECT_NE(slurp(dump).find("\"name\": \"room_MainMenu\""), std::string::npos);
}

TEST(Binary, DamagedAssetsNameTheFile) {
  struct Case {
    const char* file;
    std::uintmax_t keep;  // bytes left; 0 empties it
  } cases[] = {
      {"sprites/spr_Ball.png", 100}, {"sprites/bg_logo.png", 0}, {"sounds/snd_Bounce.wav", 500},
      {"music/track5.ogg", 20000},   {"fonts/font2.ttf", 300},
  };
  for (const Case& c : cases) {
    const fs::path d = temp_dir() / "data";
    // A fresh copy for each case undoes the damage of the case before, so the message can name
    // just one file.
    fs::remove_all(d);
    fs::copy(fs::path(TB_BINARY).parent_path() / "data", d, fs::copy_options::recursive);
    // The sizes must stay below those of the real files, because resize_file would lengthen a
    // shorter file with zeros instead of cutting it.
    fs::resize_file(d / c.file, c.keep);
    const Result r = run("--headless --frames 5 --data-dir " + d.string());
    EXPECT_EQ(r.code, 1) << c.file;
    EXPECT_NE(r.err.find(c.file), std::string::npos) << c.file << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(Binary, MusicSwitchedOffInTheOptionsStaysOffAfterARestart) {
  const fs::path d = temp_dir();
  // The first run must start without a saved setting, otherwise the tap could switch the music
  // back on. The second run below keeps the file, as it is what carries the choice over.
  fs::remove(d / "TibboBonkleSave.ini");
  // The main menu's entries show at frame 60; each press acts 8 frames
  // later and each fade takes 50.
  const std::string script = write(d / "in.txt",
                                   "70 tap MenuOptions\n"
                                   "140 tap MusicOnOff\n"
                                   "160 tap MenuBack\n");
  const fs::path dump = d / "state.json";
  // The options open by 70 + 8 + 50 = 128, before the tap at 140, and the way back ends at about
  // 160 + 8 + 50 = 218, before the run stops at 240.
  Result r = run("--headless --scene 2 --frames 240 --save-dir " + d.string() + " --input " +
                 script + " --dump-state " + dump.string() + " --log-sounds");
  ASSERT_EQ(r.code, 0) << r.err;
  std::string j = slurp(dump);
  EXPECT_NE(j.find("\"name\": \"room_MainMenu\""), std::string::npos) << j.substr(0, 200);
  EXPECT_NE(j.find("\"g_MusicOnOff\": 0.0"), std::string::npos);
  // The tap at 140 acts at 148, and the music has to stop in that same frame rather than at the
  // next scene change.
  EXPECT_NE(r.err.find("148 stop track3"), std::string::npos) << r.err;

  r = run("--headless --scene 2 --frames 30 --save-dir " + d.string() + " --dump-state " +
          dump.string() + " --log-sounds");
  ASSERT_EQ(r.code, 0) << r.err;
  j = slurp(dump);
  EXPECT_NE(j.find("\"g_MusicOnOff\": 0.0"), std::string::npos);
  // The bare track name is searched for, so a loop line and a volume line would both fail the
  // test.
  EXPECT_EQ(r.err.find("track3"), std::string::npos) << "the menu music played: " << r.err;
}

TEST(Binary, EscapeThenOkInTheMainMenuEndsTheGameWithZero) {
  const fs::path d = temp_dir();
  const std::string script = write(d / "in.txt", "10 key_down back\n11 key_up back\n20 tap MessageBoxOk\n");
  const fs::path dump = d / "state.json";
  const Result r = run("--headless --scene 2 --frames 1000 --input " + script + " --dump-state " +
                       dump.string());
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string j = slurp(dump);
  // The run allows 1000 frames, so a dump at frame 20 shows that the message box ended it early
  // and that the dump is still written then. The comma keeps a number such as 200 from matching.
  EXPECT_NE(j.find("\"frame\": 20,"), std::string::npos) << "ended on the press: " << j.substr(0, 80);
  EXPECT_NE(j.find("\"g_MessageBoxResult\": 1.0"), std::string::npos);
}

TEST(Binary, LinksOpenedAndEmptyOnesAreListedInTheDump) {
  const fs::path d = temp_dir();
  const std::string script = write(d / "in.txt", "10 tap Website\n30 tap MoreGames\n");
  const fs::path dump = d / "state.json";
  // A phone: the button of an empty link is shown and says which setting.
  const Result r = run("--headless --scene 5 --frames 60 --platform-kind 4"
                       " --link website=https://example.org/tibbo"
                       " --input " + script + " --dump-state " + dump.string());
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string j = slurp(dump);
  // The taps at 10 and 30 act at 18 and 38. The closing bracket in the pattern makes these the
  // last entries of the list, and the empty link is still recorded, with an empty url.
  EXPECT_NE(j.find("{\"frame\": 18, \"service\": \"links\", \"op\": \"open\", "
                   "\"setting\": \"website\", \"url\": \"https://example.org/tibbo\"}, "
                   "{\"frame\": 38, \"service\": \"links\", \"op\": \"open\", "
                   "\"setting\": \"more_games\", \"url\": \"\"}]"),
            std::string::npos)
      << j.substr(j.find("\"online\""));
  EXPECT_NE(r.err.find("link setting more_games is empty"), std::string::npos) << r.err;
  // A desktop: it is not shown, and the log says why.
  const Result desk = run("--headless --scene 5 --frames 60 --link website=https://example.org/tibbo"
                          " --input " + script + " --dump-state " + dump.string());
  // The same script still taps MoreGames at frame 30, so this also checks that a tap on a button
  // that is not shown does not make the run fail.
  ASSERT_EQ(desk.code, 0) << desk.err;
  const std::string dj = slurp(dump);
  // With both the opening and the closing bracket in the pattern, the list must hold this one
  // entry and nothing for the tap on MoreGames.
  EXPECT_NE(dj.find("\"online\": [{\"frame\": 18, \"service\": \"links\", \"op\": \"open\", "
                    "\"setting\": \"website\", \"url\": \"https://example.org/tibbo\"}]"),
            std::string::npos)
      << dj.substr(dj.find("\"online\""));
  EXPECT_NE(desk.err.find("link setting more_games is empty: MoreGames is not shown"), std::string::npos)
      << desk.err;
}

TEST(Binary, HelpAndVersion) {
  EXPECT_EQ(run("--help").code, 0);
  EXPECT_EQ(run("--version").code, 0);
}

}  // namespace

namespace {

// Main menu, shop, game: a multi-ball bought, slot 1 unlocked, the ball put
// into it, and used in the game.
const char* kShopScript =
    "300 tap MenuPlay\n"  // play, once the menu shows its entries
    "370 press 120 550\n"  // the strip's first entry: multi-ball
    "371 release 120 550\n"
    "380 tap Buy\n"
    "390 tap MessageBoxOk\n"
    "430 tap Slot0\n"  // slot 1's unlock, once buy's pressed look is over
    "440 tap Buy\n"
    "450 tap MessageBoxOk\n"
    "490 press 120 550\n"
    "491 release 120 550\n"
    "500 tap UseSlot0\n"
    "510 tap Next\n"
    "590 key_down space\n"
    "591 key_up space\n"
    "610 tap GameSlot0\n";

// Returns the raw text between the first occurrence of key and the next comma, brace or newline,
// so key must include the colon and space: "\"g_TotalCoins\": " before 50.0 gives "50.0". A
// missing key gives a marker text that fails the comparison and names the key.
std::string number_after(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  if (at == std::string::npos) return "<missing " + key + ">";
  const size_t start = at + key.size();
  // If no end character follows, the count becomes huge and substr stops at the end of the text.
  return text.substr(start, text.find_first_of(",}\n", start) - start);
}

}  // namespace

// Plays the same script twice from the start and cuts it at two points, so the state can be
// compared before and after the ball is used. The tap on GameSlot0 at 610 lies between the two
// stops.
TEST(Binary, APurchaseCarriedIntoAGameThroughASlot) {
  const fs::path d = temp_dir();
  const std::string script = write(d / "in.txt", kShopScript);
  struct Stop {
    int frames;
    const char* balls;  // the extra balls' entry in the dump
    const char* stock;
    const char* slots;
  };
  // The first slot starts at -2, is -1 once unlocked, holds 0 while the multi-ball is in it and
  // returns to -1 after the use. The stock drops from 1 to 0 at the use, not when the ball is put
  // into the slot.
  const Stop stops[] = {
      {605, "\"Ball1\"", "1.0", "[0.0, -2.0, -2.0]"},  // in the game, before the use
      {630, "\"Ball1\": 1, \"Ball2\": 1", "0.0", "[-1.0, -2.0, -2.0]"},
  };
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.frames);
    // A save folder for each stop keeps the second run from starting with the coins already spent
    // and the slot already unlocked by the first.
    const fs::path save = d / ("save" + std::to_string(s.frames));
    fs::create_directories(save);
    const fs::path dump = d / "state.json";
    const Result r = run("--headless --seed 4 --frames " + std::to_string(s.frames) + " --save-dir " +
                         save.string() + " --input " + script + " --dump-state " + dump.string());
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string j = slurp(dump);
    // The name is left open at the end, so any scene whose name begins with room_Game is accepted.
    EXPECT_NE(j.find("\"name\": \"room_Game"), std::string::npos) << j.substr(0, 200);
    // A new game has 1000 coins, so the multi-ball and the slot's unlock together take 950.
    EXPECT_EQ(number_after(j, "\"g_TotalCoins\": "), "50.0");
    EXPECT_EQ(number_after(j, "\"g_BoughtMultiball\": "), s.stock);
    EXPECT_NE(j.find(std::string("\"g_BoughtSlot\": ") + s.slots), std::string::npos);
    const bool used = s.frames == 630;
    // The search result is compared with used, so the text must be absent at frame 605 and present
    // at 630. That is why the first stop looks for the shorter "Ball1" alone: not even one extra
    // ball may exist yet.
    EXPECT_EQ(j.find(s.balls) != std::string::npos, used) << "the multi-ball's two balls";
    // The save file agrees: the purchase, and after the use, its unit spent.
    const std::string ini = slurp(save / "TibboBonkleSave.ini");
    EXPECT_NE(ini.find(used ? "mball1=0" : "mball1=1"), std::string::npos) << ini;
    EXPECT_NE(ini.find("coins1=50"), std::string::npos);
    // Expected at both stops, although the dump shows 0.0 for this slot at frame 605: the file
    // records the slot as unlocked, not the ball lying in it.
    EXPECT_NE(ini.find("slot11=-1"), std::string::npos);
  }
}

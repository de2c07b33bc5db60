// The online services across real runs of the binary: a game finished on
// an Android phone while its leaderboard was away, then the next run's main
// menu posting the pending score; and the options of the local services.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/run_binary.h"
#include "tests/save/save_support.h"

namespace {

namespace fs = std::filesystem;

using test::slurp;

// Runs the binary with a dump; returns the exit code.
int run(const std::string& args, const fs::path& dump) {
  const std::string cmd = "\"" TB_BINARY "\" " + args + " --dump-state \"" + dump.string() +
                          "\" 2>\"" + dump.string() + ".err\"";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double number_after(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\": ");
  if (at == std::string::npos) return -999;
  return std::stod(json.substr(at + key.size() + 4));
}

std::string online_list(const std::string& json) {
  const size_t at = json.find("\"online\": [");
  return at == std::string::npos ? "" : json.substr(at);
}

// The frame and value of each leaderboard post to "tb_board" in a dump's list.
std::vector<std::pair<long, double>> leaderboard_posts(const std::string& list) {
  const std::string tail = R"(, "service": "leaderboard", "op": "post", "board": "tb_board", "value": )";
  std::vector<std::pair<long, double>> out;
  for (size_t at = list.find(tail); at != std::string::npos; at = list.find(tail, at + 1)) {
    const size_t frame = list.rfind("{\"frame\": ", at) + 10;
    out.emplace_back(std::stol(list.substr(frame, at - frame)), std::stod(list.substr(at + tail.size())));
  }
  return out;
}

TEST(OnlineEndToEnd, APendingScoreIsPostedOnceAtTheNextMainMenu) {
  const savetest::TempDir temp("online_e2e");
  const fs::path& d = temp.path;
  const std::string phone = "--headless --platform-kind 4 --build-config Default --save-dir \"" +
                            d.string() + "\" --link google_play_leaderboard=tb_board";

  // A whole game played by the autoplayer with the leaderboard away.
  ASSERT_EQ(run(phone + " --seed 2 --online leaderboard.available=0 --scene 6 --autoplay"
                        " --frames 40000",
                d / "first.json"),
            0)
      << slurp(d / "first.json.err");
  const std::string first = slurp(d / "first.json");
  const std::string first_log = slurp(d / "first.json.err");
  ASSERT_NE(first_log.find("room_HighScore"), std::string::npos) << "the game ended";
  const double pending = number_after(first, "g_ScoreToBeSent");
  ASSERT_GT(pending, 0);
  EXPECT_EQ(online_list(first).find("\"op\": \"post\""), std::string::npos)
      << "signed out while away: nothing posted";

  // The next run, with the service there: logo, then the main menu.
  ASSERT_EQ(run(phone + " --frames 600", d / "second.json"), 0) << slurp(d / "second.json.err");
  const std::string second = slurp(d / "second.json");
  const std::string list = online_list(second);
  const auto posts = leaderboard_posts(list);
  ASSERT_EQ(posts.size(), 1u) << list;
  EXPECT_EQ(posts[0].second, pending);
  const std::string log = slurp(d / "second.json.err");
  const std::string menu = "scene 2 room_MainMenu at frame ";
  ASSERT_NE(log.find(menu), std::string::npos);
  EXPECT_EQ(posts[0].first, std::stol(log.substr(log.find(menu) + menu.size())))
      << "when the main menu started";
  EXPECT_EQ(number_after(second, "g_ScoreToBeSent"), -1);
  EXPECT_NE(log.find("online {\"frame\": " + std::to_string(posts[0].first) +
                     ", \"service\": \"leaderboard\", \"op\": \"post\""),
            std::string::npos)
      << "the debug log has it too";
  EXPECT_NE(slurp(d / "leaderboard.ini").find("tb_board"), std::string::npos);

  // And a third run has nothing left to send.
  ASSERT_EQ(run(phone + " --frames 600", d / "third.json"), 0);
  EXPECT_EQ(online_list(slurp(d / "third.json")).find("\"op\": \"post\""), std::string::npos);
}

TEST(OnlineEndToEnd, OnlineIniBesideTheSaveAndTheCommandLineSetTheServices) {
  const savetest::TempDir temp("online_ini");
  const fs::path& d = temp.path;
  const std::string base = "--headless --platform-kind 3 --frames 2 --save-dir \"" + d.string() + "\"";
  {
    std::ofstream(d / "online.ini") << "[leaderboard]\navailable = 0\nsign_in = fail\n";
  }
  ASSERT_EQ(run(base + " --scene 2 --set g_ScoreToBeSent=50", d / "a.json"), 0);
  EXPECT_EQ(number_after(slurp(d / "a.json"), "g_ScoreToBeSent"), 50) << "the file's: away";
  ASSERT_EQ(run(base + " --scene 2 --set g_ScoreToBeSent=50 --online leaderboard.available=1",
                d / "b.json"),
            0);
  EXPECT_EQ(number_after(slurp(d / "b.json"), "g_ScoreToBeSent"), -1) << "the command line wins";

  // An unknown name or a bad value stops the run before it starts.
  EXPECT_EQ(run(base + " --online leaderboard.avaliable=1", d / "c.json"), 2);
  EXPECT_NE(slurp(d / "c.json.err").find("unknown online option"), std::string::npos);
  EXPECT_EQ(run(base + " --online leaderboard.sign_in_frames=soon", d / "c.json"), 2);
  EXPECT_EQ(run(base + " --online facebook.after_login", d / "c.json"), 2);
  {
    std::ofstream(d / "online.ini") << "leaderboard.available = 0\nfacebook.after_init = \n";
  }
  EXPECT_EQ(run(base, d / "c.json"), 2);
  EXPECT_NE(slurp(d / "c.json.err").find("online.ini: line 2:"), std::string::npos)
      << slurp(d / "c.json.err");
  EXPECT_FALSE(fs::exists(d / "c.json")) << "nothing ran";
}

}  // namespace

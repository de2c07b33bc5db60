// The leaderboard's rules through the real scenes: the start-up sign-in,
// the post when a finished game's high-score scene opens, the pending score
// and its flush when the main menu starts.
#include <gtest/gtest.h>

#include "online/online.h"
#include "save/save.h"
#include "shell/scenes.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;

// Plays out the end of a game and the next main menu for each platform, and checks what is posted,
// what stays pending and what the save file holds. on() starts the game in the options room, so a
// test can set the service's state, the score and g_ScoreToBeSent before enter() opens the
// high-score scene or the main menu, the two places where posting happens. A pending value of -1
// means that nothing waits.
constexpr int kWindows = 0, kMacOs = 1, kIos = 3, kAndroid = 4, kTizen = 8;

Harness::Config on(int kind, const char* config = "Default") {
  Harness::Config c;
  c.platform_kind = kind;
  c.build_config = config;
  c.first_scene = tb::room_Options;  // out of the way of both scenes
  return c;
}

// Android needs this setting before it can post; iOS posts to a fixed board name without it.
void give_board_id(Harness& h) { h.game().links[tb::kGooglePlayBoardSetting] = "tb_board"; }

void enter(Harness& h, int room) {
  h.w().goto_scene(room);
  h.step();
}

std::vector<double> values(const std::vector<Harness::Post>& posts) {
  std::vector<double> v;
  for (const auto& p : posts) v.push_back(p.value);
  return v;
}

// The pending score only ever rises when a game ends: with 900 waiting and a final 500, 500 is
// posted but 900 stays and goes out at the menu. A waiting 0 differs from -1: it is kept but never
// sent. Signed-out Google Play with the service away keeps 500 at the end of the game, then clears
// it at the menu without a post.
TEST(Leaderboard, TheEndOfAGameAndTheNextMainMenu) {
  using V = std::vector<double>;
  const struct Case {
    const char* what;
    int kind;
    const char* config;
    bool available, signed_in;  // when the game ends
    double insert;              // 1 or 2 after a game; 0 from the High Score button
    double pending, score;
    double pending_after_game;
    V posted_at_end;
    double pending_after_menu;  // the menu opens with the service available
    V posted_at_menu;
  } cases[] = {
      {"a 0 final score becomes pending, never flushed", kIos, "Default", false, false, 2, -1, 0,
       0, {0}, 0, {}},
      {"a higher score replaces a pending 0", kIos, "Default", false, false, 2, 0, 300, 300,
       {300}, -1, {300}},
      {"a lower final score keeps a higher pending one", kIos, "Default", false, false, 2, 900,
       500, 900, {500}, -1, {900}},
      {"iOS away: stored and posted, and posted again", kIos, "Default", false, false, 1, -1, 500,
       500, {500}, -1, {500}},
      {"iOS there: posted, nothing pending", kIos, "Default", true, false, 2, -1, 500, -1, {500},
       -1, {}},
      {"Google Play signed in", kAndroid, "Default", true, true, 2, -1, 500, -1, {500}, -1, {}},
      {"Google Play signed out: neither posted nor kept", kAndroid, "Default", true, false, 2, -1,
       500, -1, {}, -1, {}},
      {"Google Play away and signed in", kAndroid, "Default", false, true, 2, -1, 500, 500,
       {500}, -1, {500}},
      {"Google Play away and signed out: counted as sent unposted", kAndroid, "Default", false,
       false, 2, -1, 500, 500, {}, -1, {}},
      {"Amazon: stored, then dropped unposted", kAndroid, "Amazon", false, true, 2, -1, 500, 500,
       {}, -1, {}},
      {"the High Score button posts nothing", kIos, "Default", false, false, 0, 700, 500, 700, {},
       -1, {700}},
      {"Windows", kWindows, "Default", false, true, 2, -1, 500, -1, {}, -1, {}},
      {"macOS", kMacOs, "Default", false, true, 2, 400, 500, 400, {}, 400, {}},
      {"Tizen", kTizen, "Default", false, true, 2, -1, 500, -1, {}, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h(on(c.kind, c.config));
    give_board_id(h);
    h.leaderboard().set_available(c.available);
    h.leaderboard().set_signed_in(c.signed_in);
    h.g().g_ScoreToBeSent = c.pending;
    tb::SaveScore(h.w());  // so that the file starts where the game does
    h.g().g_Score = c.score;
    h.g().g_HighScoreShowInsert = c.insert;
    enter(h, tb::room_HighScore);
    EXPECT_EQ(h.g().g_ScoreToBeSent, c.pending_after_game);
    EXPECT_EQ(values(h.posts()), c.posted_at_end);
    for (const auto& p : h.posts())
      EXPECT_EQ(p.board, c.kind == kIos ? "tblead01" : "tb_board");

    // Splits the record, so that posts made at the end of the game are not counted again for the
    // menu.
    const size_t before = h.posts().size();
    h.leaderboard().set_available(true);
    enter(h, tb::room_MainMenu);
    EXPECT_EQ(h.g().g_ScoreToBeSent, c.pending_after_menu);
    // One copy is kept because both iterators below must come from the same vector.
    const auto all = h.posts();
    EXPECT_EQ(values({all.begin() + static_cast<long>(before), all.end()}), c.posted_at_menu);
    // What the game holds is what the save file holds.
    EXPECT_EQ(test::Harness(
                  [&] {
                    // Starts a second game from the first one's save file, so a pending score that
                    // was cleared only in memory would show up here. It opens in the options room,
                    // so no main menu can send the score before it is read.
                    Harness::Config again = on(c.kind, c.config);
                    again.save_text = h.save_file();
                    return again;
                  }())
                  .g()
                  .g_ScoreToBeSent,
              c.pending_after_menu);
  }
}

TEST(Leaderboard, StartUpSignsInOnGooglePlayWhenSignedOutAndAlwaysOnIos) {
  const struct {
    int kind;
    const char* config;
    bool signed_in;
    size_t sign_ins;
  } cases[] = {
      {kAndroid, "Default", false, 1}, {kAndroid, "Default", true, 0}, {kIos, "Default", true, 1},
      {kIos, "Default", false, 1},     {kAndroid, "Amazon", false, 0}, {kWindows, "Default", false, 0},
      {kMacOs, "Default", false, 0},   {kTizen, "Default", false, 0},
  };
  // iOS asks even when already signed in, Google Play only when signed out, and the Amazon build
  // not at all although its platform kind is Android.
  for (const auto& c : cases) {
    Harness::Config cfg = on(c.kind, c.config);
    cfg.online.leaderboard.signed_in = c.signed_in;
    Harness h(cfg);
    const auto asked = h.online("leaderboard", "sign_in");
    EXPECT_EQ(asked.size(), c.sign_ins) << c.kind << " " << c.config << " " << c.signed_in;
    for (const auto& e : asked) EXPECT_EQ(e.frame, 0) << "during start-up";
  }
}

TEST(Leaderboard, AnEmptyGooglePlayIdPostsNothingAndSaysSo) {
  Harness h(on(kAndroid));
  // Signed in, so that the empty board id is the only thing that can stop the post.
  h.leaderboard().set_signed_in(true);
  tb::PostToLeaderboard(h.w(), 500);
  EXPECT_TRUE(h.posts().empty());
  bool said = false;
  for (const auto& l : h.log().lines) said |= l.find("google_play_leaderboard is empty") != std::string::npos;
  EXPECT_TRUE(said);
}

// A score kept while the service was away waits in the save file for the
// next run, whose first main menu sends it once the service is there.
TEST(Leaderboard, APendingScoreSurvivesARestartAndGoesAtTheNextMainMenu) {
  for (const int kind : {kIos, kAndroid}) {
    SCOPED_TRACE(kind);
    std::string save;
    {
      Harness::Config c = on(kind);
      // With the service away, the final score is stored as pending and written to the save file.
      c.online.leaderboard.available = false;
      Harness h(c);
      h.g().g_Score = 4321;
      h.g().g_HighScoreShowInsert = 2;
      enter(h, tb::room_HighScore);
      ASSERT_EQ(h.g().g_ScoreToBeSent, 4321);
      save = h.save_file();
    }
    Harness::Config c = on(kind);
    c.first_scene = tb::room_logo;  // the way a player starts: the sign-in has time
    c.save_text = save;
    Harness h(c);
    // The second game has its own link settings, so the id must be set before its main menu opens
    // and sends the score.
    give_board_id(h);
    EXPECT_EQ(h.g().g_ScoreToBeSent, 4321);
    const int64_t menu = h.run_until_scene(tb::room_MainMenu);
    ASSERT_GT(menu, 0);
    // The extra frames show that the score goes out once only; the post's frame must be the one on
    // which the menu opened.
    h.steps(300);
    ASSERT_EQ(h.posts().size(), 1u);
    EXPECT_EQ(h.posts()[0].value, 4321);
    EXPECT_EQ(h.online("leaderboard", "post")[0].frame, menu);
    EXPECT_EQ(h.g().g_ScoreToBeSent, -1);
    // posts() records what the game asked for, scores() what the service accepted, so a post
    // refused for lack of a sign-in would fail here.
    ASSERT_EQ(h.leaderboard().scores().size(), 1u) << "the service took it";
  }
}

}  // namespace

// The high-score scene: the name prompt, the entry into the table, the rows'
// fade-in, the drawing, the return to the main menu and, on phones, the
// leaderboard.
#include "engine/base/utf8.h"
#include "save/highscore_scene.h"

#include <gtest/gtest.h>

#include "engine/gfx/draw.h"
#include "online/online.h"
#include "save/save.h"
#include "shell/fade.h"
#include "shell/page.h"
#include "shell/scenes.h"
#include "tests/save/recording_renderer.h"
#include "tests/save/save_support.h"

namespace {

using namespace savetest;
using tb::HighScore;
using test::Harness;

// Runs the high-score scene through the test harness and checks its states, the table, the saved
// file, the drawn text and the leaderboard posts. Configs from here begin in the options room, so
// that a test decides when the scene opens. open() puts the score and the insert mode into the
// globals and then enters the scene: 1 asks for a name, 2 is a finished game whose score misses
// the table, 0 comes from the menu. After that answer() replies to the name prompt, and drawn()
// records what on_draw puts out.
Harness::Config quiet(int platform_kind = 0, const char* language = "en") {
  Harness::Config c;
  c.first_scene = tb::room_Options;
  c.platform_kind = platform_kind;
  c.language = language;
  return c;
}

// Opens the scene as a finished game (insert 1 or 2) or the menu (0) does.
HighScore& open(Harness& h, double score, double insert) {
  // Both globals are set before the scene change, because the scene has already chosen its state
  // when the step below returns.
  h.g().g_Score = score;
  h.g().g_HighScoreShowInsert = insert;
  h.w().goto_scene(tb::room_HighScore);
  h.step();
  return *h.w().first_as<HighScore>("HighScore");
}

// Ends a game with this score the way the match controller does.
void end_game(Harness& h, double score) {
  h.w().goto_scene(tb::room_Game1);
  h.step();
  h.g().g_Score = score;
  // No lives left is what makes the next step end the game; the run then goes through game over to
  // the high scores.
  h.g().g_Lives = 0;
  h.step();
  ASSERT_GT(h.run_until_scene(tb::room_HighScore), 0);
}

// Returns void because gtest's ASSERT macros need it. A failure here leaves this helper but not
// the test that called it.
void answer(Harness& h, bool ok, const std::string& text) {
  ASSERT_TRUE(h.dialogs().answer(ok, text));
  h.steps(2);  // the answer's frame, then the one that enters the name
}

RecordingRenderer drawn(Harness& h) {
  RecordingRenderer r;
  eng::Draw d(r);
  // Draws directly and without a step, so taking a picture does not move timers or fades on.
  h.w().first("HighScore")->on_draw(h.w(), d);
  return r;
}

TEST(HighScoreScene, AFreshInstallShowsTenRowsOfKdx) {
  Harness h(quiet());
  open(h, 0, 0);
  // The top row is the last to finish: 120 frames of waiting and 50 of fading at 0.02 a frame, 170
  // in all.
  h.steps(200);  // every row faded in
  RecordingRenderer r = drawn(h);
  for (int row = 0; row < 10; ++row) {
    // Row 0 holds 100000 and row 9 holds 10000.
    const std::string score = std::to_string(100000 - 10000 * row);
    const auto* s = r.find(score);
    ASSERT_NE(s, nullptr) << score;
    EXPECT_EQ(s->y, 180 + 64 * row);
    // Scores end 24 px from the right edge of the 768 px page, whatever their width.
    EXPECT_DOUBLE_EQ(s->x + r.text_width(3, score), 768 - 24) << "right-aligned";
    EXPECT_DOUBLE_EQ(s->alpha, 1);
  }
  int kdx = 0;
  // Counting white lines leaves out the dark border copies of the same text; x 24 is the left
  // margin where names stand.
  for (const auto& l : r.white()) kdx += l.text == "KDX" && l.x == 24;
  EXPECT_EQ(kdx, 10);
  EXPECT_NE(r.find("High Scores"), nullptr);
}

TEST(HighScoreScene, OnlyAScoreAboveTheLastRowAsksForANameAndEntersTheTable) {
  {
    Harness h(quiet());
    // Equal to the last row is not enough: the mode becomes 2 and no prompt opens.
    end_game(h, 10000);
    EXPECT_EQ(h.g().g_HighScoreShowInsert, 2);
    EXPECT_FALSE(h.dialogs().open());
    EXPECT_EQ(h.g().g_HighScoreTable[9][1], "10000");
  }
  Harness h(quiet());
  end_game(h, 10001);
  ASSERT_TRUE(h.dialogs().open());
  EXPECT_EQ(h.dialogs().last_prompt, "Enter your name.");
  EXPECT_EQ(h.dialogs().last_initial, "None");
  answer(h, true, "Ann");
  const auto& t = h.g().g_HighScoreTable;
  // The row above stays as it was; the new entry pushes out the old 10000 alone.
  EXPECT_EQ(t[8][1], "20000");
  EXPECT_EQ(t[9][0], "Ann");
  EXPECT_EQ(t[9][1], "10001");
  EXPECT_EQ(h.g().g_HighScoreShowInsert, 0);
  const Pairs p = pairs_of(h.save_file());
  // Row 9 is saved twice: name19 holds readable text and name09 the enciphered copy.
  EXPECT_EQ(plain(p, "hscore", "name19"), "Ann");
  EXPECT_EQ(plain(p, "hscore", "score19"), "10001");
  EXPECT_EQ(deciphered(p, "hscore", "name09"), "Ann");

  // The next start reads the new row back.
  Harness next(with_save(h.save_file()));
  EXPECT_EQ(next.g().g_HighScoreTable[9][0], "Ann");
  EXPECT_EQ(tb::TenthHighScore(next.g()), 10001);
}

TEST(HighScoreScene, NamesAreCutToSixCharactersNotBytes) {
  // The accented name has 7 characters in 14 bytes and the Japanese one 7 in 21. Cutting at six
  // bytes would keep 3 and 2 characters, where six are wanted.
  const std::pair<std::string, std::string> cases[] = {
      {"Seventh", "Sevent"},
      {"Sixsix", "Sixsix"},
      {"Five5", "Five5"},
      {"ÀÉÎÕÜçñ", "ÀÉÎÕÜç"},
      {"日本語のなまえ", "日本語のなま"},
      {"Zoë", "Zoë"},
  };
  for (const auto& [typed, stored] : cases) {
    Harness h(quiet());
    // 55555 lands between 60000 and 50000, which is row 5, saved as name15.
    open(h, 55555, 1);
    answer(h, true, typed);
    EXPECT_EQ(h.g().g_InputName, stored);
    EXPECT_EQ(h.g().g_HighScoreTable[5][0], stored) << typed;
    EXPECT_EQ(plain(pairs_of(h.save_file()), "hscore", "name15"), stored);
  }
}

TEST(HighScoreScene, TheNameBoxTakesSixCharactersAndWearsTheMessageBox) {
  Harness h(quiet());
  open(h, 55555, 1);
  ASSERT_TRUE(h.dialogs().open());
  const eng::PromptOptions& o = h.dialogs().last_options;
  EXPECT_EQ(o.max_length, 6u) << "the table keeps six: a seventh must not be typed";
  ASSERT_NE(o.look.panel, nullptr);
  EXPECT_EQ(o.look.panel->name, "spr_MessageBox");
  ASSERT_NE(o.look.ok, nullptr);
  EXPECT_EQ(o.look.ok->name, "spr_MessageBoxOk");
  ASSERT_NE(o.look.cancel, nullptr);
  EXPECT_EQ(o.look.cancel->name, "spr_MessageBoxCancel");
}

// The ring's rectangles drawn in the lit colour, as (top, bottom) pairs.
class RingRecorder : public RecordingRenderer {
 public:
  // Keeps the top and bottom of lit rectangles; the sides are ignored, as a row is told by its
  // height on the page alone.
  void rect(double, double y1, double, double y2, eng::Color c, double, bool) override {
    if (c == tb::kLitColour) rings.push_back({y1, y2});
  }
  std::vector<std::pair<double, double>> rings;
};

TEST(HighScoreScene, TheNewEntryIsMarkedInTheTable) {
  // The fresh table holds 100000 down to 10000, ten thousand apart; an
  // equal score goes below the one already there.
  const struct {
    double score;
    int row;  // -1: not in the table, nothing marked
  } cases[] = {{200000, 0}, {55555, 5}, {70000, 4}, {10001, 9}, {100000, 1}};
  // A new harness for each score, since an earlier entry would shift the rows that the cases count
  // on.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    Harness h(quiet());
    open(h, c.score, 1);
    answer(h, true, "Ann");
    EXPECT_EQ(h.g().g_HighScoreTable[static_cast<size_t>(c.row)][0], "Ann");
    h.steps(200);  // every row faded in
    RingRecorder r;
    eng::Draw d(r);
    h.w().first("HighScore")->on_draw(h.w(), d);
    ASSERT_FALSE(r.rings.empty());
    // Row 5, for example, has its text at 500, so the ring must start above 500 and end between
    // 532 and 564, short of the next row.
    const double y = 180 + 64 * c.row;
    for (const auto& [top, bottom] : r.rings) {
      EXPECT_LT(top, y) << "the ring is round row " << c.row << " only";
      EXPECT_GT(bottom, y + 32);
      EXPECT_LT(bottom, y + 64);
    }
  }
  // Opened from the menu, or a score too low for the table: nothing marked.
  for (const double insert : {0.0, 2.0}) {
    Harness h(quiet());
    open(h, 5, insert);
    h.steps(200);
    RingRecorder r;
    eng::Draw d(r);
    h.w().first("HighScore")->on_draw(h.w(), d);
    EXPECT_TRUE(r.rings.empty()) << insert;
  }
}

TEST(HighScoreScene, CancelStoresKdxAndAnEmptyNameRepeatsTheLastOne) {
  const struct {
    bool ok;
    const char* typed;
    const char* stored;
  } run[] = {
      {true, "", "KDX"},  // nothing typed before any entry
      {true, "Bob", "Bob"}, {true, "", "Bob"}, {false, "Carl", "KDX"}, {true, "", "KDX"},
  };
  // One harness serves all the steps, because the name remembered from one entry is what an empty
  // answer in the next repeats.
  Harness h(quiet());
  // Starts above the table's best and rises by 1000 a step, so each new entry lands in row 0,
  // where the checks look.
  double score = 200000;
  for (const auto& step : run) {
    open(h, score, 1);
    answer(h, step.ok, step.typed);
    EXPECT_EQ(h.g().g_HighScoreTable[0][0], step.stored) << step.typed;
    EXPECT_EQ(h.g().g_HighScoreTable[0][1], tb::WholeText(score));
    score += 1000;
  }
}

TEST(HighScoreScene, TheNameIsEnteredInTheFrameAfterTheAnswer) {
  Harness h(quiet());
  HighScore& hs = open(h, 55555, 1);
  h.steps(30);
  EXPECT_EQ(hs.state, HighScore::State::AwaitingName);
  h.dialogs().answer(true, "Ann");
  // The first frame takes the answer in but leaves the table and the insert mode alone.
  h.step();
  EXPECT_EQ(hs.state, HighScore::State::EnteringName);
  EXPECT_EQ(h.g().g_HighScoreShowInsert, 1);
  // name() counts from 1, so 6 is the row with index 5, still holding the old 50000 entry.
  EXPECT_EQ(h.high_scores().name(6), "KDX");
  // The second frame writes the name and turns to the table.
  h.step();
  EXPECT_EQ(hs.state, HighScore::State::ShowingTable);
  EXPECT_EQ(h.high_scores().name(6), "Ann");
  // An answer meant for another dialog is not this scene's.
  Harness other(quiet());
  HighScore& waiting = open(other, 55555, 1);
  other.w().dialogs().get_string_async("Something else?", "", {});
  other.dialogs().answer(true, "Eve");
  // One frame more than an answer of its own would need, so a wrongly accepted one would have
  // shown.
  other.steps(3);
  EXPECT_EQ(waiting.state, HighScore::State::AwaitingName);
}

TEST(HighScoreScene, ThePromptIsInEnglishOrItalian) {
  // Spanish falls back to the English prompt, although the page's other texts have Spanish
  // versions.
  const struct {
    const char *language, *prompt, *initial;
  } cases[] = {{"en", "Enter your name.", "None"},
               {"it", "Immetti il tuo nome.", "Niente"},
               {"es", "Enter your name.", "None"}};
  for (const auto& c : cases) {
    Harness h(quiet(0, c.language));
    open(h, 55555, 1);
    EXPECT_EQ(h.dialogs().last_prompt, c.prompt) << c.language;
    EXPECT_EQ(h.dialogs().last_initial, c.initial) << c.language;
  }
}

TEST(HighScoreScene, RowsFadeInFromTheLastRowTwelveFramesApart) {
  Harness h(quiet());
  HighScore& hs = open(h, 0, 0);
  // Drawn frame k of the table: row r is clear while k <= 12 x (10 - r).
  for (int k = 1; k <= 180; ++k) {
    h.step();
    for (int r : {9, 8, 0}) {
      // Row 9 waits 12 frames, row 8 waits 24 and row 0 waits 120.
      const int wait = 12 * (10 - r);
      // Row 9 has 0.02 at frame 13 and reaches 1 at frame 62, 50 frames after its wait.
      const double expected = k <= wait ? 0 : std::min(1.0, 0.02 * (k - wait));
      // The alpha is compared with a tolerance, as steps of 0.02 have no exact binary form.
      ASSERT_NEAR(hs.row_alpha[static_cast<size_t>(r)], expected, 1e-9)
          << "row " << r << " frame " << k;
    }
  }
}

TEST(HighScoreScene, RowsWaitWhileTheNameIsAwaited) {
  Harness h(quiet());
  HighScore& hs = open(h, 55555, 1);
  h.steps(300);
  // After 300 frames the last row still has its full starting wait, so the countdown has not
  // begun.
  EXPECT_EQ(hs.row_wait[9], 12);
  answer(h, true, "Ann");  // the second frame shows the table
  EXPECT_EQ(hs.row_wait[9], 11);
}

TEST(HighScoreScene, ReturnsToTheMainMenuTwentySecondsAfterTheTableShows) {
  {
    Harness h(quiet());
    open(h, 0, 0);
    const int64_t shown = h.w().frame();
    // The timer fires 1200 frames on; the fade-out then takes 50 frames,
    // the first of them the one that created it.
    EXPECT_EQ(h.run_until_scene(tb::room_MainMenu, 2000), shown + 1200 + 49);
  }
  {
    Harness h(quiet());
    open(h, 55555, 1);
    h.steps(100);
    answer(h, true, "Ann");
    // answer() returns in the frame that first shows the table, so the time spent at the prompt
    // does not count.
    const int64_t shown = h.w().frame();
    EXPECT_EQ(h.run_until_scene(tb::room_MainMenu, 2000), shown + 1200 + 49);
  }
  {
    // A fade-out already under way keeps its own target.
    Harness h(quiet());
    open(h, 0, 0);
    const int64_t shown = h.w().frame();
    // Ten frames before the timer is due; the 30 steps further down carry the scene past that
    // moment.
    h.steps(1190);
    tb::FadeTo(h.w(), tb::room_Credits);
    h.steps(30);
    EXPECT_EQ(h.w().count("fadeOutBlack"), 1);
    // This fade is created between two steps, so its 50 frames all come after it, unlike the 49
    // above.
    EXPECT_EQ(h.run_until_scene(tb::room_Credits, 100), shown + 1190 + 50);
  }
}

TEST(HighScoreScene, DrawsItsTextsInTheThreeLanguages) {
  const struct {
    const char *language, *your_score, *latest;
  } cases[] = {
      {"en", "Your Score is", "Your latest score is 54321"},
      {"it", "Il tuo punteggio è", "Il tuo ultimo punteggio è 54321"},
      {"es", "Tu Puntaje es", "Tu último Puntaje es 54321"},
      {"fr", "Your Score is", "Your latest score is 54321"},
  };
  for (const auto& c : cases) {
    Harness h(quiet(0, c.language));
    open(h, 54321, 1);
    // Recorded before the answer, while the page shows the score alone and no table heading.
    RecordingRenderer asking = drawn(h);
    const auto* title = asking.find(c.your_score);
    ASSERT_NE(title, nullptr) << c.language;
    EXPECT_EQ(title->y, 90);
    EXPECT_EQ(title->font, 3);
    ASSERT_NE(asking.find("54321"), nullptr);
    EXPECT_EQ(asking.find("54321")->y, 180);
    EXPECT_EQ(asking.find("High Scores"), nullptr);

    answer(h, true, "Ann");
    RecordingRenderer table = drawn(h);
    EXPECT_NE(table.find("High Scores"), nullptr) << c.language;
    const auto* latest = table.find(c.latest);
    ASSERT_NE(latest, nullptr) << c.language;
    EXPECT_EQ(latest->y, 852);
    EXPECT_EQ(latest->font, 0);
  }
}

// The page lies on the title picture dimmed grey at half opacity, and every
// text on it, asking or showing the table, is white on a closed dark border.
TEST(HighScoreScene, ItsTextsStandOutOnTheDimmedTitlePicture) {
  // With 1 the prompt is never answered, so the asking page is still up after the 200 frames; with
  // 0 the table shows.
  for (const double insert : {1.0, 0.0}) {
    Harness h(quiet());
    open(h, 54321, insert);
    h.steps(200);  // every row faded in
    const RecordingRenderer r = drawn(h);
    ASSERT_FALSE(r.pictures.empty());
    EXPECT_EQ(r.pictures[0].sprite, "bck_title_screen0");
    EXPECT_EQ(r.pictures[0].tint, (eng::Color{128, 128, 128}));
    EXPECT_DOUBLE_EQ(r.pictures[0].alpha, 0.5);
    const auto white = r.white();
    // Asking shows a heading and the score. The table shows its heading, the latest score, ten
    // names and ten scores.
    EXPECT_EQ(white.size(), insert == 1 ? 2u : 22u) << "insert " << insert;
    for (const auto& line : white) {
      // Rows stand 64 px apart, so the copies within 20 px are this line's.
      const auto dark = r.dark_copies(line, 20);
      // One dark copy for each of the eight directions around the text, so the border has no gap.
      ASSERT_EQ(dark.size(), 8u) << line.text;
      for (const auto& copy : dark) {
        EXPECT_EQ(copy.colour, tb::kPageTextBorder) << line.text;
        // The larger of the two offsets is measured, so a diagonal copy may be as far out on both
        // axes as a straight one on one.
        EXPECT_LE(std::max(std::abs(copy.x - line.x), std::abs(copy.y - line.y)),
                  tb::kPageTextBorderWidth);
      }
    }
  }
}

TEST(HighScoreScene, NamesFromTheFileAreDrawnAsValidTextOnOneLine) {
  std::string file = first_run_file();
  // C3 opens a two-byte UTF-8 character, and the bracket cannot be its second byte, so this name
  // is not valid text.
  file = set_text(file, "hscore", "name13", "Bad\xC3(");
  // The hash has to come out as a space, which keeps the row on one line.
  file = set_text(file, "hscore", "name14", "A#B");
  Harness::Config c = with_save(file);
  // with_save() supplies the config, so the starting room is set by hand as quiet() would do.
  c.first_scene = tb::room_Options;
  Harness h(c);
  EXPECT_EQ(h.g().g_HighScoreTable[3][0], "Bad\xC3(") << "kept as it is";
  open(h, 0, 0);
  h.steps(200);
  const RecordingRenderer r = drawn(h);
  // EF BF BD is U+FFFD, the replacement character; it takes the place of the lone C3 and the
  // bracket survives.
  EXPECT_NE(r.find("Bad\xEF\xBF\xBD("), nullptr);
  EXPECT_NE(r.find("A B"), nullptr);
  // Cleaning text that is already valid changes nothing, so a difference means a bad byte was
  // drawn.
  for (const auto& l : r.lines) EXPECT_EQ(eng::utf8_sanitize(l.text), l.text);
}

TEST(HighScoreScene, OpenedFromTheMenuItAsksForNothingAndPostsNothing) {
  Harness h(quiet(4));
  h.leaderboard().set_available(true);
  h.leaderboard().set_signed_in(true);
  // This score would top the table and the player is signed in, so mode 0 alone is what holds back
  // the prompt and the post.
  HighScore& hs = open(h, 99999999, 0);
  EXPECT_EQ(hs.state, HighScore::State::ShowingTable);
  EXPECT_FALSE(h.dialogs().open());
  EXPECT_TRUE(h.posts().empty());
  EXPECT_EQ(h.g().g_HighScoreTable[0][1], "100000");
}

TEST(HighScoreScene, AFinishedGameOnAPhoneGoesToTheLeaderboard) {
  const struct {
    const char* name;
    int kind;
    // Tells the Amazon build from the Google Play one, as both run on platform kind 4.
    const char* config;
    bool available, signed_in;
    // -1 means no score is waiting. A waiting score gives way only to a higher one: 900 stays when
    // 500 comes in.
    double pending_before, pending_after;
    std::string board;  // empty: nothing posted
  } cases[] = {
      {"iOS, away", 3, "Default", false, false, -1, 500, "tblead01"},
      {"iOS, away, higher pending", 3, "Default", false, false, 900, 900, "tblead01"},
      {"iOS, there", 3, "Default", true, false, -1, -1, "tblead01"},
      {"Google Play, signed in", 4, "Default", true, true, -1, -1, "tb_board"},
      {"Google Play, signed out", 4, "Default", true, false, -1, -1, ""},
      {"Google Play, away", 4, "Default", false, true, -1, 500, "tb_board"},
      {"Amazon, away", 4, "Amazon", false, false, -1, 500, ""},
      {"Windows", 0, "Default", false, false, -1, -1, ""},
      {"Tizen", 8, "Default", false, false, -1, -1, ""},
  };
  for (const auto& c : cases) {
    Harness::Config cfg = quiet(c.kind);
    cfg.build_config = c.config;
    Harness h(cfg);
    // The Google Play board name comes from the links and must be there before the scene opens;
    // the iOS rows expect another name.
    h.game().links[tb::kGooglePlayBoardSetting] = "tb_board";
    h.leaderboard().set_available(c.available);
    h.leaderboard().set_signed_in(c.signed_in);
    h.g().g_ScoreToBeSent = c.pending_before;
    // Mode 2 shows that a score too low for the local table still goes to the leaderboard.
    open(h, 500, 2);
    EXPECT_EQ(h.g().g_ScoreToBeSent, c.pending_after) << c.name;
    // The file is checked where the waiting score changed; it then holds an enciphered and a
    // readable copy.
    if (c.pending_after != c.pending_before) {
      const Pairs p = pairs_of(h.save_file());
      EXPECT_EQ(deciphered(p, "score", "scoretobesent"), "500") << c.name;
      EXPECT_EQ(plain(p, "score", "score1tobesent"), "500") << c.name;
    }
    if (!c.board.empty()) {
      ASSERT_EQ(h.posts().size(), 1u) << c.name;
      EXPECT_EQ(h.posts()[0].board, c.board) << c.name;
      EXPECT_EQ(h.posts()[0].value, 500) << c.name;
    } else {
      EXPECT_TRUE(h.posts().empty()) << c.name;
    }
  }
}

}  // namespace

// The local online services: their options, the leaderboard's sign-in,
// file and list over the game, Facebook's status answers, and the record of
// every call.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/services/local_online.h"
#include "engine/services/online_record.h"
#include "tests/save/recording_renderer.h"

namespace {

using eng::LocalOnlineConfig;

// A setter answers with text: empty means the value was taken, anything else is the fault. Flags
// take only 0 or 1, frame counts only whole numbers from 0 up, and words match by exact case, so
// "OK" fails where "ok" passes. after_init is a single word, so "A,B" is refused, while
// after_login is a comma list in which an empty item, even after a trailing comma, spoils the
// whole value.
TEST(LocalOnlineOptions, NamesAndValues) {
  const struct {
    const char* name;
    const char* value;
    bool ok;
  } cases[] = {
      {"leaderboard.available", "0", true},
      {"leaderboard.available", "1", true},
      {"leaderboard.available", "yes", false},
      {"leaderboard.available", "", false},
      {"leaderboard.signed_in", "1", true},
      {"leaderboard.signed_in", "2", false},
      {"leaderboard.sign_in", "ok", true},
      {"leaderboard.sign_in", "fail", true},
      {"leaderboard.sign_in", "OK", false},
      {"leaderboard.sign_in_frames", "0", true},
      {"leaderboard.sign_in_frames", "45", true},
      {"leaderboard.sign_in_frames", "-1", false},
      {"leaderboard.sign_in_frames", "1.5", false},
      {"leaderboard.sign_in_frames", "30x", false},
      {"facebook.after_init", "DENIED", true},
      {"facebook.after_init", "", false},
      {"facebook.after_init", "A,B", false},
      {"facebook.after_login", "FAILED", true},
      {"facebook.after_login", "OPENING, OPENING ,AUTHORISED", true},
      {"facebook.after_login", "OPENING,,AUTHORISED", false},
      {"facebook.after_login", "OPENING,", false},
      {"leaderboard.availabel", "1", false},
      {"facebook.token", "x", false},
  };
  for (const auto& c : cases) {
    // A fresh config for each case keeps one case's value from affecting the next.
    LocalOnlineConfig cfg;
    const std::string err = eng::SetLocalOnlineOption(cfg, c.name, c.value);
    EXPECT_EQ(err.empty(), c.ok) << c.name << "=" << c.value << ": " << err;
  }
  LocalOnlineConfig cfg;
  // Blanks around each item are trimmed, but order and repeats are kept. The repeat matters
  // because each entry answers one status check, so two OPENING entries mean two checks before
  // AUTHORISED.
  ASSERT_EQ(eng::SetLocalOnlineOption(cfg, "facebook.after_login", " OPENING, OPENING ,AUTHORISED"), "");
  EXPECT_EQ(cfg.facebook.after_login,
            (std::vector<std::string>{"OPENING", "OPENING", "AUTHORISED"}));
  EXPECT_NE(eng::SetLocalOnlineOption(cfg, "nope", "1").find("unknown online option: nope"),
            std::string::npos);
}

// A section name is joined to the keys below it with a dot, so after_login under [facebook] sets
// the same option as the flat facebook.after_login. Blank lines and lines starting with # or ; set
// nothing.
TEST(LocalOnlineOptions, TheFileTakesFlatNamesAndSectionsAndNamesItsBadLine) {
  LocalOnlineConfig c;
  EXPECT_EQ(eng::ReadLocalOnlineFile(c,
                                     "# local services\n"
                                     "leaderboard.available = 0\n"
                                     "\n"
                                     "[facebook]\n"
                                     "; refused\n"
                                     "after_login = DENIED\n"),
            "");
  EXPECT_FALSE(c.leaderboard.available);
  EXPECT_EQ(c.facebook.after_login, std::vector<std::string>{"DENIED"});
  EXPECT_EQ(c.facebook.after_init, "IDLE") << "untouched options keep their defaults";

  LocalOnlineConfig d;
  const std::string err = eng::ReadLocalOnlineFile(d, "leaderboard.available=1\n[leaderboard]\nsign_in = maybe\n");
  EXPECT_EQ(err.rfind("line 3: bad value for leaderboard.sign_in", 0), 0u) << err;
  EXPECT_EQ(eng::ReadLocalOnlineFile(d, "available\n").rfind("line 1:", 0), 0u);
  EXPECT_EQ(eng::ReadLocalOnlineFile(d, "[leaderboard\n").rfind("line 1:", 0), 0u);
  // The message carries the joined name, which shows at once that a known key stands under the
  // wrong section: available belongs to the leaderboard, and facebook.available is no option.
  EXPECT_NE(eng::ReadLocalOnlineFile(d, "[facebook]\navailable = 1\n").find("facebook.available"),
            std::string::npos);
}

// Bundles a leaderboard with the storage and system data it works on. The order of the fields
// matters: file and sys come before board, so they are built before it and destroyed after it.
// Tests change sys.date after construction and the board stamps later posts with the new date.
struct Board {
  explicit Board(eng::LocalLeaderboardConfig c = {})
      : board(c, file, "leaderboard.ini", sys, 768, 1024) {}
  eng::MemoryIni file;
  eng::SystemInfo sys;
  eng::LocalLeaderboard board;
};

TEST(LocalLeaderboard, ASignInSucceedsTheGivenFramesAfterItWasAsked) {
  eng::LocalLeaderboardConfig c;
  c.sign_in_frames = 30;
  Board b(c);
  EXPECT_FALSE(b.board.signed_in());
  b.board.sign_in();  // in frame F
  // Only between_frames moves the wait on. This loop makes 29 calls, all of which must leave the
  // player signed out, and the call after it is the thirtieth.
  for (int frame = 1; frame < 30; ++frame) {
    b.board.between_frames();
    ASSERT_FALSE(b.board.signed_in()) << "frame F+" << frame;
    // If this second ask restarted the wait, the sign-in would come at F+40 and the check at F+30
    // would fail.
    if (frame == 10) b.board.sign_in();  // a second ask does not start over
  }
  b.board.between_frames();
  EXPECT_TRUE(b.board.signed_in()) << "frame F+30";
}

TEST(LocalLeaderboard, ASignInFailsWhenToldToOrWhenTheServiceIsAway) {
  for (const bool away : {false, true}) {
    eng::LocalLeaderboardConfig c;
    c.sign_in_frames = 1;
    // Each pass has exactly one cause of failure: first the service is there but told to refuse,
    // then it would accept but is away.
    c.sign_in_ok = away;
    c.available = !away;
    Board b(c);
    b.board.sign_in();
    // A hundred frames is far past the one-frame delay, so a sign-in that came late would be
    // caught as well.
    for (int i = 0; i < 100; ++i) b.board.between_frames();
    EXPECT_FALSE(b.board.signed_in()) << (away ? "away" : "told to fail");
  }
}

// A post is kept only while the service is available and the player is signed in; otherwise it is
// dropped, not queued for later. Kept scores are ordered by value from high to low, and equal
// values stay as separate rows with the older one first.
TEST(LocalLeaderboard, KeepsWhatReachesItBestFirstWithDatesInItsFile) {
  eng::LocalLeaderboardConfig c;
  c.signed_in = true;
  Board b(c);
  // The date is taken from sys at the moment of the post, so it is changed between posts to tell
  // the two scores of 500 apart.
  b.sys.date = {2026, 3, 9};
  b.board.post_score("tblead01", 500);
  b.sys.date = {2026, 3, 10};
  b.board.post_score("tblead01", 900);
  b.board.post_score("tblead01", 500);
  b.board.set_available(false);
  b.board.post_score("tblead01", 5000);  // lost: the service is away
  b.board.set_available(true);
  b.board.set_signed_in(false);
  b.board.post_score("tblead01", 6000);  // lost: signed out
  // Five posts were made and two were lost, which leaves 900 from day 10, 500 from day 9 and 500
  // from day 10.
  ASSERT_EQ(b.board.scores().size(), 3u);
  EXPECT_EQ(b.board.scores()[0].value, 900);
  EXPECT_EQ(b.board.scores()[1].date.day, 9) << "the earlier of two equal scores first";
  EXPECT_EQ(b.board.scores()[2].date.day, 10);

  // A new run reads them back from the file.
  eng::LocalLeaderboard again(c, b.file, "leaderboard.ini", b.sys, 768, 1024);
  // The first board is still alive and was never told to save, so the rows found here were written
  // to the storage as the posts came in.
  ASSERT_EQ(again.scores().size(), 3u);
  EXPECT_EQ(again.scores()[0].value, 900);
  EXPECT_EQ(again.scores()[0].board, "tblead01");
  EXPECT_EQ(again.scores()[0].date.month, 3);
  EXPECT_NE(b.file.files["leaderboard.ini"].find("date=\"2026-03-09\""), std::string::npos);
}

TEST(LocalLeaderboard, KeepsOnlyTheBestHundred) {
  eng::LocalLeaderboardConfig c;
  c.signed_in = true;
  Board b(c);
  // Posting in rising order makes each score past the hundredth push out the lowest one. After 120
  // posts the values 120 down to 21 remain. A board that merely refused rows once full would have
  // 100 at the front.
  for (int i = 1; i <= 120; ++i) b.board.post_score("b", i);
  ASSERT_EQ(b.board.scores().size(), eng::LocalLeaderboard::kKept);
  EXPECT_EQ(b.board.scores().front().value, 120);
  EXPECT_EQ(b.board.scores().back().value, 21);
}

TEST(LocalLeaderboard, AFileRowDamagedByHandIsLeftOut) {
  Board b;
  // The fixture's own board was built before this text existed, so a second board is made below to
  // read it. Row 2 has a date that cannot be read. It must be skipped without ending the read, or
  // row 3 would be lost.
  b.file.files["leaderboard.ini"] =
      "[scores]\ncount=3\n[score1]\nboard=\"b\"\nvalue=70\ndate=\"2026-01-02\"\n"
      "[score2]\nboard=\"b\"\nvalue=80\ndate=\"yesterday\"\n"
      "[score3]\nboard=\"b\"\nvalue=90\ndate=\"2026-01-03\"\n";
  eng::LocalLeaderboard board({}, b.file, "leaderboard.ini", b.sys, 768, 1024);
  ASSERT_EQ(board.scores().size(), 2u);
  EXPECT_EQ(board.scores()[0].value, 90) << "sorted as read";
  EXPECT_EQ(board.scores()[1].value, 70);
}

// A storage that counts the look-ups made in it.
struct CountingIni : eng::MemoryIni {
  int reads = 0;
  // The qualified call reaches the base class version; an unqualified one would call this override
  // again without end.
  std::string read_string(std::string_view s, std::string_view k, std::string_view d) override {
    ++reads;
    return MemoryIni::read_string(s, k, d);
  }
  double read_real(std::string_view s, std::string_view k, double d) override {
    ++reads;
    return MemoryIni::read_real(s, k, d);
  }
};

// The count is hand-editable: past the rows the file holds it must not make
// the start-up read longer (1e308 once ran an int index past INT_MAX), and
// no row past the hundred the game writes is read.
TEST(LocalLeaderboard, TheFilesCountNeverDecidesHowLongTheReadingRuns) {
  // Rows 3 to 100 are absent, while row 101 is well formed. If the reader went past the hundredth
  // row, its value of 99 would show up as a third score.
  const std::string rows =
      "[score1]\nboard=\"b\"\nvalue=70\ndate=\"2026-01-02\"\n"
      "[score2]\nboard=\"b\"\nvalue=80\ndate=\"2026-01-03\"\n"
      "[score101]\nboard=\"b\"\nvalue=99\ndate=\"2026-01-03\"\n";
  // The count is cut to a whole number and held between none and the hundred rows kept. So 1.5
  // reads one row, -5 and nan read none, and inf reads no further than the limit.
  const struct {
    const char* count;
    size_t kept;
  } cases[] = {{"2", 2}, {"1e5", 2}, {"1e7", 2}, {"1e308", 2}, {"inf", 2}, {"nan", 0},
               {"-5", 0}, {"1.5", 1}, {"0", 0}};
  for (const auto& c : cases) {
    CountingIni file;
    file.files["leaderboard.ini"] = std::string("[scores]\ncount=") + c.count + "\n" + rows;
    eng::SystemInfo sys;
    eng::LocalLeaderboard board({}, file, "leaderboard.ini", sys, 768, 1024);
    EXPECT_EQ(board.scores().size(), c.kept) << c.count;
    // One look-up for the count and at most three for each of a hundred rows gives a ceiling of
    // 301, whatever count the file claims.
    EXPECT_LE(file.reads, 1 + 3 * static_cast<int>(eng::LocalLeaderboard::kKept)) << c.count;
  }
}

// Values that are not finite numbers, or dates no calendar has, are rows
// damaged by hand.
TEST(LocalLeaderboard, RowsWithValuesOrDatesOutOfRangeAreLeftOut) {
  // The damaged row comes first and a good one second, so a reader that gave up at the damage
  // would return nothing. The good row has no board name, which alone does not get a row left out.
  for (const char* row : {"value=nan\ndate=\"2026-01-02\"", "value=inf\ndate=\"2026-01-02\"",
                          "value=5\ndate=\"2026-13-02\"", "value=5\ndate=\"2026-01-00\""}) {
    eng::MemoryIni file;
    file.files["leaderboard.ini"] = std::string("[scores]\ncount=2\n[score1]\n") + row +
                                    "\n[score2]\nvalue=1\ndate=\"2026-01-02\"\n";
    eng::SystemInfo sys;
    eng::LocalLeaderboard board({}, file, "leaderboard.ini", sys, 768, 1024);
    ASSERT_EQ(board.scores().size(), 1u) << row;
    EXPECT_EQ(board.scores()[0].value, 1) << row;
  }
}

// One frame of input: these events, in a fresh frame.
const eng::Input& frame_of(eng::Input& in, const std::vector<eng::RawEvent>& events) {
  // Returns the same object it was given, so that a test can start a frame and hand it to
  // take_input in one expression.
  in.begin_frame(events);
  return in;
}

// take_input answers whether the list used up this frame's input, in which case the game below
// must not act on it. The list closes on a release only if the press before it also happened while
// the list was showing.
TEST(LocalLeaderboard, TheListOverTheGameTakesTheInputUntilAPressIsReleasedOrBack) {
  using K = eng::RawEvent::Kind;
  Board b;
  eng::Input in;
  EXPECT_FALSE(b.board.take_input(frame_of(in, {{K::PointerDown, eng::Key::Left, 0, 10, 10}})));
  b.board.show();  // pressed in that frame: its release must not close it
  EXPECT_TRUE(b.board.take_input(frame_of(in, {{K::PointerUp, eng::Key::Left, 0, 10, 10}})));
  EXPECT_TRUE(b.board.showing());
  EXPECT_TRUE(b.board.take_input(frame_of(in, {{K::PointerDown, eng::Key::Left, 0, 10, 10}})));
  EXPECT_TRUE(b.board.showing()) << "closes at the release";
  // The frame that closes the list is still taken, so the closing release does not also press
  // something in the game beneath.
  EXPECT_TRUE(b.board.take_input(frame_of(in, {{K::PointerUp, eng::Key::Left, 0, 10, 10}})));
  EXPECT_FALSE(b.board.showing());
  EXPECT_FALSE(b.board.take_input(frame_of(in, {})));

  b.board.show();
  // Back closes the list on the key going down, with no release to wait for, and that frame is
  // taken too.
  EXPECT_TRUE(b.board.take_input(frame_of(in, {{K::KeyDown, eng::Key::Back}})));
  EXPECT_FALSE(b.board.showing());
}

TEST(LocalLeaderboard, TheListShowsTheBestTenWithTheirDates) {
  eng::LocalLeaderboardConfig c;
  c.signed_in = true;
  Board b(c);
  b.sys.date = {2026, 7, 4};
  // Twelve scores from 100 to 1200 are posted, so the ten best run from 1200 down to 300 and 200
  // is the first left out. The search for "200" has to compare whole texts, since "1200" contains
  // it.
  for (int i = 1; i <= 12; ++i) b.board.post_score("b", i * 100);
  savetest::RecordingRenderer r;
  eng::Draw d(r);
  b.board.draw(d);
  EXPECT_TRUE(r.lines.empty()) << "nothing until shown";
  b.board.show();
  b.board.draw(d);
  ASSERT_NE(r.find("1200"), nullptr);
  ASSERT_NE(r.find("300"), nullptr);
  EXPECT_EQ(r.find("200"), nullptr) << "the eleventh is not shown";
  EXPECT_LT(r.find("1200")->y, r.find("300")->y);
  EXPECT_NE(r.find("2026-07-04"), nullptr);

  b.board.set_available(false);
  // The recorder keeps adding lines from draw to draw. Without clearing it, the scores drawn
  // earlier would still be found below.
  r.lines.clear();
  b.board.draw(d);
  EXPECT_NE(r.find("Not available"), nullptr);
  EXPECT_EQ(r.find("1200"), nullptr);
}

// status() is not a plain read after a log-in: each call takes the next entry of after_login, and
// the last entry repeats from then on. The answer to init() only appears once between_frames() has
// run.
TEST(LocalFacebook, InitAnswersNextFrameAndEachLogInStartsItsStatusesOver) {
  eng::LocalFacebookConfig c;
  c.after_init = "IDLE";
  c.after_login = {"OPENING", "AUTHORISED"};
  eng::LocalFacebook fb(c);
  fb.init();
  EXPECT_EQ(fb.status(), eng::LocalFacebook::kNotInitialised) << "until the frame ends";
  fb.between_frames();
  EXPECT_EQ(fb.status(), "IDLE");
  EXPECT_EQ(fb.status(), "IDLE");
  fb.login({"publish_stream"});
  EXPECT_EQ(fb.status(), "OPENING");
  EXPECT_EQ(fb.status(), "AUTHORISED");
  EXPECT_EQ(fb.status(), "AUTHORISED") << "the last one stays";
  // If a second init were honoured, the status would fall back to IDLE and the log-in would be
  // lost.
  fb.init();  // again: changes nothing
  fb.between_frames();
  EXPECT_EQ(fb.status(), "AUTHORISED");
  fb.login({"publish_stream"});
  EXPECT_EQ(fb.status(), "OPENING");
}

TEST(OnlineCalls, EachCallIsRecordedInOrderWithItsFrameAndLogged) {
  int64_t frame = 7;
  eng::MemoryLog log;
  eng::OnlineCalls rec;
  // The clock captures frame by reference, so setting frame to 8 below changes the stamp of later
  // records. The variable must therefore outlive the calls being recorded.
  rec.attach([&frame] { return frame; }, &log);
  eng::LocalLeaderboardConfig lc;
  lc.signed_in = true;
  Board b(lc);
  eng::LocalFacebook fb({});
  eng::RecordedLeaderboard board(b.board, rec);
  eng::RecordedFacebook face(fb, rec);

  EXPECT_TRUE(board.available());
  board.sign_in();
  board.post_score("tblead01", 12345);
  frame = 8;
  board.show();
  face.init();
  face.status();
  face.login({"publish_stream"});
  face.dialog("feed", {{"name", "Tibbo Bonkle"}});
  face.graph_request("me/feed", "POST", {{"message", "a \"b\""}});

  // The eight are sign_in, post, show, init, status, login, dialog and graph request. available()
  // adds nothing, while status() does count and its record holds the answer it gave.
  ASSERT_EQ(rec.size(), 8u) << "reads of the state are not operations";
  EXPECT_EQ(eng::ToJson(rec[1]),
            R"({"frame": 7, "service": "leaderboard", "op": "post", "board": "tblead01", "value": 12345.0})");
  EXPECT_EQ(eng::ToJson(rec[2]), R"({"frame": 8, "service": "leaderboard", "op": "show"})");
  // No between_frames() has run since init(), so the recorded answer is still the one from before
  // initialising.
  EXPECT_EQ(eng::ToJson(rec[4]),
            R"({"frame": 8, "service": "facebook", "op": "status", "text": "NOT_INITIALISED"})");
  EXPECT_EQ(eng::ToJson(rec[5]),
            R"({"frame": 8, "service": "facebook", "op": "login", "permissions": ["publish_stream"]})");
  EXPECT_EQ(eng::ToJson(rec[6]),
            R"({"frame": 8, "service": "facebook", "op": "dialog", "kind": "feed", "fields": {"name": "Tibbo Bonkle"}})");
  EXPECT_EQ(eng::ToJson(rec[7]),
            R"({"frame": 8, "service": "facebook", "op": "graph", "path": "me/feed", "method": "POST", "fields": {"message": "a \"b\""}})");
  EXPECT_EQ(b.board.scores().size(), 1u) << "and the call reached the service";
  // The log gets one line per record in the same order, with the same JSON after the word
  // "online".
  ASSERT_EQ(log.lines.size(), 8u);
  EXPECT_EQ(log.lines[2], "online " + eng::ToJson(rec[2]));
}

}  // namespace

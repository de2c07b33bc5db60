// The online services' buttons in the extra and high-score scenes: which
// platform keeps which, the leaderboards' button and its list, the resend
// button, the Facebook buttons and the follow links.
#include <gtest/gtest.h>

#include "online/buttons.h"
#include "online/online.h"
#include "shell/scenes.h"
#include "tests/menus/menu_support.h"

namespace {

using menutest::Menu;
using test::Harness;

// Starts the game under a test harness for one platform kind, build configuration and language,
// enters the extra or high-score scene, and checks which buttons are there and what their presses
// do. on() makes the configuration; Scene starts in the options room and sets the sign-in and
// score-insert state before it enters the room under test. The tests then mix presses with stepped
// frames and read the outcome from the harness's records of service calls, posts, opened links,
// sounds and drawn text. Those records run from start-up, so a test that cares only about its own
// press must allow for earlier entries.
constexpr int kWindows = 0, kMacOs = 1, kIos = 3, kAndroid = 4, kTizen = 8;

Harness::Config on(int kind, const char* config = "Default", const char* lang = "en") {
  Harness::Config c;
  c.platform_kind = kind;
  c.build_config = config;
  c.language = lang;
  return c;
}

// A scene entered the way the game enters it, with Auth as given.
struct Scene : Menu {
  // insert defaults to 2, the state after a finished game. Entering the high-score room with 1 or
  // 2 can itself post a score, so tests that want the plain page pass 0.
  Scene(int room, Harness::Config c, double auth = 0, double insert = 2)
      : Menu(tb::room_Options, c) {
    // Both values must be in place before goto_scene, because which buttons the room keeps depends
    // on Auth. The step lets the change happen, so callers can look up entities at once.
    g().Auth = auth;
    g().g_HighScoreShowInsert = insert;
    w().goto_scene(room);
    h.step();
  }
  std::vector<eng::OnlineRecord> calls(const char* service, const char* op) {
    return h.online(service, op);
  }
};

// Each row builds two games: the first three counts of kept are checked in the extra scene, the
// last two in the high-score scene. On Android, Auth 0 gives {1, 1, 1, 1, 0} and Auth 1 gives {1,
// 1, 1, 0, 1}: the wall-post button replaces the log-in button. The Amazon build loses both
// leaderboard buttons but keeps Facebook's.
TEST(OnlineButtons, EachPlatformKeepsTheButtonsItHasAServiceFor) {
  const struct {
    int kind;
    const char* config;
    double auth;
    // LeaderBoardService PostOnline Facebook_LogIn Facebook_LogIn2 Facebook_Wall_Post
    std::array<int, 5> kept;
  } cases[] = {
      {kWindows, "Default", 0, {0, 0, 0, 0, 0}}, {kWindows, "Default", 1, {0, 0, 0, 0, 0}},
      {kMacOs, "Default", 1, {1, 0, 0, 0, 0}},   {kTizen, "Default", 1, {1, 0, 0, 0, 0}},
      {kIos, "Default", 0, {1, 1, 1, 1, 0}},     {kIos, "Default", 1, {1, 1, 1, 0, 1}},
      {kAndroid, "Default", 0, {1, 1, 1, 1, 0}}, {kAndroid, "Default", 1, {1, 1, 1, 0, 1}},
      {kAndroid, "Amazon", 0, {0, 0, 1, 1, 0}},  {kAndroid, "Amazon", 1, {0, 0, 1, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.config << " Auth " << c.auth);
    Scene extra(tb::room_Extra, on(c.kind, c.config), c.auth);
    EXPECT_EQ(extra.w().count("LeaderBoardService"), c.kept[0]);
    EXPECT_EQ(extra.w().count("PostOnline"), c.kept[1]);
    EXPECT_EQ(extra.w().count("Facebook_LogIn"), c.kept[2]);
    for (const char* everywhere : {"FollowFB", "FollowTW"})
      EXPECT_EQ(extra.w().count(everywhere), 1) << everywhere;
    // The Facebook mark: no Facebook to sign in to on the desktop kinds.
    const bool desktop = c.kind == kWindows || c.kind == kMacOs;
    // Tizen is not a desktop kind here, so it keeps this button even though its Facebook_LogIn
    // count is 0.
    EXPECT_EQ(extra.w().count("Facebook_Interactive_Post"), desktop ? 0 : 1);
    Scene scores(tb::room_HighScore, on(c.kind, c.config), c.auth);
    EXPECT_EQ(scores.w().count("Facebook_LogIn2"), c.kept[3]);
    EXPECT_EQ(scores.w().count("Facebook_Wall_Post"), c.kept[4]);
    // (The desktop's back arrow waits for the name: it has a test of its own.)
    scores.w().each("MenuFocusable", [](eng::Entity& e) {
      if (e.type_name() != "MenuBack") {
        EXPECT_TRUE(e.visible) << e.type_name();
      }
    });
  }
}

TEST(LeaderBoardService, ShowsItsServicesFrameAndIsOpaqueBeforeItAppears) {
  for (const auto& [kind, frame] : {std::pair{kAndroid, 0}, {kIos, 2}, {kMacOs, 0}, {kTizen, 0}}) {
    Scene s(tb::room_Extra, on(kind));
    const eng::Entity& b = s.get("LeaderBoardService");
    EXPECT_EQ(b.image_index, frame) << kind;
    EXPECT_FALSE(b.visible);
    // Opacity rises by 0.05 a frame, so 19 steps give 0.95 and the next gives 1. With the 39 + 1
    // steps below that makes 60 frames, and the button is opaque long before it shows.
    s.h.steps(19);
    EXPECT_NEAR(b.image_alpha, 0.95, 1e-9) << "rising while hidden";
    s.h.step();
    EXPECT_NEAR(b.image_alpha, 1, 1e-9);
    s.h.steps(39);
    EXPECT_FALSE(b.visible);
    s.h.step();
    EXPECT_TRUE(b.visible) << "after a second";
  }
}

TEST(LeaderBoardService, APressSignsInOnGooglePlayThenShowsTheList) {
  const struct {
    int kind;
    bool signed_in;
    std::vector<std::string> ops;
  } cases[] = {
      {kAndroid, false, {"sign_in", "show"}},
      {kAndroid, true, {"show"}},
      {kIos, false, {"show"}},
      {kMacOs, false, {"show"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " signed in " << c.signed_in);
    Harness::Config cfg = on(c.kind);
    cfg.online.leaderboard.signed_in = c.signed_in;
    // Were this sign-in to succeed, the signed-out Android row could already be signed in at the
    // press and would record only "show".
    cfg.online.leaderboard.sign_in_ok = false;  // start-up's sign-in does not come through
    Scene s(tb::room_Extra, cfg);
    // Start-up may have put its own sign-in on record, so only entries from this index on belong
    // to the presses.
    const size_t before = s.h.online().size();
    s.press("LeaderBoardService");
    EXPECT_EQ(s.h.online().size(), before) << "hidden in its first second";
    EXPECT_EQ(s.sounding("snd_MenuOk"), 0);
    s.wait_shown();
    s.press("LeaderBoardService");
    std::vector<std::string> ops;
    for (size_t i = before; i < s.h.online().size(); ++i) ops.push_back(s.h.online()[i].op);
    EXPECT_EQ(ops, c.ops);
    EXPECT_EQ(s.sounding("snd_MenuOk"), 1);
    EXPECT_NEAR(s.get("LeaderBoardService").image_xscale, 0.8, 1e-9);
    EXPECT_TRUE(s.h.leaderboard().showing());
  }
}

TEST(LeaderBoardService, TheListTakesThePressesUntilItIsClosed) {
  Scene s(tb::room_Extra, on(kIos));
  s.wait_shown();
  s.press("LeaderBoardService");
  ASSERT_TRUE(s.h.leaderboard().showing());
  // The open list takes the press, so MenuBack itself does not act. The 80 frames that follow give
  // a wrongly started scene change time to show.
  s.press("MenuBack");  // closes the list; the page stays
  EXPECT_FALSE(s.h.leaderboard().showing());
  s.h.steps(80);
  EXPECT_EQ(s.w().scene(), tb::room_Extra);
  s.press("LeaderBoardService");
  s.key(eng::Key::Back);
  EXPECT_FALSE(s.h.leaderboard().showing());
  s.h.steps(80);
  EXPECT_EQ(s.w().scene(), tb::room_Extra) << "the back key closed the list only";
  // With the list closed the same button works again, which shows that the earlier presses were
  // taken by the list and not lost to a dead button.
  s.press("MenuBack");
  EXPECT_GT(s.h.run_until_scene(tb::room_MainMenu, 200), 0);
}

TEST(PostOnline, PostsTheBestLocalScoreOncePerRun) {
  const struct {
    int kind;
    const char* board;
  } cases[] = {{kIos, "tblead01"}, {kAndroid, "tb_board"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Harness::Config cfg = on(c.kind);
    cfg.online.leaderboard.signed_in = true;
    Scene s(tb::room_Extra, cfg);
    // The id is set after the scene was entered and still reaches the post, so it is read when the
    // button is pressed. iOS ignores it and uses its own board name.
    s.h.game().links[tb::kGooglePlayBoardSetting] = "tb_board";
    s.g().g_HighScoreTable[0][1] = "123456";
    s.press("PostOnline");
    // The second press must add nothing: the first has already set g_BestScoreSubmitted. The
    // button is removed only on the next entry to the scene, hence the second goto_scene below.
    s.press("PostOnline");
    s.h.steps(20);
    ASSERT_EQ(s.h.posts().size(), 1u);
    EXPECT_EQ(s.h.posts()[0].board, c.board);
    EXPECT_EQ(s.h.posts()[0].value, 123456);
    EXPECT_EQ(s.g().g_BestScoreSubmitted, 1);
    EXPECT_EQ(s.w().count("PostOnline"), 1) << "it stays on screen";
    s.w().goto_scene(tb::room_Extra);
    s.h.step();
    EXPECT_EQ(s.w().count("PostOnline"), 0) << "and is gone the next time";
    // A new run offers it again.
    Scene again(tb::room_Extra, cfg);
    EXPECT_EQ(again.w().count("PostOnline"), 1);
  }
}

TEST(PostOnline, SignedOutOnGooglePlayItPostsNothingAndStaysArmed) {
  Scene s(tb::room_Extra, on(kAndroid));
  s.h.game().links[tb::kGooglePlayBoardSetting] = "tb_board";
  // This press comes right after entry, while Google Play is still signed out and start-up's
  // request is the only sign-in on record. It gives its sound but must leave g_BestScoreSubmitted
  // at 0, or the later press could not post.
  s.press("PostOnline");
  EXPECT_TRUE(s.h.posts().empty());
  EXPECT_TRUE(s.calls("leaderboard", "sign_in").size() == 1) << "only start-up's: none started";
  EXPECT_EQ(s.g().g_BestScoreSubmitted, 0);
  EXPECT_EQ(s.sounding("snd_MenuOk"), 1);
  s.h.leaderboard().set_signed_in(true);
  s.h.steps(10);
  s.press("PostOnline");
  // The count covers both presses, so it also shows that the first one left no post waiting for
  // the sign-in.
  EXPECT_EQ(s.h.posts().size(), 1u);
}

TEST(PostOnline, AHiddenButtonStillPostsButGivesNoFeedback) {
  Scene s(tb::room_Extra, on(kIos));
  eng::Entity& b = s.get("PostOnline");
  b.visible = false;
  // press() is called directly, so the handler runs without a pointer press having to find a
  // hidden button. The cast to a reference throws if the entity has another type, so a mismatch
  // cannot pass unnoticed.
  dynamic_cast<tb::PostOnline&>(b).press(s.w());
  EXPECT_EQ(s.h.posts().size(), 1u);
  EXPECT_EQ(s.sounding("snd_MenuOk"), 0);
  EXPECT_EQ(b.image_xscale, 1);
}

TEST(FacebookLogIn, PressedWhileSignedInItOnlyGivesItsFeedback) {
  Scene s(tb::room_Extra, on(kAndroid), 1);
  s.press("Facebook_LogIn");
  EXPECT_EQ(s.sounding("snd_MenuOk"), 1);
  EXPECT_NEAR(s.get("Facebook_LogIn").image_xscale, 0.8, 1e-9);
  EXPECT_EQ(s.w().count("Facebook_Init"), 0);
  EXPECT_TRUE(s.calls("facebook", "init").empty());
}

// Nothing stops a second press while the first sign-in is running, so each press creates its own
// watcher and its own init call. Both must be gone within the 150 frames, with Auth at 1.
TEST(FacebookLogIn, TwoQuickPressesStartTwoWatchersThatBothEnd) {
  Scene s(tb::room_Extra, on(kIos));
  s.press("Facebook_LogIn");
  s.press("Facebook_LogIn");
  EXPECT_EQ(s.w().count("Facebook_Init"), 2);
  EXPECT_NE(s.drawn.text("Log-In"), nullptr);
  s.h.steps(150);
  EXPECT_EQ(s.w().count("Facebook_Init"), 0);
  EXPECT_EQ(s.g().Auth, 1);
  EXPECT_EQ(s.calls("facebook", "init").size(), 2u);
  EXPECT_NE(s.drawn.text("Logged"), nullptr) << "the caption follows Auth";
  EXPECT_EQ(s.drawn.text("Log-In"), nullptr);
}

TEST(FacebookLogIn2, ThePostButtonTakesItsPlaceWithinASecondOfTheSignIn) {
  Scene s(tb::room_HighScore, on(kAndroid));
  const eng::Entity& login = s.get("Facebook_LogIn2");
  // The position is copied now because the log-in button is gone by the time the post button is
  // compared with it.
  const double x = login.x, y = login.y;
  s.press("Facebook_LogIn2");
  int64_t signed_in = -1;
  for (int i = 0; i < 300 && s.w().exists("Facebook_LogIn2"); ++i) {
    s.h.step();
    // Keeps the first frame on which Auth is 1; -1 means not yet. The loop ends when the button
    // disappears, so the difference below is how long the swap took, at most 60 frames.
    if (signed_in < 0 && s.g().Auth == 1) signed_in = s.w().frame();
  }
  ASSERT_GT(signed_in, 0);
  ASSERT_FALSE(s.w().exists("Facebook_LogIn2"));
  EXPECT_LE(s.w().frame() - signed_in, 60);
  const eng::Entity& post = s.get("Facebook_Wall_Post");
  EXPECT_EQ(post.x, x);
  EXPECT_EQ(post.y, y);
  EXPECT_TRUE(post.visible);
}

TEST(FacebookWallPost, EachPressPostsTheScoreWhileShownAndSignedIn) {
  Scene s(tb::room_HighScore, on(kAndroid), 1, 0);
  s.g().g_Score = 12345;
  s.press("Facebook_Wall_Post");
  s.h.steps(10);
  s.press("Facebook_Wall_Post");
  const auto posts = s.calls("facebook", "graph");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(std::get<std::string>(*posts[0].find("path")), "me/feed");
  EXPECT_EQ(std::get<std::string>(*posts[0].find("method")), "POST");
  // Comparing with the builder shows that the button sends its fields unchanged; the literal
  // message below then pins the text, which an error in the builder would otherwise hide.
  EXPECT_EQ(std::get<eng::Fields>(*posts[0].find("fields")), tb::WallPostFields(s.w()));
  EXPECT_EQ(std::get<eng::Fields>(*posts[0].find("fields")).at("message"),
            "I just got a score of 12345 playing Tibbo Bonkle!");
  s.get("Facebook_Wall_Post").visible = false;
  s.h.steps(10);
  s.press("Facebook_Wall_Post");
  EXPECT_EQ(s.calls("facebook", "graph").size(), 2u) << "hidden: nothing";
}

TEST(FacebookInteractivePost, TheFeedDialogOnlyWhileSignedIn) {
  Scene s(tb::room_Extra, on(kAndroid));
  const eng::Entity& b = s.get("Facebook_Interactive_Post");
  EXPECT_EQ(b.image_index, 4);
  EXPECT_EQ(b.image_xscale, 0.5);
  s.press("Facebook_Interactive_Post");
  EXPECT_TRUE(s.calls("facebook", "dialog").empty());
  EXPECT_EQ(s.sounding("snd_MenuOk"), 0);
  // Auth changes while the scene is open, so the button has to look at it on each press and not
  // just on entry.
  s.g().Auth = 1;
  s.press("Facebook_Interactive_Post");
  const auto dialogs = s.calls("facebook", "dialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(std::get<std::string>(*dialogs[0].find("kind")), "feed");
  EXPECT_EQ(std::get<eng::Fields>(*dialogs[0].find("fields")), tb::FeedDialogFields(s.w()));
  EXPECT_EQ(s.sounding("snd_MenuOk"), 0) << "no sound, no feedback";
  EXPECT_EQ(b.image_xscale, 0.5);
}

TEST(Follow, BothButtonsOpenTheirPagesOnEveryPlatform) {
  for (const int kind : {kWindows, kMacOs, kIos, kAndroid, kTizen}) {
    SCOPED_TRACE(kind);
    Scene s(tb::room_Extra, on(kind));
    s.h.game().links[tb::kFacebookPageSetting] = "https://facebook.example/tibbo";
    s.h.game().links[tb::kTwitterUserSetting] = "42 & more";
    s.press("FollowFB");
    s.press("FollowTW");
    s.h.steps(10);
    // The user id is encoded as one query value: in "42 & more" each space becomes %20 and the
    // ampersand %26, so it cannot start a second parameter.
    EXPECT_EQ(s.h.urls().opened,
              (std::vector<std::string>{"https://facebook.example/tibbo",
                                        "https://twitter.com/intent/user?user_id=42%20%26%20more"}));
    const auto opened = s.calls("links", "open");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(std::get<std::string>(*opened[1].find("setting")), "twitter_user_id");
  }
}

TEST(Follow, AnEmptyUserIdOpensNothingAndSaysWhichSetting) {
  Scene s(tb::room_Extra, on(kAndroid));
  s.press("FollowTW");
  s.h.steps(10);
  EXPECT_TRUE(s.h.urls().opened.empty());
  // The attempt is still recorded, with an empty url, while the list of opened links stays empty.
  const auto opened = s.calls("links", "open");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(std::get<std::string>(*opened[0].find("url")), "");
  bool said = false;
  for (const auto& l : s.h.log().lines) said |= l == "link setting twitter_user_id is empty: nothing opened";
  EXPECT_TRUE(said);
}

TEST(OnlineButtons, CaptionsInThreeLanguagesCentredOrRightAligned) {
  const struct {
    const char* lang;
    const char* type;
    const char* caption;
    bool right;
  } cases[] = {
      {"en", "FollowFB", "I Like!", false},
      {"it", "FollowFB", "Mi Piace!", false},
      {"es", "FollowFB", "¡Me gusta!", true},
      {"en", "FollowTW", "Follow US!", true},
      {"it", "FollowTW", "Seguici", true},
      {"es", "FollowTW", "¡Síguenos!", true},
      {"en", "PostOnline", "Resend Score", false},
      {"it", "PostOnline", "Reinvia Punteggio", false},
      {"es", "PostOnline", "Resend Score", false},
      {"it", "Facebook_LogIn", "Entra", false},
      {"es", "Facebook_LogIn", "Iniciar Sesión", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lang << " " << c.type);
    Scene s(tb::room_Extra, on(kIos, "Default", c.lang));
    s.h.step();
    const auto* line = s.drawn.text(c.caption);
    ASSERT_NE(line, nullptr);
    const eng::Entity& b = s.get(c.type);
    // Measured in the font the line was drawn with. A right-aligned caption ends 164 pixels right
    // of the button's x, so one 100 wide starts at x + 64; a centred one starts at x - 50. One
    // pixel of rounding is allowed.
    const double width = s.drawn.text_width(line->font, c.caption);
    if (c.right) {
      EXPECT_NEAR(line->x + width, b.x + 180 - 16, 1);
    } else {
      EXPECT_NEAR(line->x + width / 2, b.x, 1);
    }
  }
  // These two buttons exist only in the high-score scene and for opposite values of Auth, so each
  // needs a game of its own.
  Scene post(tb::room_HighScore, on(kAndroid, "Default", "es"), 1, 0);
  post.h.step();
  EXPECT_NE(post.drawn.text("Publicar Puntaje"), nullptr);
  Scene logged(tb::room_HighScore, on(kAndroid, "Default", "it"), 0, 0);
  logged.h.step();
  EXPECT_NE(logged.drawn.text("Entra"), nullptr);
}

}  // namespace

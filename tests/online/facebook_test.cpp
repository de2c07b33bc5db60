// Facebook: the start-up state, the sign-in watcher's status handling, the
// post's and the feed dialog's fields, and the Twitter follow link.
#include <gtest/gtest.h>

#include "online/facebook_init.h"
#include "online/online.h"
#include "shell/scenes.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;

// Runs the sign-in watcher against a scripted Facebook service and checks, frame by frame, which
// statuses it reads, when it asks for a log-in and how it ends. facebook() sets the script,
// start_watcher() creates the watcher and returns the frame that the expected times are counted
// from, and statuses() and login_frames() pull the results out of the harness's record. The
// remaining tests call the functions that build the post's fields, its message and the follow
// link, and compare their exact output.
constexpr int kWindows = 0, kMacOs = 1, kIos = 3, kAndroid = 4, kTizen = 8;

Harness::Config facebook(const char* after_init, std::vector<std::string> after_login,
                         int kind = kAndroid) {
  // after_init is the status before any log-in, after_login the statuses that follow one, in
  // order. The game opens in the extra scene, and the tests create the watcher themselves, without
  // a button press.
  Harness::Config c;
  c.platform_kind = kind;
  c.first_scene = tb::room_Extra;
  c.online.facebook.after_init = after_init;
  c.online.facebook.after_login = std::move(after_login);
  return c;
}

// The statuses the watchers read, with the frame of each, from the record.
std::vector<std::pair<int64_t, std::string>> statuses(const Harness& h) {
  std::vector<std::pair<int64_t, std::string>> out;
  for (const auto& e : h.online("facebook", "status"))
    out.emplace_back(e.frame, std::get<std::string>(*e.find("text")));
  return out;
}

std::vector<int64_t> login_frames(const Harness& h) {
  std::vector<int64_t> out;
  for (const auto& e : h.online("facebook", "login")) out.push_back(e.frame);
  return out;
}

// The returned frame f is also the frame of the init call. The first status read comes at f + 1
// and later ones every 30 frames: f + 31, f + 61 and so on.
int64_t start_watcher(Harness& h) {
  h.w().create("Facebook_Init", 0, 0);
  return h.w().frame();
}

TEST(Facebook, StartUpStateOnEveryPlatform) {
  for (const int kind : {kWindows, kMacOs, kIos, kAndroid, kTizen}) {
    Harness::Config c;
    c.platform_kind = kind;
    Harness h(c);
    EXPECT_EQ(h.g().Auth, 0);
    EXPECT_EQ(h.g().AskedForLogin, 0);
    const bool none = kind == kMacOs || kind == kTizen;
    // Windows asks for the same permission as the phones; only macOS and Tizen start with an empty
    // list.
    EXPECT_EQ(h.g().permissions,
              none ? std::vector<std::string>{} : std::vector<std::string>{"publish_stream"})
        << kind;
    EXPECT_TRUE(h.online("facebook", "init").empty()) << "nothing is asked of the service yet";
  }
}

TEST(Facebook, IdleThenALogInThatIsAuthorised) {
  Harness h(facebook("IDLE", {"OPENING", "AUTHORISED"}));
  const int64_t f = start_watcher(h);
  h.steps(100);
  ASSERT_EQ(h.online("facebook", "init").size(), 1u);
  EXPECT_EQ(h.online("facebook", "init")[0].frame, f);
  EXPECT_EQ(statuses(h), (std::vector<std::pair<int64_t, std::string>>{
                             {f + 1, "IDLE"}, {f + 31, "OPENING"}, {f + 61, "AUTHORISED"}}));
  // The log-in is asked for on the very frame that reads IDLE, and OPENING does not ask for it
  // again.
  EXPECT_EQ(login_frames(h), std::vector<int64_t>{f + 1});
  const auto login = h.online("facebook", "login")[0];
  EXPECT_EQ(std::get<std::vector<std::string>>(*login.find("permissions")),
            std::vector<std::string>{"publish_stream"});
  EXPECT_EQ(h.g().Auth, 1);
  EXPECT_EQ(h.g().AskedForLogin, 1);
  EXPECT_FALSE(h.w().exists("Facebook_Init"));
  EXPECT_TRUE(h.dialogs().messages.empty());
  int logged = 0;
  // rfind with position 0 matches only at the start of the line, so this counts lines with that
  // prefix: one for each of the three reads.
  for (const auto& l : h.log().lines) logged += l.rfind("facebook status: ", 0) == 0;
  EXPECT_EQ(logged, 3);
}

TEST(Facebook, AFailedLogInIsAskedAgainEveryThirtyFrames) {
  Harness h(facebook("IDLE", {"FAILED"}));
  const int64_t f = start_watcher(h);
  h.steps(200);
  // Each FAILED read asks again at once. In 200 frames the reads fall on f + 1 to f + 181, seven
  // in all; the next would be f + 211. Unlike a denial, a failure neither ends the watcher nor
  // shows a message.
  EXPECT_EQ(login_frames(h),
            (std::vector<int64_t>{f + 1, f + 31, f + 61, f + 91, f + 121, f + 151, f + 181}));
  EXPECT_EQ(h.g().Auth, 0);
  EXPECT_TRUE(h.w().exists("Facebook_Init"));
  EXPECT_TRUE(h.dialogs().messages.empty());
}

// A first DENIED does not end the watcher if no log-in has been asked for yet: it asks for one at
// f + 1 and gives up only when DENIED comes back at f + 31. After IDLE and OPENING the refusal is
// read at f + 61.
TEST(Facebook, DeniedBeforeAndAfterALogInRequest) {
  const struct {
    const char* what;
    const char* after_init;
    std::vector<std::string> after_login;
    int64_t error_at;  // frames after the watcher started
    size_t logins;
  } cases[] = {
      {"denied at once: asked, then refused", "DENIED", {"DENIED"}, 31, 1},
      {"denied after the log-in", "IDLE", {"OPENING", "DENIED"}, 61, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h(facebook(c.after_init, c.after_login));
    const int64_t f = start_watcher(h);
    // Stops one frame short of the error, so the next step pins the exact frame on which the
    // message appears.
    h.steps(static_cast<int>(c.error_at) - 1);
    EXPECT_TRUE(h.dialogs().messages.empty());
    h.step();
    EXPECT_EQ(h.dialogs().messages, std::vector<std::string>{"Facebook login Error!"});
    EXPECT_EQ(statuses(h).back(), std::make_pair(f + c.error_at, std::string("DENIED")));
    EXPECT_FALSE(h.w().exists("Facebook_Init"));
    EXPECT_EQ(h.online("facebook", "login").size(), c.logins);
    EXPECT_EQ(h.g().Auth, 0);

    // AskedForLogin stays 1: the next watcher that meets DENIED gives up at once.
    const int64_t g = start_watcher(h);
    h.steps(5);
    EXPECT_EQ(h.dialogs().messages.size(), 2u);
    EXPECT_EQ(statuses(h).back().first, g + 1);
    EXPECT_EQ(h.online("facebook", "login").size(), c.logins) << "no new log-in asked";
  }
}

TEST(Facebook, ABusyStatusIsReadAgainUntilItSettles) {
  Harness h(facebook("IDLE", {"OPENING", "OPENING", "OPENING", "AUTHORISED"}));
  const int64_t f = start_watcher(h);
  h.steps(200);
  // Five reads, 30 frames apart, starting at f + 1, put the last at 1 + 4 * 30 = 121.
  EXPECT_EQ(statuses(h).back(), std::make_pair(f + 121, std::string("AUTHORISED")));
  EXPECT_EQ(login_frames(h).size(), 1u);
  EXPECT_EQ(h.g().Auth, 1);
}

TEST(Facebook, TwoWatchersStartedCloseTogetherBothEnd) {
  Harness h(facebook("IDLE", {"OPENING", "AUTHORISED"}));
  start_watcher(h);
  h.steps(5);
  // Both watchers share one service and one Auth, so this one can meet a status caused by the
  // other's log-in. It must still end, and without an error message.
  start_watcher(h);
  EXPECT_EQ(h.w().count("Facebook_Init"), 2);
  h.steps(120);
  EXPECT_EQ(h.w().count("Facebook_Init"), 0);
  EXPECT_EQ(h.g().Auth, 1);
  EXPECT_TRUE(h.dialogs().messages.empty());
}

TEST(Facebook, ThePostsMessageHoldsTheScoreAsAWholeNumber) {
  EXPECT_EQ(tb::ScoreMessage(12345), "I just got a score of 12345 playing Tibbo Bonkle!");
  // A double streamed with default precision would print this value as 1e+07.
  EXPECT_EQ(tb::ScoreMessage(10000000), "I just got a score of 10000000 playing Tibbo Bonkle!");
  EXPECT_EQ(tb::ScoreMessage(0), "I just got a score of 0 playing Tibbo Bonkle!");
}

TEST(Facebook, ThePostsLinkIsTheStorePageOrOnAmazonTheMakersSite) {
  const struct {
    int kind;
    const char* config;
    const char* link;
  } cases[] = {
      {kAndroid, "Default", "https://play.example/tibbo"},
      {kAndroid, "Amazon", "https://maker.example/"},
      {kIos, "Default", "https://apps.example/tibbo"},
  };
  for (const auto& c : cases) {
    Harness::Config cfg;
    cfg.platform_kind = c.kind;
    cfg.build_config = c.config;
    Harness h(cfg);
    auto& links = h.game().links;
    links[tb::kGooglePlayPageSetting] = "https://play.example/tibbo";
    links[tb::kAppStorePageSetting] = "https://apps.example/tibbo";
    links[tb::kWebsiteSetting] = "https://maker.example/";
    links[tb::kWebsiteCaptionSetting] = "maker.example";
    links[tb::kPromoPictureSetting] = "https://maker.example/tibbo.png";
    h.g().g_Score = 12345;
    const eng::Fields post = tb::WallPostFields(h.w());
    // The whole map is compared, so a missing or an extra field fails too.
    EXPECT_EQ(post, (eng::Fields{{"message", "I just got a score of 12345 playing Tibbo Bonkle!"},
                                 {"picture", "https://maker.example/tibbo.png"},
                                 {"link", c.link},
                                 {"name", "Tibbo Bonkle"},
                                 {"caption", "maker.example"},
                                 {"description", "Play Tibbo Bonkle!"}}))
        << c.kind << " " << c.config;
    const eng::Fields feed = tb::FeedDialogFields(h.w());
    // The dialog's fields carry no message, and their link is the maker's site in all three rows,
    // even where the post links to a store.
    EXPECT_EQ(feed.count("message"), 0u);
    EXPECT_EQ(feed.at("link"), "https://maker.example/");
    EXPECT_EQ(feed.at("picture"), post.at("picture"));
  }
}

TEST(Follow, TheTwitterLinkEncodesTheUserIdAsOneQueryValue) {
  EXPECT_EQ(tb::TwitterFollowUrl("1234567890"),
            "https://twitter.com/intent/user?user_id=1234567890");
  // Nothing in the id can end the value, add a parameter or change the path.
  EXPECT_EQ(tb::TwitterFollowUrl("12 34&screen_name=x#/../é"),
            "https://twitter.com/intent/user?user_id=12%2034%26screen_name%3Dx%23%2F..%2F%C3%A9");
  EXPECT_EQ(tb::TwitterFollowUrl("a-b_c.d~e"), "https://twitter.com/intent/user?user_id=a-b_c.d~e");
  EXPECT_EQ(tb::TwitterFollowUrl(""), "") << "no id, no link";
  // The length is given because the string would otherwise end at its leading zero byte and the
  // test would encode nothing.
  EXPECT_EQ(tb::PercentEncodeQueryValue(std::string("\0\n%+", 4)), "%00%0A%25%2B");
}

}  // namespace

/*
 * Drives a table of cases, each in a fresh harness, to check what becomes of a waiting score when
 * the game moves from the options scene to the main menu. Platform, build and leaderboard state
 * are set before the scene change, because the menu acts on what it finds there. One step then
 * runs the menu, and the case compares the number of posts, the posted value and the value left
 * pending.
 */
#include <gtest/gtest.h>

#include "online/online.h"
#include "shell/scenes.h"
#include "tests/support/harness.h"

namespace {

// The main menu sends a score that waited for the service, on phones only.
TEST(PendingScore, TheMainMenuFlushesItOnPhones) {
  struct Case {
    const char* what;
    int kind;
    const char* config;
    bool available, signed_in;
    double pending;
    size_t posts;
    double after;
  } cases[] = {
      {"Google Play, signed in", 4, "Default", true, true, 500, 1, -1},
      {"Google Play, signed out: counted as sent", 4, "Default", true, false, 500, 0, -1},
      {"Amazon: dropped without a post", 4, "Amazon", true, true, 500, 0, -1},
      {"iOS", 3, "Default", true, false, 500, 1, -1},
      {"service away: kept", 3, "Default", false, false, 500, 0, 500},
      {"a pending 0 is never sent", 3, "Default", true, true, 0, 0, 0},
      {"desktop has no leaderboard", 0, "Default", true, true, 500, 0, 500},
  };
  for (const Case& c : cases) {
    test::Harness::Config cfg;
    cfg.platform_kind = c.kind;
    cfg.build_config = c.config;
    cfg.first_scene = tb::room_Options;
    test::Harness h(cfg);
    h.game().links[tb::kGooglePlayBoardSetting] = "tb_board";
    h.leaderboard().set_available(c.available);
    h.leaderboard().set_signed_in(c.signed_in);
    h.g().g_ScoreToBeSent = c.pending;
    h.w().goto_scene(tb::room_MainMenu);
    h.step();
    EXPECT_EQ(h.posts().size(), c.posts) << c.what;
    // EXPECT_EQ above does not stop the test, and posts()[0] may be read only when a post was
    // expected.
    if (c.posts) {
      EXPECT_EQ(h.posts()[0].value, c.pending) << c.what;
    }
    EXPECT_EQ(h.g().g_ScoreToBeSent, c.after) << c.what;
  }
}

}  // namespace

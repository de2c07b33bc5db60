// The main menu: what it holds, the exit confirmation, Quit on desktops and
// the cross-promotion banner.
#include "menus/main_menu.h"

#include <gtest/gtest.h>

#include "menus/message_box.h"
#include "tests/menus/menu_support.h"

namespace {

using menutest::Menu;

// The kind is passed as a bare number, and the build config matters where one kind serves two
// stores: kind 4 with "Amazon" leads to another store link than kind 4 with "Default".
test::Harness::Config platform(int kind, const char* config = "Default") {
  test::Harness::Config c;
  c.platform_kind = kind;
  c.build_config = config;
  return c;
}

TEST(MainMenu, HoldsItsEntriesTheExitWatcherAndTheBanner) {
  Menu m(tb::room_MainMenu);
  for (const char* type : {"MenuPlay", "MenuOptions", "HighScoreShow", "Extra", "KDX", "ExitGame",
                           "ZorbelMenu"})
    EXPECT_EQ(m.w().count(type), 1) << type;
  EXPECT_EQ(m.g().g_ExitGame, 0);
}

TEST(MainMenu, QuitIsShownOnDesktopsOnly) {
  // Kinds 0 and 1 are the ones with a MenuQuit; 3, 4 and 8 must hold none. The config goes in at
  // construction, so each kind boots a game of its own.
  for (int kind : {0, 1, 3, 4, 8}) {
    Menu m(tb::room_MainMenu, platform(kind));
    EXPECT_EQ(m.w().count("MenuQuit"), kind <= 1 ? 1 : 0) << kind;
  }
}

TEST(MainMenu, BackKeyAsksAndOkEndsTheApplication) {
  Menu m(tb::room_MainMenu);
  m.key(eng::Key::Back);
  ASSERT_TRUE(tb::MessageBoxOpen(m.w()));
  EXPECT_EQ(m.g().g_MessageBoxTextIndex, 1);
  m.press("MessageBoxOk");
  EXPECT_TRUE(m.h.system().end_requested);
}

TEST(MainMenu, CancelKeepsTheGameAndTheBackKeyAsksAgain) {
  Menu m(tb::room_MainMenu);
  m.key(eng::Key::Back);
  m.press("MessageBoxCancel");
  m.h.steps(5);
  EXPECT_FALSE(m.h.system().end_requested);
  EXPECT_FALSE(tb::MessageBoxOpen(m.w()));
  m.key(eng::Key::Back);
  EXPECT_TRUE(tb::MessageBoxOpen(m.w()));
}

TEST(MainMenu, EscapeThenEnterEndsTheApplication) {
  Menu m(tb::room_MainMenu);
  m.key(eng::Key::Back);
  m.key(eng::Key::Enter);  // OK is lit when the box opens
  EXPECT_TRUE(m.h.system().end_requested);
}

TEST(MainMenu, QuitOpensTheSameBox) {
  Menu m(tb::room_MainMenu);
  m.wait_shown();
  m.press("MenuQuit");
  // The test allows eight frames between the press and the look at the box, an allowance the back
  // key does not need in the tests above.
  m.h.steps(8);
  ASSERT_TRUE(tb::MessageBoxOpen(m.w()));
  EXPECT_EQ(m.g().g_MessageBoxTextIndex, 1);
  m.press("MessageBoxOk");
  EXPECT_TRUE(m.h.system().end_requested);
}

TEST(MainMenu, AnAnswerLeftFromAnotherSceneDoesNotEndTheGame) {
  Menu m(tb::room_Options);
  // 1 is the answer that OK leaves. It is planted while another scene runs, so a menu that took it
  // for its own would end the application within the three frames below.
  m.g().g_MessageBoxResult = 1;
  m.w().goto_scene(tb::room_MainMenu);
  m.h.steps(3);
  EXPECT_FALSE(m.h.system().end_requested);
}

TEST(MainMenu, UnderTheBoxTheButtonsAndBannerAreNeitherDrawnNorPressable) {
  Menu m(tb::room_MainMenu);
  m.wait_shown();
  m.h.steps(200);  // the banner well inside the scene
  // Both pictures must be on screen before the box opens, or the zero counts further down would
  // prove nothing.
  ASSERT_GT(m.drawn.count("spr_ButtonMenu"), 0);
  ASSERT_EQ(m.drawn.count("spr_ZorbelMenu"), 1);
  m.key(eng::Key::Back);
  m.h.step();
  EXPECT_EQ(m.drawn.count("spr_ButtonMenu"), 0);
  EXPECT_EQ(m.drawn.count("spr_ZorbelMenu"), 0);
  EXPECT_EQ(m.drawn.count("spr_ZorbelMenuBanner"), 0);
  EXPECT_EQ(m.drawn.count("spr_MessageBox"), 1);
  // get() looks through the entity list and asks just for alive(), so it still finds the banner
  // while the box has it frozen, when exists() would skip it.
  eng::Entity& banner = m.get("ZorbelMenu");
  const double bx = banner.x;
  // The banner's x is its left edge and its rectangle starts 40 above its y, so this point lies
  // well inside and would open the store link if the banner were awake.
  m.h.press(bx + 50, banner.y + 20);
  m.h.press(384, 270);  // where Play stands
  // Time enough for a fade or a scene change to show itself, and for a banner that still drifted
  // to leave bx.
  m.h.steps(100);
  EXPECT_TRUE(m.h.game().online.empty());
  EXPECT_EQ(banner.x, bx);
  EXPECT_EQ(m.w().scene(), tb::room_MainMenu);
  EXPECT_FALSE(m.w().exists("fadeOutBlack"));
}

// The banner, moved to a place of the test's choosing.
tb::ZorbelMenu& banner_at(Menu& m, double x) {
  auto& z = static_cast<tb::ZorbelMenu&>(m.get("ZorbelMenu"));
  z.x = x;
  // With the drift stopped, the fixed screen points used by the tests keep their place relative to
  // the banner while frames run.
  z.speed = 0;
  return z;
}

TEST(Banner, ItsRectangleIsTheTwoPicturesWithoutTheBorder) {
  Menu m(tb::room_MainMenu);
  tb::ZorbelMenu& z = banner_at(m, 100);
  // That is 432 wide and 168 high, so a banner at x 100 ends at 100 + 432 = 532, and one whose top
  // is at 416 ends at 584.
  EXPECT_EQ(z.w, 112 + 320);
  EXPECT_EQ(z.h, 96 + 72);
  // From (100, 416) to (532, 584), both ends excluded.
  struct Case {
    double x, y;
    bool inside;
  };
  // The first two points are one pixel inside opposite corners. The next four lie exactly on one
  // edge each, where the comparison has to be strict, and the last is one pixel outside.
  for (const Case& c : {Case{101, 417, true}, Case{531, 583, true}, Case{100, 500, false},
                        Case{532, 500, false}, Case{300, 416, false}, Case{300, 584, false},
                        Case{99, 500, false}}) {
    EXPECT_EQ(z.Inside(c.x, c.y), c.inside) << c.x << ", " << c.y;
  }
}

TEST(Banner, APressOnTheBorderOpensNothingAndInsideOpensEvenOverAButton) {
  Menu m(tb::room_MainMenu);
  // The high-score button has to be shown by now, since the second press below must reach it as
  // well as the banner.
  m.wait_shown();
  banner_at(m, 100);
  m.h.press(100, 500);  // the left border
  EXPECT_TRUE(m.h.game().online.empty());
  m.h.press(384, 490);  // inside, and on the high-score button
  ASSERT_EQ(m.h.game().online.size(), 1u);
  const tb::OnlineRecord& r = m.h.game().online[0];
  EXPECT_EQ(r.service, "links");
  EXPECT_EQ(r.op, "open");
  EXPECT_EQ(std::get<std::string>(r.fields[0].second), "zorbel_google_play");
  // A positive result means the scene was reached within 80 frames: the banner does not swallow a
  // press that also lands on a button.
  EXPECT_GT(m.h.run_until_scene(tb::room_HighScore, 80), 0) << "the button took the press too";
}

TEST(Banner, EachPlatformOpensItsStoreLinkAndIosNothing) {
  struct Case {
    int kind;
    const char* config;
    const char* setting;
  };
  // Kind 4 chooses its setting by build config, kinds 0, 1 and 8 share one, and kind 3 has a
  // setting that the loop below gives no link.
  for (const Case& c : {Case{4, "Default", "zorbel_android"}, Case{4, "Amazon", "zorbel_amazon"},
                        Case{0, "Default", "zorbel_google_play"}, Case{1, "Default", "zorbel_google_play"},
                        Case{8, "Default", "zorbel_google_play"}, Case{3, "Default", "zorbel_ios"}}) {
    Menu m(tb::room_MainMenu, platform(c.kind, c.config));
    for (const char* s : {"zorbel_android", "zorbel_amazon", "zorbel_google_play"})
      m.h.game().links[s] = std::string("https://example.org/") + s;
    banner_at(m, 100);
    m.h.press(200, 500);
    const auto opened = m.h.online("links", "open");  // phones also sign in to a leaderboard
    ASSERT_EQ(opened.size(), 1u) << c.kind;
    EXPECT_EQ(std::get<std::string>(opened[0].fields[0].second), c.setting);
    // The attempt is still recorded for kind 3, as the check above shows, but with no link nothing
    // reaches the URL opener.
    if (c.kind == 3) {
      EXPECT_TRUE(m.h.urls().opened.empty());
    } else {
      ASSERT_EQ(m.h.urls().opened.size(), 1u) << c.kind;
      EXPECT_EQ(m.h.urls().opened[0], std::string("https://example.org/") + c.setting);
    }
  }
}

TEST(Banner, DriftsLeftAndComesBackAfterFourToTwelveSeconds) {
  for (double draw : {4.0, 12.0}) {
    Menu m(tb::room_MainMenu);
    auto random = std::make_unique<eng::ScriptedRandom>(3);
    // The two draws are the ends of the range: 0 gives a wait of 4 s and 8 gives 12 s.
    random->push_int(draw - 4);  // irandom(8) on top of the 4 s
    m.w().set_random(std::move(random));
    auto& z = static_cast<tb::ZorbelMenu&>(m.get("ZorbelMenu"));
    EXPECT_EQ(z.y, 456);
    const double x0 = z.x;
    m.h.step();
    EXPECT_EQ(z.x, x0 - 1);
    int frames = 0;
    // The cap turns a banner that never stops into a failed assert instead of a hang. A trip from
    // 788 to -433 takes 1221 frames at one pixel a frame, so 2000 leaves room.
    while (z.speed != 0 && frames < 2000) {
      m.h.step();
      ++frames;
    }
    ASSERT_EQ(z.speed, 0);
    EXPECT_LE(z.x, -z.w - 1);
    // At 60 frames a second this is 240 or 720. One frame less must leave the banner still, and
    // the next must start it, which pins the wait to the exact frame.
    const int wait = static_cast<int>(draw * 60);
    m.h.steps(wait - 1);
    EXPECT_EQ(z.speed, 0) << draw;
    m.h.step();
    EXPECT_EQ(z.speed, 1) << draw;
    EXPECT_EQ(z.x, 768 + 20 - 1);  // back at the right edge, and moving this frame
  }
}

TEST(Banner, ThreeTripsStayWithinTheirWaits) {
  Menu m(tb::room_MainMenu);
  auto& z = static_cast<tb::ZorbelMenu&>(m.get("ZorbelMenu"));
  for (int trip = 0; trip < 3; ++trip) {
    while (z.speed != 0) m.h.step();
    int waited = 0;
    // The frame that sets the banner moving is counted too, so the shortest wait reads 240 and the
    // longest 720. The random source is not scripted here, hence a range.
    while (z.speed == 0) {
      m.h.step();
      ++waited;
    }
    EXPECT_GE(waited, 4 * 60);
    EXPECT_LE(waited, 12 * 60);
  }
}

}  // namespace

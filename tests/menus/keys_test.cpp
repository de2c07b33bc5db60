// A keyboard or pad player is never stuck: one table of (scene or box, key)
// and what must follow, for the back key and the pause keys everywhere.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menus/focus.h"
#include "menus/message_box.h"
#include "menus/pages.h"
#include "play/control.h"
#include "shell/fade.h"
#include "shell/page.h"
#include "shop/control.h"
#include "shop/keys.h"
#include "tests/menus/menu_support.h"

namespace {

using menutest::Menu;

enum class In { Key, PadB };
struct Press {
  In in;
  eng::Key key = eng::Key::Back;
};
constexpr Press kBack{In::Key, eng::Key::Back};  // Escape, Backspace and Android's back
constexpr Press kPadB{In::PadB};
constexpr Press key(eng::Key k) { return {In::Key, k}; }

void give(Menu& m, Press p) {
  if (p.in == In::Key) {
    m.key(p.key);
    return;
  }
  eng::RawEvent down{eng::RawEvent::Kind::PadDown};
  down.button = eng::PadButton::B;
  eng::RawEvent up = down;
  up.kind = eng::RawEvent::Kind::PadUp;
  m.h.step({down});
  m.h.step({up});
}

bool lit(Menu& m, const char* type) {
  auto* f = m.w().first_as<tb::MenuFocusable>(type);
  return f && f->lit;
}

// A fresh box of `index` in `scene`, opened as its opener would.
std::function<void(Menu&)> box(int index) {
  return [index](Menu& m) {
    m.wait_shown();
    ASSERT_TRUE(tb::OpenMessageBox(m.w(), index));
    m.h.step();
  };
}

// Closed as Cancel: no box, the answer 2 (or already taken by the opener),
// and nothing else followed (no scene change, the game goes on).
void cancelled(Menu& m) {
  EXPECT_FALSE(tb::MessageBoxOpen(m.w()));
  EXPECT_NE(m.g().g_MessageBoxResult, 1);
  EXPECT_FALSE(tb::SceneLeaving(m.w()));
  EXPECT_FALSE(m.h.system().end_requested);
}

// The page is left for the main menu, long before its 20-second timer.
void leaves_for_the_menu(Menu& m) {
  const int64_t start = m.w().frame();
  ASSERT_GE(m.h.run_until_scene(tb::room_MainMenu, 200), 0);
  EXPECT_LT(m.w().frame() - start, 200);
}

void stays(Menu& m, int scene) {
  m.h.steps(120);
  EXPECT_EQ(m.w().scene(), scene);
  EXPECT_FALSE(tb::SceneLeaving(m.w()));
}

test::Harness::Config on(int kind) {
  test::Harness::Config c;
  c.platform_kind = kind;
  return c;
}

struct Row {
  std::string what;
  int scene;
  test::Harness::Config config;
  std::function<void(Menu&)> before;
  std::vector<Press> presses;
  std::function<void(Menu&)> expect;
};

std::vector<Row> rows() {
  auto nothing = [](Menu&) {};
  auto table_shown = [](Menu& m) {
    m.h.steps(tb::HighScoreLeave::kSettleFrames + 2);
  };
  auto paused = [](Menu& m) {
    m.key(eng::Key::P);
    ASSERT_EQ(m.g().g_PauseGame, 1);
  };
  auto game_over_name = [](Menu& m) {
    m.g().g_HighScoreShowInsert = 1;
    m.w().goto_scene(tb::room_HighScore);
    m.h.steps(tb::HighScoreLeave::kSettleFrames + 2);
  };
  const std::vector<Row> r = {
      // A back key during a page fade is ignored: no box over the fade,
      // and the change under way goes on.
      {"fade from the main menu", tb::room_MainMenu, {},
       [](Menu& m) {
         m.wait_shown();
         m.press("MenuOptions");
         m.h.steps(8 + 10);
         ASSERT_TRUE(tb::SceneLeaving(m.w()));
       },
       {kBack},
       [](Menu& m) {
         EXPECT_FALSE(tb::MessageBoxOpen(m.w()));
         ASSERT_GE(m.h.run_until_scene(tb::room_Options, 200), 0);
         m.h.steps(5);
         EXPECT_FALSE(tb::MessageBoxOpen(m.w()));
       }},
      {"fade from the options", tb::room_Options, {},
       [](Menu& m) {
         m.key(eng::Key::Down);  // music lit
         m.key(eng::Key::Back);
         m.h.steps(8 + 10);
         ASSERT_TRUE(tb::SceneLeaving(m.w()));
       },
       {kBack, key(eng::Key::Enter)},
       [](Menu& m) {
         m.h.steps(12);  // past a press's feedback, still in the fade
         ASSERT_EQ(m.w().scene(), tb::room_Options);
         EXPECT_EQ(m.w().count("fadeOutBlack"), 1) << "the back arrow was not pressed again";
         EXPECT_EQ(m.g().g_MusicOnOff, 1) << "Enter did not press the lit music button";
         EXPECT_GE(m.h.run_until_scene(tb::room_MainMenu, 200), 0);
       }},
      // The high-score page on the desktop kinds: its back arrow.
      {"high scores, back", tb::room_HighScore, {}, nothing, {kBack}, leaves_for_the_menu},
      {"high scores, pad B", tb::room_HighScore, {}, nothing, {kPadB}, leaves_for_the_menu},
      {"high scores, macOS", tb::room_HighScore, on(eng::kPlatformMacOs), nothing, {kBack},
       leaves_for_the_menu},
      {"high scores, any key once the table is shown", tb::room_HighScore, {}, table_shown,
       {key(eng::Key::Down)}, leaves_for_the_menu},
      {"high scores, a click once the table is shown", tb::room_HighScore, {},
       [](Menu& m) {
         m.h.steps(tb::HighScoreLeave::kSettleFrames + 2);
         m.h.press(384, 500);
       },
       {}, leaves_for_the_menu},
      {"high scores, another key too soon", tb::room_HighScore, {}, nothing,
       {key(eng::Key::Down)}, [](Menu& m) { stays(m, tb::room_HighScore); }},
      {"high scores, the name awaited", tb::room_MainMenu, {}, game_over_name, {kBack, key(eng::Key::Space)},
       [](Menu& m) {
         EXPECT_FALSE(m.get("MenuBack").visible);
         stays(m, tb::room_HighScore);
       }},
      {"high scores on a phone: the timer only", tb::room_HighScore, on(eng::kPlatformAndroid),
       nothing, {kBack, key(eng::Key::Down)},
       [](Menu& m) {
         EXPECT_EQ(m.w().count("MenuBack"), 0);
         stays(m, tb::room_HighScore);
       }},
      // In a game: the back key pauses, and the pause screen takes the keys.
      {"game, back", tb::room_Game1, {}, nothing, {kBack},
       [](Menu& m) {
         EXPECT_EQ(m.g().g_PauseGame, 1);
         EXPECT_TRUE(lit(m, "ButtonPauseResume")) << "the keyboard lights the first button";
       }},
      {"game, pad B", tb::room_Game1, {}, nothing, {kPadB},
       [](Menu& m) { EXPECT_EQ(m.g().g_PauseGame, 1); }},
      {"game on a phone, back", tb::room_Game1, on(eng::kPlatformAndroid), nothing, {kBack},
       [](Menu& m) { EXPECT_EQ(m.g().g_PauseGame, 0); }},
      {"pause, back resumes", tb::room_Game1, {}, paused, {kBack},
       [](Menu& m) {
         EXPECT_EQ(m.g().g_PauseGame, 0);
         EXPECT_EQ(m.w().count("ButtonPauseResume"), 0);
       }},
      {"pause, P resumes", tb::room_Game1, {}, paused, {key(eng::Key::P)},
       [](Menu& m) { EXPECT_EQ(m.g().g_PauseGame, 0); }},
      {"pause, Enter on the lit Resume", tb::room_Game1, {}, paused, {key(eng::Key::Enter)},
       [](Menu& m) {
         EXPECT_EQ(m.g().g_PauseGame, 0);
         m.h.steps(30);
         EXPECT_EQ(tb::TheControl(m.w())->go, 0) << "the ball was not launched";
       }},
      {"pause, space on the lit Resume", tb::room_Game1, {}, paused, {key(eng::Key::Space)},
       [](Menu& m) {
         EXPECT_EQ(m.g().g_PauseGame, 0);
         m.h.steps(30);
         EXPECT_EQ(tb::TheControl(m.w())->go, 0) << "the space that resumed did not launch";
       }},
      {"pause, Down then Enter: exit game", tb::room_Game1, {}, paused,
       {key(eng::Key::Down), key(eng::Key::Enter)},
       [](Menu& m) { EXPECT_GE(m.h.run_until_scene(tb::room_GameOver, 300), 0); }},
      {"pause, Up wraps to exit game", tb::room_Game1, {}, paused, {key(eng::Key::Up)},
       [](Menu& m) {
         EXPECT_TRUE(lit(m, "ButtonExitGame"));
         EXPECT_FALSE(lit(m, "ButtonPauseResume"));
         EXPECT_EQ(m.g().g_PauseGame, 1);
       }},
      // Every message box: the back key is Cancel or close.
      {"exit box", tb::room_MainMenu, {}, box(1), {kBack}, cancelled},
      {"exit box, pad B", tb::room_MainMenu, {}, box(1), {kPadB}, cancelled},
      {"exit box opened by the back key", tb::room_MainMenu, {},
       [](Menu& m) {
         m.key(eng::Key::Back);
         ASSERT_TRUE(tb::MessageBoxOpen(m.w())) << "the press that opens it does not close it";
       },
       {kBack},
       [](Menu& m) {
         cancelled(m);
         m.key(eng::Key::Back);
         EXPECT_EQ(m.w().count("MessageBox"), 1) << "and it asks again";
       }},
  };
  std::vector<Row> out = r;
  for (int index = 2; index <= tb::kLastHelpPage; ++index)
    out.push_back({"shop box " + std::to_string(index), tb::room_Shop, {}, box(index), {kBack},
                   [](Menu& m) {
                     cancelled(m);
                     m.h.steps(30);
                     EXPECT_EQ(m.w().scene(), tb::room_Shop) << "the shop's Back did not take it";
                   }});
  out.push_back({"help page in the tutorial", tb::room_Tutorial, {}, box(tb::kFirstHelpPage),
                 {kBack}, cancelled});
  return out;
}

TEST(Keys, EveryPlaceAnswersTheBackAndPauseKeys) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.what);
    Menu m(row.scene, row.config);
    row.before(m);
    if (::testing::Test::HasFatalFailure()) return;
    for (const Press p : row.presses) give(m, p);
    row.expect(m);
  }
}

// The one routine that moves the light, for the menus and the shop alike.
TEST(Keys, TheLightMovesInReadingOrderAndWraps) {
  struct Plain : tb::MenuFocusable {
    void press(eng::World&) override {}
  };
  const struct {
    int count, lit, step;  // lit -1: none
    int expected;          // -1: none
  } cases[] = {
      {3, -1, 1, 0},  {3, -1, -1, 2}, {3, 0, 1, 1},  {3, 2, 1, 0},  {3, 0, -1, 2},
      {1, -1, -1, 0}, {1, 0, 1, 0},   {1, 0, -1, 0}, {3, 1, 0, 1},  {3, -1, 0, -1},
      {0, -1, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " controls, " << c.lit << " lit, step " << c.step);
    std::vector<Plain> plain(static_cast<size_t>(c.count));
    std::vector<tb::MenuFocusable*> list;
    for (Plain& p : plain) list.push_back(&p);
    if (c.lit >= 0) plain[static_cast<size_t>(c.lit)].lit = true;
    tb::MenuFocusable* got = tb::MoveLight(list, c.step);
    EXPECT_EQ(got, c.expected < 0 ? nullptr : list[static_cast<size_t>(c.expected)]);
    int lit = 0;
    for (const Plain& p : plain) lit += p.lit;
    EXPECT_EQ(lit, c.expected < 0 ? 0 : 1) << "one light at most";
    EXPECT_EQ(tb::LitOf(list), got);
  }
}

// Every family of controls, lit by the keys, wears the same ring: four
// frames in the lit colour, 4 to 7 pixels outside its bounds, and nothing
// else of the lit colour round it.
TEST(Keys, TheLitControlWearsTheOneRingEverywhere) {
  auto down = [](Menu& m) { m.key(eng::Key::Down); };
  const struct {
    const char* what;
    int scene;
    int kind;
    std::function<void(Menu&)> light;
    const char* lit;
  } cases[] = {
      {"a menu button", tb::room_MainMenu, eng::kPlatformWindows, down, "MenuPlay"},
      {"an online button", tb::room_Extra, eng::kPlatformAndroid,
       [](Menu& m) {
         // The extra page's buttons in reading order: down to the first online one.
         for (int i = 0; i < 8 && !lit(m, "LeaderBoardService"); ++i) m.key(eng::Key::Down);
       },
       "LeaderBoardService"},
      {"a tutorial arrow", tb::room_Tutorial, eng::kPlatformWindows, down, nullptr},
      {"the message box", tb::room_MainMenu, eng::kPlatformWindows,
       [](Menu& m) { m.key(eng::Key::Back); }, "MessageBoxOk"},
      {"the pause screen", tb::room_Game1, eng::kPlatformWindows,
       [](Menu& m) { m.key(eng::Key::Back); }, "ButtonPauseResume"},
      {"the shop", tb::room_Shop, eng::kPlatformWindows, down, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::Harness::Config config;
    config.platform_kind = c.kind;
    Menu m(c.scene, config);
    m.wait_shown();
    c.light(m);
    m.h.step();
    // The one lit control.
    const eng::Entity* on = nullptr;
    int lit_count = 0;
    for (const auto& p : m.w().entities()) {
      auto* f = dynamic_cast<tb::MenuFocusable*>(p.get());
      if (f && p->alive() && f->lit) {
        on = f;
        ++lit_count;
      }
    }
    ASSERT_EQ(lit_count, 1);
    if (c.lit) {
      EXPECT_EQ(on->type_name(), c.lit);
    }
    if (c.scene == tb::room_Shop) {
      EXPECT_EQ(on, static_cast<const eng::Entity*>(tb::LitShopControl(m.w())));
    }
    double l, t, r, b;
    on->bounds(l, t, r, b);
    l -= m.w().view_x, r -= m.w().view_x;
    std::vector<double> rings;
    for (const auto& box : m.drawn.boxes) {
      if (box.colour != tb::kLitColour) continue;
      // (The shop's strip frames its selected entry in the same colour.)
      if (box.x2 < l - 8 || box.x1 > r + 8 || box.y2 < t - 8 || box.y1 > b + 8) continue;
      EXPECT_FALSE(box.filled);
      const double k = l - box.x1;
      EXPECT_DOUBLE_EQ(box.y1, t - k);
      EXPECT_DOUBLE_EQ(box.x2, r + k);
      EXPECT_DOUBLE_EQ(box.y2, b + k);
      rings.push_back(k);
    }
    EXPECT_EQ(rings, (std::vector<double>{4, 5, 6, 7}));
  }
}

}  // namespace

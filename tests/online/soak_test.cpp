// Presses, releases and back keys at random on the online buttons of the
// extra and high-score scenes of phones, with sign-ins and log-ins that
// succeed, fail or are refused, checking after every frame that the flags
// stay 0 or 1, that the high-score scene never holds both Facebook buttons,
// and that every post went to a board with a whole score.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/base/random.h"
#include "menus/focus.h"
#include "online/online.h"
#include "tests/menus/menu_support.h"

namespace {

int soak_frames() {
  const char* env = std::getenv("TB_SOAK_FRAMES");
  return env ? std::atoi(env) : 20000;
}

struct Phone {
  const char* name;
  int kind;
  const char* config;
  const char* sign_in;
  std::vector<std::string> after_login;
};

void PrintTo(const Phone& p, std::ostream* os) { *os << p.name; }

class OnlineSoak : public testing::TestWithParam<Phone> {};

bool zero_or_one(double v) { return v == 0 || v == 1; }

TEST_P(OnlineSoak, RandomPressesKeepTheOnlineStateSane) {
  const Phone& s = GetParam();
  test::Harness::Config c;
  c.platform_kind = s.kind;
  c.build_config = s.config;
  c.online.leaderboard.sign_in_ok = std::string(s.sign_in) == "ok";
  c.online.facebook.after_login = s.after_login;
  menutest::Menu m(tb::room_Extra, c);
  m.h.game().links[tb::kGooglePlayBoardSetting] = "tb_board";
  eng::World& w = m.w();
  eng::Random noise(91);
  using K = eng::RawEvent::Kind;
  std::vector<eng::RawEvent> ev;
  for (int i = 0; i < soak_frames(); ++i) {
    ev.clear();
    if (noise.irandom(30) == 0) ev.push_back({noise.irandom(1) ? K::KeyDown : K::KeyUp, eng::Key::Back});
    if (noise.irandom(3) == 0) {
      auto buttons = tb::FocusablesInView(w);
      double x = noise.random(768), y = noise.random(1024);
      if (!buttons.empty() && noise.irandom(3) > 0) {
        const auto* b = buttons[static_cast<size_t>(noise.irandom(static_cast<double>(buttons.size() - 1)))];
        x = b->x, y = b->y;
      }
      ev.push_back({K::PointerDown, eng::Key::Left, 0, x, y});
      if (noise.irandom(1)) ev.push_back({K::PointerUp, eng::Key::Left, 0, x, y});
    } else if (noise.irandom(5) == 0) {
      ev.push_back({K::PointerUp, eng::Key::Left, 0, noise.random(768), noise.random(1024)});
    }
    m.h.step(ev);
    // Now and then a game ends, or the run leaves for another scene: back
    // to one of the two.
    if (noise.irandom(2000) == 0 || (w.scene() != tb::room_Extra && w.scene() != tb::room_HighScore &&
                                     !w.exists("fadeOutBlack"))) {
      m.g().g_Score = noise.irandom(50000);
      m.g().g_HighScoreShowInsert = noise.irandom(1) ? 2 : 0;
      w.goto_scene(noise.irandom(1) ? tb::room_Extra : tb::room_HighScore);
    }
    const tb::Globals& g = m.g();
    ASSERT_TRUE(zero_or_one(g.Auth) && zero_or_one(g.AskedForLogin) &&
                zero_or_one(g.g_BestScoreSubmitted))
        << "frame " << w.frame();
    ASSERT_LE(w.count("Facebook_LogIn2") + w.count("Facebook_Wall_Post"), 1) << "frame " << w.frame();
  }
  // It did reach the services.
  EXPECT_FALSE(m.h.online("facebook", "login").empty());
  if (std::string(s.config) != "Amazon") {
    EXPECT_FALSE(m.h.online("leaderboard", "show").empty());
  }
  for (const auto& p : m.h.posts()) {
    EXPECT_EQ(p.board, s.kind == 3 ? "tblead01" : "tb_board");
    EXPECT_EQ(p.value, std::floor(p.value));
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, OnlineSoak,
                         testing::Values(Phone{"GooglePlay", 4, "Default", "ok", {"OPENING", "AUTHORISED"}},
                                         Phone{"GooglePlayRefused", 4, "Default", "fail", {"DENIED"}},
                                         Phone{"Amazon", 4, "Amazon", "ok", {"FAILED"}},
                                         Phone{"Ios", 3, "Default", "ok", {"OPENING", "DENIED"}}),
                         [](const testing::TestParamInfo<Phone>& i) { return std::string(i.param.name); });

}  // namespace

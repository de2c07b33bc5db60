// The game-over scene: silence, the jingle, and the press that cuts its wait.
#include "save/gameover.h"

#include <gtest/gtest.h>

#include "engine/gfx/draw.h"
#include "shell/scenes.h"
#include "tests/save/recording_renderer.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;

TEST(GameOverScene, StopsEverySoundAndPlaysTheJingleWhileEffectsAreOn) {
  for (const double sfx : {1.0, 0.0}) {
    Harness::Config c;
    c.first_scene = tb::room_Options;
    Harness h(c);
    h.g().g_SFXOnOff = sfx;
    h.w().audio().play("track5", 10, true);
    h.w().audio().play("snd_Lost", 5, false);
    h.w().goto_scene(tb::room_GameOver);
    h.step();
    std::vector<std::string> playing;
    for (const auto& v : h.audio().voices()) playing.push_back(v.name);
    EXPECT_EQ(playing,
              sfx > 0 ? std::vector<std::string>{"snd_GameOverJingle"} : std::vector<std::string>{})
        << "sfx " << sfx;
  }
}

// The scene starts at frame 0: its cover clears at frame 50, it waits 120
// frames and the fade-out ends at frame 219. A press cuts the wait from the
// next frame on, so the high-score scene starts 50 frames after it.
TEST(GameOverScene, AFirstPressCutsTheWaitAndLaterOnesDoNothing) {
  const struct {
    std::vector<int> presses;
    int64_t arrival;
  } cases[] = {
      {{}, 219},          {{10}, 60},    // the cover still clearing: the fade-out starts from clear
      {{50}, 100},                       // the very frame the cover clears
      {{100}, 150},                      // while waiting
      {{10, 30, 45}, 60},                // later presses do nothing
      {{169}, 219},       {{175}, 219},  // the fade-out has begun: nothing
  };
  for (const auto& c : cases) {
    Harness::Config cfg;
    cfg.first_scene = tb::room_GameOver;
    Harness h(cfg);
    int64_t arrival = -1;
    int most_fade_outs = 0;
    for (int f = 1; f <= 300 && arrival < 0; ++f) {
      std::vector<eng::RawEvent> ev;
      for (int p : c.presses) {
        if (f == p) ev.push_back({eng::RawEvent::Kind::PointerDown, eng::Key::Left, 0, 300, 700});
        if (f == p + 1) ev.push_back({eng::RawEvent::Kind::PointerUp, eng::Key::Left, 0, 300, 700});
      }
      h.step(ev);
      most_fade_outs = std::max(most_fade_outs, h.w().count("fadeOutBlack"));
      if (h.w().scene() == tb::room_HighScore) arrival = h.w().frame();
    }
    const int first = c.presses.empty() ? -1 : c.presses[0];
    EXPECT_EQ(arrival, c.arrival) << "first press at " << first;
    EXPECT_EQ(most_fade_outs, 1) << "first press at " << first;
  }
}

TEST(GameOverScene, ShowsItsOwnPictureWithTheFinalScore) {
  const struct {
    const char* language;
    const char* label;
  } cases[] = {
      {"en", "Your Score is"}, {"it", "Il tuo punteggio è"}, {"es", "Tu Puntaje es"},
      {"fr", "Your Score is"},
  };
  for (const auto& c : cases) {
    Harness::Config cfg;
    cfg.first_scene = tb::room_Options;
    cfg.language = c.language;
    Harness h(cfg);
    h.g().g_Score = 1234560;
    h.w().goto_scene(tb::room_GameOver);
    h.step();
    ASSERT_NE(h.w().backdrops()[0].sprite, nullptr);
    EXPECT_EQ(h.w().backdrops()[0].sprite->name, "bck_game_over");
    savetest::RecordingRenderer r;
    eng::Draw d(r);
    h.w().first("GameOver")->on_draw(h.w(), d);
    const auto* label = r.find(c.label);
    const auto* score = r.find("1234560");
    ASSERT_NE(label, nullptr) << c.language;
    ASSERT_NE(score, nullptr) << c.language;
    EXPECT_LT(label->y, score->y) << "the label stands over the score";
    EXPECT_GT(score->font, label->font) << "the score in the title font";
  }
}

}  // namespace

// Plays for a long time with the autoplayer and a hail of random input,
// checking after every frame that the game state stays sane.
#include <cstdlib>

#include "engine/base/random.h"
#include "play/autoplay.h"
#include "shell/boot.h"
#include "tests/play/field.h"

namespace {

// Plays game after game in one field and asserts after each step that lives, coins, timers, ball
// speed and entity counts keep to their ranges. A frame gathers the autoplayer's events first,
// adds random keys, taps and button presses to the same list, and hands it all to one step. When a
// game has ended and the scene has moved on past game over, the loop starts the next one itself.
// TB_SOAK_FRAMES sets the length; the default of 200000 frames is about 55 minutes of play at 60
// frames a second.
int soak_frames() {
  const char* env = std::getenv("TB_SOAK_FRAMES");
  return env ? std::atoi(env) : 200000;
}

TEST(Soak, AutoplayWithRandomInputStaysSane) {
  test::Field f(0, 99);
  tb::Autoplay autoplay;
  // A fixed seed, so that the same noise comes back on the next run.
  eng::Random noise(1234);
  std::vector<eng::RawEvent> ev;
  const eng::Key keys[] = {eng::Key::Left, eng::Key::Right, eng::Key::Space, eng::Key::P,
                           eng::Key::Back};
  int games = 0, peak = 0, lives_lost = 0;
  const int frames = soak_frames();
  for (int i = 0; i < frames; ++i) {
    ev.clear();
    autoplay.feed(f.w(), ev);
    // Now and then, a player mashing keys and tapping the screen.
    if (noise.irandom(40) == 0) {
      // The bound is the last index of keys and has to follow if the array changes.
      const eng::Key k = keys[static_cast<int>(noise.irandom(4))];
      // A release may come for a key that is not held, and the game has to bear that.
      ev.push_back({noise.irandom(1) ? eng::RawEvent::Kind::KeyDown : eng::RawEvent::Kind::KeyUp, k});
    }
    if (noise.irandom(60) == 0) {
      const double x = noise.random(768), y = noise.random(1024);
      ev.push_back({eng::RawEvent::Kind::PointerDown, eng::Key::Left, 0, x, y});
      ev.push_back({eng::RawEvent::Kind::PointerUp, eng::Key::Left, 0, x, y});
    }
    // And the pause, resume and exit buttons, now and then.
    if (noise.irandom(700) == 0) {
      const char* buttons[] = {"ButtonPause", "ButtonPauseResume", "ButtonExitGame"};
      // Exit, at index 2, comes within reach on a rare second draw, so that most games are not cut
      // short.
      const int pick = static_cast<int>(noise.irandom(noise.irandom(20) == 0 ? 2 : 1));
      // A button that the current scene lacks is skipped.
      if (eng::Entity* b = f.w().first(buttons[pick])) {
        ev.push_back({eng::RawEvent::Kind::PointerDown, eng::Key::Left, 0, b->x, b->y});
        ev.push_back({eng::RawEvent::Kind::PointerUp, eng::Key::Left, 0, b->x, b->y});
      }
    }
    if (noise.irandom(3000) == 0) f.system().suspended = !f.system().suspended;
    // Ends a suspension early, or much of the run would pass with the game standing still.
    if (f.system().suspended && noise.irandom(100) == 0) f.system().suspended = false;
    // Taken before the step, so a life lost in this very frame shows as a drop.
    const double lives_before = f.g().g_Lives;
    f.step(ev);

    const tb::Globals& g = f.g();
    if (g.g_Lives < lives_before && f.w().scene() == tb::room_Game1) {
      // Losing a life must clear falling items and coins in the same frame.
      ASSERT_EQ(f.w().count("FallingItem") + f.w().count("Coin"), 0) << "frame " << i;
      ++lives_lost;
    }
    ASSERT_GE(g.g_Lives, 0) << "frame " << i;
    ASSERT_GE(g.g_Coins, 0) << "frame " << i;
    ASSERT_GE(g.g_MultiBallActive, 0) << "frame " << i;
    ASSERT_LE(g.g_MultiBallActive, 2) << "frame " << i;
    ASSERT_GE(g.g_BallSpeed, 7) << "frame " << i;
    ASSERT_LE(g.g_BallSpeed, 15) << "frame " << i;
    for (double t : {g.g_BallCapture, g.g_BallDestroy, g.g_BallSafe, g.g_BarProtection,
                     g.g_BarExtraSize, g.g_CoinsAttracted, g.g_DoubleCoins, g.g_Fire,
                     g.g_FireDelay, g.g_BadInvertMovement, g.g_BadSlowDownBar})
      ASSERT_GE(t, 0) << "frame " << i;
    const int live = f.w().live_count();
    peak = std::max(peak, live);
    // A generous ceiling that catches entities piling up over a long run.
    ASSERT_LT(live, 1500) << "frame " << i;
    if (f.w().scene() == tb::room_Game1) {
      ASSERT_LE(f.w().count("BallParent"), 3) << "frame " << i;
      // A ball in flight never stands still.
      f.w().each("BallParent", [&](eng::Entity& b) {
        // A ball may stand still before launch, while capture runs, in a pause or when inactive;
        // all four are ruled out first.
        if (tb::TheControl(f.w())->go == 1 && g.g_BallCapture == 0 && g.g_PauseGame == 0 &&
            b.active()) {
          ASSERT_GT(b.speed, 0) << "frame " << i;
        }
      });
    } else if (f.w().scene() != tb::room_GameOver) {
      // Start the next game as the play button would.
      ++games;
      // A suspension left over from the noise would stall the new game.
      f.system().suspended = false;
      tb::GameReset(f.w());
      f.g().g_Score = 0;
      f.g().g_Lives = 3;
      f.w().goto_scene(tb::room_Game1);
    }
  }
  // Guards against a run that passes because hardly anything happened; a very small TB_SOAK_FRAMES
  // fails here.
  EXPECT_GT(games, 2) << "the soak played whole games";
  EXPECT_GT(lives_lost, 5);
  RecordProperty("games", games);
  RecordProperty("peak_entities", peak);
}

}  // namespace

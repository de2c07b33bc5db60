/*
 * Sets up a heavy, repeatable load: the start skips the tutorial and the launch, and the upkeep
 * derives its drops and enemies from the frame number instead of a random roll.
 */
#include "play/benchfield.h"

#include "play/control.h"
#include "shell/game.h"

namespace tb {

void StartBenchField(eng::World& w) {
  Globals& g = G(w);
  g.g_AmountOfLinesCreated = 25;  // the first refill brings 16 rows
  g.g_InGameTutorial = 1;
  for (const char* hint : {"ShowBallArea", "ShowLeftArea", "ShowRightArea"}) w.destroy_all(hint);
  if (Control* c = TheControl(w)) c->go = 1;
  g.g_MultiBallActive = 2;
  if (eng::Entity* ball = w.first("Ball")) {
    // A fixed angle replaces the random launch, so runs start alike.
    ball->direction = 80;
    ball->speed = g.g_BallSpeed;
    w.create("Ball1", ball->x, ball->y - 40);
    w.create("Ball2", ball->x, ball->y - 80);
  }
  w.create("ParticlesRedStream", w.width() / 2, 500);
}

void KeepBenchField(eng::World& w) {
  Globals& g = G(w);
  const int64_t f = w.frame();
  if (w.count("Brick") < 120) g.g_AmountOfLinesCreated = 25;
  if (w.count("ParticlesRedStream") == 0) w.create("ParticlesRedStream", w.width() / 2, 500);
  if (f % 20 == 0) {
    static const char* drops[] = {"Coin", "CoinAttract", "Safe", "Sub10", "2X", "Coin", "Energy"};
    // Example: frame 140 gives index 7 % 7 = 0, a Coin, at x = 100 + 5180 % 560 = 240.
    w.create(drops[(f / 20) % 7], 100 + static_cast<double>((f * 37) % 560), 200);
  }
  // Enemies alternate: frame 240 brings Enemy01, frame 480 Enemy02.
  if (f % 240 == 0) w.create(f % 480 ? "Enemy01" : "Enemy02", -100, -100);
}

}  // namespace tb

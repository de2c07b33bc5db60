#include "play/autoplay.h"

#include <cmath>
#include <limits>

#include "play/bat.h"
#include "play/control.h"
#include "play/play.h"
#include "shell/game.h"

namespace tb {

bool Autoplay::PredictLanding(eng::World& w, double& x_out) {
  const Bat* bat = TheBat(w);
  if (!bat) return false;
  const double lo = field::kWallLeft + 12, hi = field::kWallRight - 12;
  double best_t = std::numeric_limits<double>::max();
  bool found = false;
  w.each("BallParent", [&](eng::Entity& b) {
    if (b.speed == 0) return;
    const double vy = b.vspeed();
    const double bat_top = bat->y - 22;
    // Balls already falling come first, the soonest to land first.
    const bool falling = vy > 0.01;
    // A rising ball will come back off a brick soon: shadow it from below.
    const double t = falling ? (bat_top - b.y) / vy : 8;
    if (t < 0) return;
    const double key = falling ? t : 1e6 - b.y;
    // Fold the straight path between the side walls.
    const double span = hi - lo;
    double u = std::fmod(b.x + b.hspeed() * t - lo, 2 * span);
    if (u < 0) u += 2 * span;
    const double x = lo + (u > span ? 2 * span - u : u);
    if (key < best_t) best_t = key, x_out = x, found = true;
  });
  return found;
}

void Autoplay::hold(std::vector<eng::RawEvent>& out, eng::Key k, bool down) {
  bool& state = k == eng::Key::Left ? left_ : k == eng::Key::Right ? right_ : space_;
  if (state == down) return;
  state = down;
  out.push_back({down ? eng::RawEvent::Kind::KeyDown : eng::RawEvent::Kind::KeyUp, k});
}

void Autoplay::feed(eng::World& w, std::vector<eng::RawEvent>& out) {
  Bat* bat = TheBat(w);
  Control* control = TheControl(w);
  if (!bat || !control || G(w).g_PauseGame != 0) {
    hold(out, eng::Key::Left, false);
    hold(out, eng::Key::Right, false);
    hold(out, eng::Key::Space, false);
    return;
  }
  // Launch a resting ball after a short, human-looking wait.
  if (control->go == 0 && w.exists("Ball")) {
    if (++rest_frames_ > 40) hold(out, eng::Key::Space, !space_);
  } else {
    rest_frames_ = 0;
    hold(out, eng::Key::Space, false);
  }
  double target = w.width() / 2;
  PredictLanding(w, target);
  // Take the ball a little off the bat's centre, towards the middle of the
  // field, so that it goes on sideways instead of straight up and down.
  target += target < w.width() / 2 ? 10 : -10;
  const double step = 6 + G(w).g_BarExtraSpeed;
  const bool inverted = G(w).g_BadInvertMovement > 0;
  const double dx = target - bat->x;
  bool go_right = dx > step / 2, go_left = dx < -step / 2;
  if (inverted) std::swap(go_right, go_left);
  hold(out, eng::Key::Left, go_left);
  hold(out, eng::Key::Right, go_right);
}

}  // namespace tb

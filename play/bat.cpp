/*
 * Moves the bat from the held arrows, launches the resting ball, and brings the bat back after a
 * lost life. The begin step counts down the large size and the firing delay, while input handling
 * moves the bat and picks its picture. The cannon is a separate entity that copies the bat's x and
 * frame. It shares g_CannonCreted with the bat, which fires no bullets until that flag is set.
 * Launch needs Control's go to be 0 and sets it to 1, so a ball in flight cannot be launched
 * again.
 */
#include "play/bat.h"

#include <cmath>

#include "engine/base/math.h"
#include "play/ball.h"
#include "play/bricks.h"
#include "play/control.h"
#include "play/drops.h"
#include "play/enemies.h"
#include "play/hud.h"
#include "play/play.h"
#include "save/save.h"
#include "shell/boot.h"
#include "shell/game.h"
#include "shell/platform.h"

namespace tb {
namespace {

// ChooseStandingPicture uses one index for both sizes, so the two arrays must keep the same length
// and order.
constexpr const char* kStandNormal[3] = {"spr_BatStand1", "spr_BatStand2", "spr_BatStand3"};
constexpr const char* kStandLarge[3] = {"spr_BatLargeStand1", "spr_BatLargeStand2",
                                        "spr_BatLargeStand3"};

// The cannon that fire unfolds on the bat.
class BatCannon : public eng::Entity {
 public:
  void on_create(eng::World& w) override {
    sprite = &w.sprite("spr_BatCannonCreate");
    image_speed = 0.3;
    depth = -2;
    PlaySfx(w, "snd_CreateCannon");
  }
  void on_step(eng::World& w) override {
    if (G(w).g_PauseGame != 0) return;
    Bat* bat = TheBat(w);
    if (!bat) return;
    x = bat->x;
    // The remainder keeps the bat's frame number within the cannon's own picture, even where the
    // bat's picture has more frames.
    if (sprite_is("spr_BatCannonMove")) image_index = std::fmod(bat->image_index, image_number());
  }
  void on_input(eng::World& w) override {
    // Arrows are ignored while the cannon unfolds; otherwise a held key would replace the
    // unfolding picture before its end.
    if (sprite_is("spr_BatCannonCreate")) return;
    const eng::Input& in = w.input();
    // A release stands the cannon; a key still held moves it again.
    if (in.released(eng::Key::Left) || in.released(eng::Key::Right)) {
      sprite = &w.sprite("spr_BatCannonStand");
      image_speed = 0;
      image_index = 0;
    }
    if (in.held(eng::Key::Left) || in.held(eng::Key::Right)) {
      if (!sprite_is("spr_BatCannonMove")) sprite = &w.sprite("spr_BatCannonMove");
      // The frame is copied from the bat in on_step, so the picture must not advance by itself.
      image_speed = 0;
      G(w).g_CannonCreted = 1;
    }
  }
  void on_animation_end(eng::World& w) override {
    if (!sprite_is("spr_BatCannonCreate")) return;
    sprite = &w.sprite("spr_BatCannonStand");
    image_speed = 0;
    image_index = 0;
    G(w).g_CannonCreted = 1;
  }
};

// Grows to full size while flying straight up at 10 pixels a frame, until a brick, a wall or the
// edge removes it.
class Bullet : public eng::Entity {
 public:
  void on_create(eng::World& w) override {
    sprite = &w.sprite("spr_Bullet");
    image_xscale = image_yscale = kGrowStep;
    image_speed = 0;
    direction = 90;
    speed = 10;
    depth = -1;
  }
  void on_step(eng::World&) override {
    image_xscale = eng::grow_to(image_xscale, kGrowStep, 1);
    image_yscale = eng::grow_to(image_yscale, kGrowStep, 1);
  }
  // Break ignores the kind, so one bullet also removes kinds 7 and 8, which a ball only cracks.
  // Break rolls no drop, hence the call to CreateBonus. The cast holds because every type
  // registered as a brick is a Brick object.
  void TouchBrick(eng::World& w, eng::Entity& other) {
    auto& brick = static_cast<Brick&>(other);
    PlaySfx(w, "snd_Breaking");
    brick.Break(w);
    CreateBonus(w, x, y);
    w.destroy(*this);
  }
  void TouchEnemy(eng::World& w, eng::Entity& enemy) {
    if (EnemyCanBeHit(enemy)) HitEnemy(w, enemy);
  }
  void TouchWall(eng::World& w, eng::Entity&) { w.destroy(*this); }
  void on_outside(eng::World& w) override { w.destroy(*this); }
};

}  // namespace

Bat* TheBat(eng::World& w) { return w.first_as<Bat>("Bat"); }

double LaunchDirection(eng::World& w, const eng::Entity& ball, bool always_random) {
  // 90 is straight up, so the random launch stays within 45 degrees of it on either side.
  if (always_random || IsDesktopBuild(w)) return w.random().random_range(45, 135);
  const eng::Input& in = w.input();
  // The view offset turns the pointer's position into room coordinates, which the ball's position
  // already uses.
  return eng::point_direction(ball.x, ball.y, in.x() + w.view_x, in.y() + w.view_y);
}

void Bat::on_create(eng::World& w) {
  sprite = &w.sprite("spr_BatStand1");
  image_index = 0;
  image_speed = 0.1;
  move = death = 0;
  depth = -1;
  // If the player has not launched the ball after ten seconds, on_timer does it.
  timer[0] = static_cast<int>(seconds(10));
}

void Bat::on_begin_step(eng::World& w) {
  Globals& g = G(w);
  if (g.g_PauseGame != 0) return;
  if (g.g_BarExtraSize > 0) g.g_BarExtraSize -= 1;
  else if (sprite_is("spr_BatLarge")) sprite = &w.sprite("spr_Bat");
  if (g.g_CannonCreted == 0) return;
  if (g.g_Fire > 0 && g.g_FireDelay == 0) {
    w.create("Bullet", x - 28, y - 28);
    w.create("Bullet", x + 27, y - 28);
    PlaySfx(w, "snd_Fire");
    // The delay already loses 1 in this same frame, so 8 gives one pair of bullets every 8 frames
    // while fire lasts.
    g.g_FireDelay = 8;
  }
  if (g.g_FireDelay > 0) g.g_FireDelay -= 1;
}

void Bat::Step(eng::World& w, bool right) {
  const Globals& g = G(w);
  if (death == 1) return;
  // Example: slowed, with no extra speed, the step is 6 + 0 - 2 = 4 pixels. If movement is also
  // inverted, the right arrow moves the bat by -4, yet the picture still faces the way of the key.
  double step = 6 + g.g_BarExtraSpeed - (g.g_BadSlowDownBar > 0 ? 2 : 0);
  bool towards_right = right;
  if (g.g_BadInvertMovement > 0) towards_right = !towards_right;
  if (!towards_right) step = -step;
  // The target place is tested before x changes. A blocked step is dropped whole, so the bat may
  // stop a few pixels short of the wall and keeps its picture.
  if (w.place_meeting(*this, x + step, y, "Wall")) return;
  x += step;
  sprite = &w.sprite(g.g_BarExtraSize > 0 ? "spr_BatLarge" : "spr_Bat");
  image_xscale = right ? -1 : 1;
  image_speed = 0.2;
  move = 1;
}

void Bat::ChooseStandingPicture(eng::World& w) {
  const double r = w.random().irandom(19);
  // The first picture is by far the most frequent: rolls below 16 give it, 16 and 17 give the
  // second, higher ones the third.
  const int which = r < 16 ? 0 : r < 18 ? 1 : 2;
  sprite = &w.sprite(G(w).g_BarExtraSize > 0 ? kStandLarge[which] : kStandNormal[which]);
}

void Bat::Release(eng::World& w, bool right) {
  if (death == 1) return;
  ChooseStandingPicture(w);
  image_xscale = right ? -1 : 1;
  image_speed = 0.1;
  image_index = 0;
  move = 0;
}

void Bat::on_input(eng::World& w) {
  const eng::Input& in = w.input();
  if (in.pressed(eng::Key::Right)) last_right_ = true;
  else if (in.pressed(eng::Key::Left)) last_right_ = false;
  const bool left = in.held(eng::Key::Left), right = in.held(eng::Key::Right);
  if (left && right) Step(w, last_right_);
  else if (left) Step(w, false);
  else if (right) Step(w, true);
  // Releases come after the steps. If one arrow is let go while the other is held, the bat stands
  // for this frame and the next unblocked step sets it moving again.
  if (in.released(eng::Key::Left)) Release(w, false);
  if (in.released(eng::Key::Right)) Release(w, true);
  // The buttons are asked first, so a press that they take does not also launch the ball.
  if (in.pressed(eng::Key::Space) && !PressOnHudButtons(w)) Launch(w, true);
}

void Bat::Launch(eng::World& w, bool by_player) {
  Globals& g = G(w);
  if (sprite_is("spr_BatDeath")) return;
  Control* control = TheControl(w);
  eng::Entity* ball = w.first("Ball");
  if (!control || !ball || control->go != 0) return;
  // A captured ball leaves at the speed the game has reached. It gets no new safety bar, and
  // g_BallSpeed is not reset as it is for a new life below.
  if (by_player && g.g_BallCapture > 0) {
    control->go = 1;
    ball->direction = LaunchDirection(w, *ball, false);
    ball->speed = g.g_BallSpeed;
    return;
  }
  PlaySfx(w, "snd_Play");
  control->go = 1;
  ball->direction = LaunchDirection(w, *ball, !by_player);
  ball->speed = kBallStartSpeed;
  g.g_BallSpeed = kBallStartSpeed;
  w.create("SafeBar", w.width() / 2, field::kSafeBarY);
  g.g_BallSafe = seconds(3);
  // The player was faster than the timer, so the pending automatic launch is cancelled.
  if (by_player) timer[0] = -1;
  // This must be read before the hints are destroyed. The tutorial counts as done just when the
  // player launches with a hint on screen.
  const bool hints = w.exists("ShowBallArea") || w.exists("ShowLeftArea") || w.exists("ShowRightArea");
  w.destroy_all("ShowBallArea");
  w.destroy_all("ShowLeftArea");
  w.destroy_all("ShowRightArea");
  if (by_player) {
    if (hints) g.g_InGameTutorial = 1;
    SaveOptions(w);
  }
}

void Bat::on_timer(eng::World& w, int i) {
  if (i == 0) Launch(w, false);
}

void Bat::StartDeath(eng::World& w) {
  death = 1;
  sprite = &w.sprite("spr_BatDeath");
  image_speed = 0.2;
  image_index = 0;
}

void Bat::on_animation_end(eng::World& w) {
  const Globals& g = G(w);
  if (sprite_is("spr_BatDeath")) {
    // With no lives left the bat freezes on its last death frame, and death stays 1, which keeps
    // Step and Release blocked.
    if (g.g_Lives <= 0) {
      image_speed = 0;
      image_index = image_number() - 1;
      return;
    }
    if (!w.exists("Ball")) {
      // The bat is centred first because the new ball is placed by the bat's position.
      x = w.width() / 2;
      CreateBallOnBat(w);
      // Release ignores a dying bat, so move can still be 1 here. Without this reset the block
      // below would be skipped and the bat would stay dead.
      move = 0;
    }
  }
  // This also runs at the end of each standing animation, so a waiting bat keeps drawing new
  // standing pictures.
  if (move == 0) {
    ChooseStandingPicture(w);
    image_speed = 0.1;
    image_index = 0;
    death = 0;
  }
}

void register_bat_types(eng::TypeRegistry& types) {
  types.add<Bat>("Bat");
  types.add<BatCannon>("BatCannon");
  types.add<Bullet>("Bullet");
  types.collide<Bullet>("Bullet", "Brick", &Bullet::TouchBrick);
  types.collide<Bullet>("Bullet", "EnemyParent", &Bullet::TouchEnemy);
  types.collide<Bullet>("Bullet", "Wall", &Bullet::TouchWall);
}

}  // namespace tb

/*
 * Moves the balls and settles what each touch does: bat, walls, bricks, enemies, safety bar and
 * bottom, plus leaving the room. Whether balls rest or fly is one shared value, go on the Control
 * entity: 0 keeps a ball's x on the bat, 1 lets it fly. The counters of timed effects live in
 * Globals and are run down by the balls' own step. A lost ball ends in LoseExtraBall while extra
 * balls are in play; otherwise the bottom costs a life, and leaving the room brings a new ball.
 */
#include "play/ball.h"

#include <cmath>

#include "engine/base/math.h"
#include "fx/effects.h"
#include "play/bat.h"
#include "play/bricks.h"
#include "play/control.h"
#include "play/drops.h"
#include "play/enemies.h"
#include "play/play.h"
#include "save/save.h"
#include "shell/boot.h"
#include "shell/game.h"
#include "shop/items.h"

namespace tb {
namespace {

void set_go(eng::World& w, double go) {
  if (Control* c = TheControl(w)) c->go = go;
}

double get_go(eng::World& w) {
  Control* c = TheControl(w);
  return c ? c->go : 0;
}

// A zone that only marks the field's edges.
class FieldZone : public eng::Entity {
 public:
  void on_draw(eng::World&, eng::Draw&) override {}
};

}  // namespace

eng::Entity& CreateBallOnBat(eng::World& w) {
  Bat* bat = TheBat(w);
  const double bx = bat ? bat->x : w.width() / 2;
  const double by = bat ? bat->y : field::kBatY;
  return w.create("Ball", bx, by - 22);
}

void BallParent::on_create(eng::World& w) {
  Globals& g = G(w);
  sprite = &w.sprite("spr_Ball");
  image_index = 0;
  image_speed = 0;
  image_angle = 0;
  depth = -1;
  ballSafe = 0;
  // go is shared, so a ball created during multiball sets it to 1 and starts upwards by itself,
  // between 45 and 135 degrees; otherwise the ball waits on the bat.
  if (g.g_MultiBallActive == 0) {
    set_go(w, 0);
  } else {
    set_go(w, 1);
    direction = w.random().random_range(45, 135);
    speed = g.g_BallSpeed;
  }
}

void BallParent::on_step(eng::World& w) {
  Globals& g = G(w);
  // Runs once for each ball, so with three balls in play these shared counters drop by 3 a step.
  if (g.g_CoinsAttracted != 0) g.g_CoinsAttracted -= 1;
  if (g.g_Fire != 0) {
    g.g_Fire -= 1;
    if (g.g_Fire == 0) {
      w.destroy_all("BatCannon");
      g.g_CannonCreted = 0;
    }
  }
  if (g.g_DoubleCoins != 0) g.g_DoubleCoins -= 1;
  if (g.g_BallDestroy != 0) {
    g.g_BallDestroy -= 1;
    image_index = 1;
    if (g.g_BallDestroy == 0) {
      image_index = 0;
      StopRedStream(w);
    }
  }
  if (ballSafe > 0) ballSafe -= 1;
  if (g.g_BadInvertMovement > 0) g.g_BadInvertMovement -= 1;
  if (g.g_BadSlowDownBar > 0) g.g_BadSlowDownBar -= 1;
  if (get_go(w) == 0) {
    if (Bat* bat = TheBat(w)) x = bat->x;
    image_angle = 0;
  } else {
    image_angle += 2;
    if (g.g_BallCapture != 0) g.g_BallCapture -= 1;
  }
}

void BallParent::TouchBat(eng::World& w, eng::Entity& bat) {
  Globals& g = G(w);
  // Only a flying ball with no capture active bounces; in the other cases it is caught below.
  if (g.g_BallCapture == 0 && get_go(w) == 1) {
    if (ballSafe > 0) return;
    PlaySfxOnce(w, "snd_Bounce");
    const double dir = eng::point_direction(bat.x, bat.y, x, y);
    w.move_out(*this, bat, dir);
    w.bounce(*this, bat);
    // The push away from the bat's centre bends the path, and the speed is then put back: heading
    // 90 at g_BallSpeed plus an equal push at 45 gives 67.5.
    motion_add(dir, g.g_BallSpeed);
    speed = g.g_BallSpeed;
    return;
  }
  set_go(w, 0);
  speed = 0;
  // When no Ball is left, an extra one takes over its type, so that a Ball exists again.
  if (!w.exists("Ball")) {
    eng::Entity* other = w.first("Ball1");
    if (!other) other = w.first("Ball2");
    if (other) w.change_type(*other, "Ball");
    return;
  }
  if (eng::Entity* ball = w.first("Ball")) ball->y = bat.y - 22;
}

void BallParent::TouchWall(eng::World& w, eng::Entity& wall) {
  PlaySfxOnce(w, "snd_Bounce");
  eng::Random& r = w.random();
  // An exactly level ball would go from side to side without coming down, so it is turned 5 to 10
  // degrees: 180 becomes 170 to 175. An exactly vertical one is turned by between -9 and 10.
  if (direction == 180) direction -= r.random_range(5, 10);
  else if (direction == 0) direction += r.random_range(5, 10);
  else if (direction == 90 || direction == 270) direction += r.random(10) - r.random(9);
  direction = eng::wrap_degrees(direction);
  w.move_out(*this, wall, direction - 180);
  w.bounce(*this, wall);
}

void BallParent::TouchBrick(eng::World& w, eng::Entity& other) {
  Globals& g = G(w);
  auto& brick = static_cast<Brick&>(other);
  PlaySfx(w, "snd_Breaking");
  // While g_BallDestroy runs, the ball goes straight through bricks but still hits them.
  if (g.g_BallDestroy == 0) {
    w.move_out(*this, brick, direction - 180);
    w.bounce(*this, brick);
  }
  if (brick.TakeBallHit(w)) CreateBonus(w, x, y);
}

void BallParent::TouchEnemy(eng::World& w, eng::Entity& enemy) {
  if (!EnemyCanBeHit(enemy)) return;
  w.move_out(*this, enemy, direction - 180);
  w.bounce(*this, enemy);
  HitEnemy(w, enemy);
}

void BallParent::TouchSafeBar(eng::World& w, eng::Entity& bar) {
  if (ballSafe > 0) return;
  PlaySfxOnce(w, "snd_Bounce");
  // For 30 steps this ball ignores the bar and the bat's bounce, so one contact is not answered
  // again while they still overlap.
  ballSafe = 30;
  const double dir = eng::point_direction(bar.x, bar.y, x, y);
  w.move_out(*this, bar, dir);
  w.bounce(*this, bar);
}

void BallParent::LoseExtraBall(eng::World& w) {
  Globals& g = G(w);
  g.g_MultiBallActive = std::max(0.0, g.g_MultiBallActive - 1);
  w.create("ParticleSpark", x, y);
  w.destroy(*this);
}

void BallParent::TouchBottom(eng::World& w, eng::Entity&) {
  Globals& g = G(w);
  if (g.g_MultiBallActive > 0) {
    LoseExtraBall(w);
    return;
  }
  if (RecoverAmount(g.g_BarExtraHealth) > 0) {
    g.g_BarExtraHealth = DecreaseValues(g.g_BarExtraHealth, 0);
    SaveGame(w);
  }
  g.g_Lives -= 1;
  Bat* bat = TheBat(w);
  if (bat) bat->StartDeath(w);
  if (g.g_Lives < 1) {
    g.g_Lives = 0;
    PlaySfx(w, "snd_Lost");
    g.g_MultiBallActive = g.g_BallCapture = g.g_CoinsAttracted = g.g_Fire = 0;
    g.g_AmountOfLinesCreated = 0;
    set_go(w, 0);
    w.destroy(*this);
    DestroyObjects(w);
    w.destroy_all("CoinGo");
    w.destroy_all("Enemy01");
    w.destroy_all("Enemy02");
    return;
  }
  PlaySfx(w, "snd_LoseLive");
  w.destroy(*this);
  // Comes after StartDeath, so these 10 seconds are what stays in the bat's timer 0.
  if (bat) bat->timer[0] = static_cast<int>(seconds(10));
  GemeLoseLife(w);
  DestroyObjects(w);
}

void BallParent::on_outside(eng::World& w) {
  Globals& g = G(w);
  if (g.g_MultiBallActive > 0) {
    LoseExtraBall(w);
    return;
  }
  w.create("RecoverBallText", w.width() / 2, w.height() / 2);
  Bat* bat = TheBat(w);
  // Centred before CreateBallOnBat, which reads the bat's x. No life is taken on this path.
  if (bat) bat->x = w.width() / 2;
  CreateBallOnBat(w);
  w.destroy(*this);
  if (bat) {
    bat->timer[0] = static_cast<int>(seconds(3));
    bat->image_xscale = 1;
    bat->sprite = &w.sprite("spr_BatStand1");
  }
  GemeLoseLife(w);
  DestroyObjects(w);
  if (Control* c = TheControl(w)) c->timer[0] = static_cast<int>(seconds(10));
}

void GemeLoseLife(eng::World& w) {
  ResetGlobals(G(w), Lifecycle::Life);
}

// Works by type name, so a new drop has to be added to the list to vanish with a life. Enemies and
// CoinGo are not in it: TouchBottom removes them only when the last life is gone. The icons are
// hidden rather than destroyed, so they can be shown again.
void DestroyObjects(eng::World& w) {
  for (const char* type :
       {"Coin", "MultiBall", "SpeedReduce", "Capture", "Energy", "Fire", "Destroy", "2X",
        "CoinAttract", "BarLong", "Safe", "Protection", "Sub10", "Sub25", "Sub50", "Sub100",
        "BadAddBallSpeed", "BadInvertDirection", "ReduceBarSpeed", "AddBricks", "StrongBrick",
        "Bullet", "ProtectionSmall", "BatCannon", "2X_Show", "SafeBar"})
    w.destroy_all(type);
  StopRedStream(w);
  for (const char* icon :
       {"ShowCapture", "ShowFire", "ShowDestroy", "ShowCoinAttract", "ShowBarLong", "Show2X"})
    w.each(icon, [](eng::Entity& e) { e.visible = false; });
}

void register_ball_types(eng::TypeRegistry& types) {
  types.add_base("BallParent");
  types.add<BallParent>("Ball", "BallParent");
  types.add<BallParent>("Ball1", "BallParent");
  types.add<BallParent>("Ball2", "BallParent");
  types.add<FieldZone>("Wall");
  types.add<FieldZone>("Bottom");
  // Registered on the parent type, so each handler serves Ball, Ball1 and Ball2 alike.
  types.collide<BallParent>("BallParent", "Bat", &BallParent::TouchBat);
  types.collide<BallParent>("BallParent", "Wall", &BallParent::TouchWall);
  types.collide<BallParent>("BallParent", "Brick", &BallParent::TouchBrick);
  types.collide<BallParent>("BallParent", "EnemyParent", &BallParent::TouchEnemy);
  types.collide<BallParent>("BallParent", "SafeBar", &BallParent::TouchSafeBar);
  types.collide<BallParent>("BallParent", "Bottom", &BallParent::TouchBottom);
}

}  // namespace tb

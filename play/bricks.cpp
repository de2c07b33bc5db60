/*
 * Runs a brick from its growth on the field to its end by a hit or at the limit line, with the
 * short-lived effects around it. The kind in what selects both the picture and the answer to a
 * ball. Bricks and cracks share g_BrickCanMove, which Control sets and counts down; while it is
 * above 0 they slide down together. Idle movement is a loop: a timer starts the moving picture,
 * and the end of that picture restores the standing one and sets the timer again.
 */
#include "play/bricks.h"

#include <cmath>
#include <string>

#include "engine/base/math.h"
#include "play/play.h"
#include "shell/boot.h"
#include "shell/game.h"

namespace tb {
namespace {

constexpr const char* kStand[9] = {"spr_Brik_00_Stand", "spr_Brik_01_Stand", "spr_Brik_02_Stand",
                                   "spr_Brik_03_Stand", "spr_Brik_04_Stand", "spr_Brik_05_Stand",
                                   "spr_Brik_06_Stand", "spr_Brik_07_Stand", "spr_Brik_08_Stand"};
constexpr const char* kMove[9] = {"spr_Brik_00_Move", "spr_Brik_01_Move", "spr_Brik_02_Move",
                                  "spr_Brik_03_Move", "spr_Brik_04_Move", "spr_Brik_05_Move",
                                  "spr_Brik_06_Move", "spr_Brik_07_Move", "spr_Brik_08_Move"};

// Keeps the picture tables from being read out of range: -1 becomes 0 and 9 becomes 8.
int clamp_kind(double k) {
  const int i = static_cast<int>(k);
  return i < 0 ? 0 : i > 8 ? 8 : i;
}

// The layout bricks Brick00 .. Brick08 carry their kind in their type name.
int fixed_kind(const eng::Entity& e) {
  const std::string& n = e.type_name();
  // Example: "Brick07" has 7 characters and gives 7, while plain "Brick" gives -1, meaning that no
  // kind is fixed.
  if (n.size() == 7 && n.rfind("Brick0", 0) == 0) return n[6] - '0';
  return -1;
}

// The row warning: plays once, then pulses and fades out.
class CreateBricks : public eng::Entity {
 public:
  void on_create(eng::World& w) override {
    sprite = &w.sprite("spr_CreateBrick");
    image_speed = 0.5;
    image_index = 0;
    image_yscale = 2;
    image_alpha = 0.95;
    depth = -5;
    PlaySfx(w, "snd_CreateBricks");
  }
  void on_animation_end(eng::World&) override {
    // The animation end can come again on the frozen last frame; without this test it would
    // restart the timers.
    if (image_speed == 0) return;
    image_speed = 0;
    image_index = image_number() - 1;
    // Timer 0 waits 128 frames before the fade. Timers 1 and 2 start each other every 2 frames,
    // which swings the height between 2 and 2.2.
    timer[0] = 128;
    timer[1] = 2;
  }
  void on_timer(eng::World& w, int i) override {
    if (i == 1) {
      image_yscale += 0.2;
      timer[2] = 2;
    } else if (i == 2) {
      image_yscale -= 0.2;
      timer[1] = 2;
    } else if (image_alpha > eng::kStepTolerance) {
      image_alpha -= 0.05;
      timer[0] = 4;
    } else {
      w.destroy(*this);
    }
  }
};

// The break animation: plays once where the brick was.
class BrickDeath : public eng::Entity {
 public:
  void on_create(eng::World& w) override {
    sprite = &w.sprite("spr_BrickDeath");
    image_speed = 0.2;
    image_index = 0;
    depth = -2;
  }
  void on_animation_end(eng::World& w) override { w.destroy(*this); }
};

// The crack of a two-hit or strong brick: plays once, then fades while it
// follows the push-down.
class BrickCrack : public eng::Entity {
 public:
  bool fading = false;
  void on_create(eng::World& w) override {
    // One class serves both crack types; the name it was created under selects the picture.
    sprite = &w.sprite(type_name() == "BrickDeath08" ? "spr_BrickDeath08" : "spr_BrickDeath07");
    image_speed = 0.2;
    image_index = 0;
    image_alpha = 1;
    depth = -2;
  }
  void on_animation_end(eng::World&) override {
    image_speed = 0;
    image_index = image_number() - 1;
    fading = true;
  }
  void on_step(eng::World& w) override {
    if (fading) {
      image_alpha -= 0.1;
      if (eng::at_most(image_alpha, 0)) {
        w.destroy(*this);
        return;
      }
    }
    if (G(w).g_BrickCanMove > 0) y += 2;
  }
};

class BrickLimit : public eng::Entity {
 public:
  void on_create(eng::World& w) override {
    sprite = &w.sprite("spr_BrickLimit");
    image_speed = 0;
    depth = 5;
  }
};

}  // namespace

const char* BrickStandSprite(int kind) { return kStand[clamp_kind(kind)]; }
const char* BrickMoveSprite(int kind) { return kMove[clamp_kind(kind)]; }

void Brick::ScheduleIdle(eng::World& w) {
  // The random wait keeps bricks of one row from all moving at the same moment.
  timer[0] = static_cast<int>(w.random().irandom_range(seconds(12), seconds(22)));
}

void Brick::on_create(eng::World& w) {
  image_xscale = image_yscale = kGrowStep;
  image_speed = 0.1;
  image_index = 0;
  depth = 0;
  ScheduleIdle(w);
  const int fixed = fixed_kind(*this);
  // A plain brick takes its kind from its height: y = 120 gives floor(3.75) = 3. CreateBrickRow
  // then replaces it with the kind of its row.
  SetKind(w, fixed >= 0 ? fixed : static_cast<int>(std::floor(y / 32)) % 7);
}

void Brick::SetKind(eng::World& w, int kind) {
  what = clamp_kind(kind);
  sprite = &w.sprite(BrickStandSprite(static_cast<int>(what)));
}

void Brick::on_step(eng::World& w) {
  image_xscale = eng::grow_to(image_xscale, kGrowStep, 1);
  image_yscale = eng::grow_to(image_yscale, kGrowStep, 1);
  if (G(w).g_BrickCanMove > 0) y += 2;
}

void Brick::on_timer(eng::World& w, int i) {
  if (i != 0) return;
  image_speed = 0.2;
  image_index = 0;
  sprite = &w.sprite(BrickMoveSprite(static_cast<int>(what)));
}

void Brick::on_animation_end(eng::World& w) {
  // The standing picture loops too. Without this return each loop would set the idle timer anew
  // and the brick might not get to move.
  if (sprite_is(BrickStandSprite(static_cast<int>(what)))) return;
  image_speed = 0.1;
  image_index = 0;
  ScheduleIdle(w);
  sprite = &w.sprite(BrickStandSprite(static_cast<int>(what)));
}

void Brick::Break(eng::World& w) {
  Globals& g = G(w);
  w.create("BrickDeath", x, y);
  w.destroy(*this);
  // Points grow with the rows created so far: with 4 rows a brick is worth 10 * 5 = 50.
  g.g_Score += 10 * (g.g_AmountOfLinesCreated + 1);
}

// A brick of kind 8 takes three hits: it becomes 7, then a random lower kind, and then breaks.
// False tells the caller that the brick is still there.
bool Brick::TakeBallHit(eng::World& w) {
  const int kind = static_cast<int>(what);
  if (kind <= 6) {
    Break(w);
    return true;
  }
  if (kind == 7) {
    w.create("BrickDeath07", x, y);
    SetKind(w, static_cast<int>(w.random().irandom(6)));
  } else {
    image_index = 0;
    SetKind(w, 7);
    w.create("BrickDeath08", x, y);
  }
  return false;
}

void Brick::TouchLimit(eng::World& w, eng::Entity&) {
  Globals& g = G(w);
  // Each brick that gets this far costs one coin and scores nothing. If ten arrive with 4 coins
  // left, four take a coin and show the break effect, and the other six just vanish.
  if (g.g_Coins > 0) {
    w.create("BrickDeath", x, y);
    PlaySfxOnce(w, "snd_CoinLost");
    g.g_Coins -= 1;
  }
  w.destroy(*this);
}

void register_brick_types(eng::TypeRegistry& types) {
  types.add<Brick>("Brick");
  // The layout bricks are the same class with Brick as parent type; on_create reads their kind
  // from the name.
  for (int k = 0; k <= 8; ++k) types.add<Brick>("Brick0" + std::to_string(k), "Brick");
  types.collide<Brick>("Brick", "BrickLimit", &Brick::TouchLimit);
  types.add<CreateBricks>("CreateBricks");
  types.add<BrickDeath>("BrickDeath");
  types.add<BrickCrack>("BrickDeath07");
  types.add<BrickCrack>("BrickDeath08");
  types.add<BrickLimit>("BrickLimit");
}

}  // namespace tb

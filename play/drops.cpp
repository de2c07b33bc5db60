/*
 * Turns each broken brick into a coin and perhaps one further item. A single roll is compared with
 * a table whose conditions read the current power-ups, the ball speed, the rows created and the
 * way the bat faces. CreateBonus is the entry for the game, while DropFor gives the table's answer
 * alone, without looking at what is already falling. Coins count when they touch the bat, and
 * enemy coins when they reach the display.
 */
#include "play/drops.h"

#include "engine/base/math.h"
#include "play/bat.h"
#include "play/play.h"
#include "shell/boot.h"
#include "shell/game.h"

namespace tb {
namespace {

// One rule of the drop table: r below `below` (and at least `from`), the
// conditions, the item, and the items whose fall blocks it.
struct DropRule {
  // The range is half open: a roll equal to below belongs to a later rule.
  double from, below;
  bool (*allowed)(const Globals& g, double facing);
  const char* item;
  // Unused places are null, so a reader has to skip them.
  const char* blocked[4];
};

bool no_balls_powerups(const Globals& g, double) {
  return g.g_MultiBallActive == 0 && g.g_BallCapture == 0 && g.g_Fire == 0 && g.g_BallDestroy == 0;
}

// Order matters, because the first rule that allows the roll wins. The good items all start at 0,
// so a refused rule passes its rolls on to the next. Example: 60 gives BarLong if the bat faces 1
// and has no fire; otherwise SpeedReduce if the ball is above its floor speed, or else Safe. Rolls
// from 250 to 849 and from 920 up match nothing.
constexpr DropRule kRules[] = {
    {0, 50, no_balls_powerups, "MultiBall", {"Capture", "Fire", "MultiBall", "Destroy"}},
    {0, 80, [](const Globals& g, double f) { return f == 1 && g.g_Fire == 0; }, "BarLong", {"Fire", "BarLong"}},
    {0, 120, [](const Globals& g, double) { return g.g_BallSpeed > kBallSpeedFloor; }, "SpeedReduce", {"SpeedReduce"}},
    {0, 130, [](const Globals&, double) { return true; }, "Safe", {"Safe"}},
    {0, 150, [](const Globals& g, double) { return g.g_MultiBallActive == 0 && g.g_Fire == 0 && g.g_BallDestroy == 0; },
     "Capture", {"MultiBall", "Fire", "Destroy", "Capture"}},
    {0, 180, [](const Globals&, double) { return true; }, "CoinAttract", {"CoinAttract"}},
    {0, 200, [](const Globals& g, double) { return g.g_MultiBallActive == 0; }, "Fire", {"MultiBall", "Fire"}},
    {0, 215, [](const Globals&, double) { return true; }, "2X", {"2X"}},
    {0, 235, [](const Globals& g, double) { return g.g_MultiBallActive == 0 && g.g_BallCapture == 0; },
     "Destroy", {"MultiBall", "Destroy"}},
    {0, 236, [](const Globals&, double) { return true; }, "Energy", {"Energy"}},
    {0, 250, [](const Globals& g, double) { return g.g_Fire == 0; }, "Protection", {"Fire", "Protection"}},
    {850, 860, [](const Globals& g, double) { return g.g_AmountOfLinesCreated > 1; }, "Sub10", {"Sub10"}},
    {860, 870, [](const Globals& g, double) { return g.g_AmountOfLinesCreated > 4; }, "Sub25", {"Sub25"}},
    {870, 875, [](const Globals& g, double) { return g.g_AmountOfLinesCreated > 6; }, "Sub50", {"Sub50"}},
    {875, 880, [](const Globals& g, double) { return g.g_AmountOfLinesCreated > 9; }, "Sub100", {"Sub100"}},
    {880, 890, [](const Globals& g, double) { return g.g_AmountOfLinesCreated > 5; }, "BadAddBallSpeed", {"BadAddBallSpeed"}},
    {890, 895, [](const Globals& g, double) { return g.g_AmountOfLinesCreated > 8; }, "BadInvertDirection", {"BadInvertDirection"}},
    {895, 900, [](const Globals& g, double) { return g.g_AmountOfLinesCreated > 6; }, "ReduceBarSpeed", {"ReduceBarSpeed"}},
    {900, 910, [](const Globals& g, double) { return g.g_AmountOfLinesCreated > 9; }, "AddBricks", {"AddBricks"}},
    {910, 920, [](const Globals& g, double) { return g.g_AmountOfLinesCreated > 14; }, "StrongBrick", {"StrongBrick"}},
};

// The falling coin of a broken brick: spins once, may be drawn to the bat.
class Coin : public eng::Entity {
 public:
  void on_create(eng::World& w) override {
    sprite = &w.sprite("spr_Coin");
    image_index = 0;
    image_speed = 0;
    direction = 270;
    speed = 5;
    depth = -1;
    // The random delay keeps coins from spinning in unison. The timer is not set again, so each
    // coin spins once.
    timer[0] = static_cast<int>(w.random().irandom_range(10, 60));
  }
  void on_timer(eng::World&, int i) override {
    if (i == 0) image_speed = 0.2;
  }
  void on_animation_end(eng::World&) override {
    image_speed = 0;
    image_index = 0;
  }
  void on_step(eng::World& w) override {
    // The coin is aimed anew each step, so it follows a moving bat, at 8 instead of its falling
    // speed of 5. When the attraction ends it keeps its last direction and speed.
    if (G(w).g_CoinsAttracted > 0)
      if (Bat* bat = TheBat(w)) move_towards_point(bat->x, bat->y, 8);
  }
  void TouchBat(eng::World& w, eng::Entity&) {
    Globals& g = G(w);
    if (g.g_DoubleCoins > 0) {
      // The doubling is decided at the catch, not when the brick broke.
      g.g_Coins += 2;
      w.create("2X_Show", x, y);
    } else {
      g.g_Coins += 1;
    }
    PlaySfx(w, "snd_CollectCoin");
    w.destroy(*this);
  }
  void TouchBottom(eng::World& w, eng::Entity&) {
    w.create("ParticleSparkCoin", x, y);
    w.destroy(*this);
  }
  void on_outside(eng::World& w) override { w.destroy(*this); }
};

// The coin of a hit enemy, flying to the coin display.
class CoinGo : public eng::Entity {
 public:
  void on_create(eng::World& w) override {
    sprite = &w.sprite("spr_Coin");
    image_speed = 0.2;
    depth = -30;
    // The aim is taken once, at creation, and is not corrected later.
    if (eng::Entity* display = w.first("ControlCoins")) move_towards_point(display->x, display->y, 8);
  }
  void TouchDisplay(eng::World& w, eng::Entity&) {
    // The ten coins are paid on arrival; a coin that leaves the room first adds nothing.
    G(w).g_Coins += 10;
    PlaySfx(w, "snd_GetCoinEnemies");
    w.destroy(*this);
  }
  void on_outside(eng::World& w) override { w.destroy(*this); }
};

}  // namespace

namespace {

// The first rule whose whole condition holds for r, if any.
const DropRule* rule_for(const Globals& g, double facing, double r) {
  // The result points into the constant table, so it stays valid and nobody has to free it.
  for (const DropRule& rule : kRules)
    if (r >= rule.from && r < rule.below && rule.allowed(g, facing)) return &rule;
  return nullptr;
}

}  // namespace

// Depends on nothing but its arguments, so a given state and roll give the same item each time.
const char* DropFor(const Globals& g, double facing, double r) {
  const DropRule* rule = rule_for(g, facing, r);
  return rule ? rule->item : nullptr;
}

void CreateBonus(eng::World& w, double x, double y) {
  w.create("Coin", x, y);
  // One roll serves the whole table. For a roll of 300 no rule matches, and the brick leaves just
  // its coin.
  const double r = w.random().irandom(1000);
  const Bat* bat = TheBat(w);
  // Without a bat the facing counts as 1, the value that BarLong asks for.
  const DropRule* rule = rule_for(G(w), bat ? bat->facing() : 1, r);
  if (!rule) return;
  // A blocked item ends the drop instead of passing the roll to the next rule. Example: a roll of
  // 10 that selects MultiBall gives nothing more while a Capture is falling, even if BarLong would
  // have been allowed.
  for (const char* blocker : rule->blocked)
    if (blocker && w.exists(blocker)) return;
  w.create(rule->item, x, y);
}

void register_drop_types(eng::TypeRegistry& types) {
  types.add<Coin>("Coin");
  types.add<CoinGo>("CoinGo");
  types.collide<Coin>("Coin", "Bat", &Coin::TouchBat);
  types.collide<Coin>("Coin", "Bottom", &Coin::TouchBottom);
  // An enemy coin reacts to the display alone and flies past the bat without being collected.
  types.collide<CoinGo>("CoinGo", "ControlCoins", &CoinGo::TouchDisplay);
}

}  // namespace tb

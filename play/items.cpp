/*
 * Makes the falling items and applies what each does when the bat catches it. A table row ties an
 * item type to its picture, smoke and catch function; FallingItem looks up its row by type name
 * and calls that function on touching the bat. Most effects are frame counts or flags written to
 * the shared Globals, and catching the same item again restarts its count rather than adding to
 * it. Effects that exclude each other are cut short through EndEarly, so their end actions still
 * run. The Start and Catch functions outside the namespace work without a falling item.
 */
#include "play/items.h"

#include <algorithm>
#include <string_view>

#include "play/bat.h"
#include "play/play.h"
#include "play/powerups.h"
#include "shell/boot.h"
#include "shell/game.h"
#include "shop/items.h"

namespace tb {
namespace {

// Bad items ask this first: while protection runs they are still used up, but without sound or
// effect.
bool protected_now(const Globals& g) { return g.g_BarProtection > 0; }

// The frames a caught power-up lasts, by the level bought in the shop.
double length(const Globals& g, int kind) {
  // The kind must have an owned state, since the result of owned_state is dereferenced unchecked.
  // The stored value passes through RecoverStars to give the level.
  return seconds(PowerUpSeconds(kind, RecoverStars(*owned_state(g, kind))));
}

// Copies the shared speed to every ball, so it must be called after g_BallSpeed changes.
void set_all_ball_speeds(eng::World& w) {
  const double s = G(w).g_BallSpeed;
  w.each("BallParent", [s](eng::Entity& b) { b.speed = s; });
}

// What each falling item is: its picture, its smoke at the bottom, whether
// it is good, and what its catch does. Returns false if the item is not
// taken (it passes the bat and falls on).
struct ItemDef {
  int kind;  // the power-up kind of a good item; -1 for a bad one
  const char* type;
  std::string_view sprite;
  const char* smoke;
  bool (*caught)(eng::World& w, eng::Entity& item);
  constexpr bool good() const { return kind >= 0; }
};

// A good item is one power-up kind falling, and wears the kind's picture.
constexpr ItemDef good(ItemKind kind, const char* type, const char* smoke,
                       bool (*caught)(eng::World&, eng::Entity&)) {
  // The kind doubles as the index into kItems, so it must be a valid row there.
  return {kind, type, kItems[static_cast<size_t>(kind)].slot_sprite, smoke, caught};
}

constexpr ItemDef bad(const char* type, const char* sprite,
                      bool (*caught)(eng::World&, eng::Entity&)) {
  return {-1, type, sprite, "ParticleSmokeOrange", caught};
}

// The item is used up and sounds even while a multi-ball runs; CatchMultiBall then returns without
// a change.
bool catch_multiball(eng::World& w, eng::Entity& item) {
  w.destroy(item);
  PlaySfx(w, "snd_CollectItemGood");
  CatchMultiBall(w, item.x, item.y);
  return true;
}

bool catch_reduce(eng::World& w, eng::Entity&) {
  PlaySfx(w, "snd_CollectItemGood");
  CatchReduceSpeed(w);
  return true;
}

bool catch_capture(eng::World& w, eng::Entity&) {
  Globals& g = G(w);
  // Refused during a multi-ball: false keeps the item alive, and it falls on past the bat.
  if (g.g_MultiBallActive > 0) return false;
  PlaySfx(w, "snd_CollectItemGood");
  g.g_BallCapture = length(g, kItemBallCapture);
  // Capture, fire and the heavy ball do not run together, so the other two are set to end at their
  // next count.
  EndEarly(g.g_Fire);
  EndEarly(g.g_BallDestroy);
  ShowIcon(w, "ShowCapture");
  return true;
}

bool catch_energy(eng::World& w, eng::Entity&) {
  PlaySfx(w, "snd_GetLive");
  G(w).g_Lives += 1;
  return true;
}

bool catch_fire(eng::World& w, eng::Entity&) {
  Globals& g = G(w);
  PlaySfx(w, "snd_CollectItemGood");
  StartFire(w, length(g, kItemBarFire));
  EndEarly(g.g_BallCapture);
  EndEarly(g.g_BarExtraSize);
  ShowIcon(w, "ShowFire");
  return true;
}

bool catch_destroy(eng::World& w, eng::Entity& item) {
  Globals& g = G(w);
  w.destroy(item);
  // Unlike the capture item, this one is gone by now: during a multi-ball it is used up silently
  // and starts nothing.
  if (g.g_MultiBallActive > 0) return true;
  PlaySfx(w, "snd_CollectItemGood");
  StartHeavyBall(w, length(g, kItemBallDestroy), item.x, item.y);
  EndEarly(g.g_BallCapture);
  ShowIcon(w, "ShowDestroy");
  return true;
}

bool catch_attract(eng::World& w, eng::Entity&) {
  Globals& g = G(w);
  PlaySfx(w, "snd_CollectItemGood");
  g.g_CoinsAttracted = length(g, kItemCoinsAttract);
  ShowIcon(w, "ShowCoinAttract");
  return true;
}

bool catch_barlong(eng::World& w, eng::Entity&) {
  Globals& g = G(w);
  PlaySfx(w, "snd_CollectItemGood");
  StartLargeBat(w, length(g, kItemBarLong));
  ShowIcon(w, "ShowBarLong");
  return true;
}

bool catch_safe(eng::World& w, eng::Entity&) {
  PlaySfx(w, "snd_CollectItemGood");
  StartBallSafe(w, length(G(w), kItemBallSave));
  return true;
}

bool catch_2x(eng::World& w, eng::Entity&) {
  Globals& g = G(w);
  PlaySfx(w, "snd_CollectItemGood");
  g.g_DoubleCoins = length(g, kItemDoubleCoins);
  ShowIcon(w, "Show2X");
  return true;
}

bool catch_protection(eng::World& w, eng::Entity&) {
  PlaySfx(w, "snd_CollectItemGood");
  StartProtection(w, length(G(w), kItemProtection));
  return true;
}

template <int Coins>
bool catch_sub(eng::World& w, eng::Entity&) {
  Globals& g = G(w);
  if (protected_now(g)) return true;
  PlaySfx(w, "snd_CoinLost");
  // The balance stops at zero: with 30 coins a loss of 25 leaves 5, with 7 coins a loss of 10
  // leaves 0.
  g.g_Coins = std::max(0.0, g.g_Coins - Coins);
  return true;
}

bool catch_faster(eng::World& w, eng::Entity&) {
  Globals& g = G(w);
  if (protected_now(g)) return true;
  PlaySfx(w, "snd_CollectBadItem");
  // The shared speed rises once for each ball, not once for each catch: three balls add 3, unless
  // the ceiling is reached first. With no ball in play nothing changes.
  w.each("BallParent", [&](eng::Entity&) {
    if (g.g_BallSpeed < kBallSpeedCeiling) {
      g.g_BallSpeed += 1;
      set_all_ball_speeds(w);
    }
  });
  return true;
}

bool catch_invert(eng::World& w, eng::Entity&) {
  Globals& g = G(w);
  if (protected_now(g)) return true;
  PlaySfx(w, "snd_CollectBadItem");
  // Bad effects last a fixed time; no shop level enters into it.
  g.g_BadInvertMovement = seconds(7);
  return true;
}

bool catch_slower(eng::World& w, eng::Entity&) {
  Globals& g = G(w);
  if (protected_now(g)) return true;
  PlaySfx(w, "snd_CollectBadItem");
  g.g_BadSlowDownBar = seconds(7);
  return true;
}

bool catch_addbricks(eng::World& w, eng::Entity&) {
  Globals& g = G(w);
  if (protected_now(g)) return true;
  PlaySfx(w, "snd_CollectBadItem");
  g.g_CreateBricks = 65;
  return true;
}

bool catch_strong(eng::World& w, eng::Entity&) {
  Globals& g = G(w);
  if (protected_now(g)) return true;
  PlaySfx(w, "snd_CollectBadItem");
  // This flag is the only difference from catch_addbricks, which asks for the same count of
  // bricks.
  g.g_CreateBadBricks = 1;
  g.g_CreateBricks = 65;
  return true;
}

// The good rows must stay in the order of the kind numbers, which the assertion below checks. The
// type names here are also the ones registered and looked up.
constexpr ItemDef kItemDefs[] = {
    good(kItemMultiBall, "MultiBall", "ParticleSmokeGreen", catch_multiball),
    good(kItemReduceSpeed, "SpeedReduce", "ParticleSmokeOrange", catch_reduce),
    good(kItemBallCapture, "Capture", "ParticleSmokeBlue", catch_capture),
    good(kItemExtraLife, "Energy", "ParticleSmokeBlue", catch_energy),
    good(kItemBarFire, "Fire", "ParticleSmokeRed", catch_fire),
    good(kItemBallDestroy, "Destroy", "ParticleSmokeRed", catch_destroy),
    good(kItemCoinsAttract, "CoinAttract", "ParticleSmokeWhite", catch_attract),
    good(kItemBarLong, "BarLong", "ParticleSmokeGreen", catch_barlong),
    good(kItemBallSave, "Safe", "ParticleSmokeWhite", catch_safe),
    good(kItemDoubleCoins, "2X", "ParticleSmokeOrange", catch_2x),
    good(kItemProtection, "Protection", "ParticleSmokeOrange", catch_protection),
    bad("Sub10", "spr_BI_Sub10", catch_sub<10>),
    bad("Sub25", "spr_BI_Sub25", catch_sub<25>),
    bad("Sub50", "spr_BI_Sub50", catch_sub<50>),
    bad("Sub100", "spr_BI_Sub100", catch_sub<100>),
    bad("BadAddBallSpeed", "spr_BI_AddBallSpeed", catch_faster),
    bad("BadInvertDirection", "spr_BI_InvertDirection", catch_invert),
    bad("ReduceBarSpeed", "spr_BI_ReduceBarSpeed", catch_slower),
    bad("AddBricks", "spr_BI_AddBricks", catch_addbricks),
    bad("StrongBrick", "spr_BI_StrongBrick", catch_strong),
};

// Every power-up kind falls, once.
constexpr bool every_kind_falls() {
  int k = 0;
  // k advances only on good rows, because the test for good comes first: the first good row must
  // have kind 0, the next kind 1, and so on. The final comparison catches a kind left out at the
  // end.
  for (const ItemDef& d : kItemDefs)
    if (d.good() && d.kind != k++) return false;
  return k == kPowerUpKinds;
}
static_assert(every_kind_falls(), "the good items are the power-up kinds, in kind order");

const ItemDef& def_of(std::string_view type) {
  for (const ItemDef& d : kItemDefs)
    if (type == d.type) return d;
  // An unknown type name gets the first row, so the result is always a valid reference.
  return kItemDefs[0];
}

// One behaviour for all twenty: falls at 6 pixels per frame, acts when the
// bat catches it, smokes at the bottom.
class FallingItem : public eng::Entity {
 public:
  void on_create(eng::World& w) override {
    const ItemDef& d = def_of(type_name());
    sprite = &w.sprite(d.sprite);
    image_speed = type_name() == "BarLong" ? 0.1 : 0;
    direction = 270;
    speed = 6;
    depth = -1;
    PlaySfx(w, d.good() ? "snd_GoodItemAppear" : "snd_BadItemAppear");
  }
  void TouchBat(eng::World& w, eng::Entity&) {
    // The catch decides whether the item goes: true removes it, false leaves it falling.
    if (def_of(type_name()).caught(w, *this)) w.destroy(*this);
  }
  void TouchBottom(eng::World& w, eng::Entity&) {
    w.create(def_of(type_name()).smoke, x, y);
    w.destroy(*this);
  }
  void on_outside(eng::World& w) override { w.destroy(*this); }
};

}  // namespace

// The level is clamped to 0..5, and level 5 gives 15 seconds whatever the kind. Below that the
// kind sets the base: at level 3 a capture lasts 13 seconds, coin attraction 11 and fire 10.
double PowerUpSeconds(int kind, double level) {
  const double l = std::clamp(level, 0.0, 5.0);
  if (l >= 5) return 15;
  switch (kind) {
    case kItemBallCapture: return 10 + l;
    case kItemBallDestroy:
    case kItemCoinsAttract:
    case kItemBallSave: return 8 + l;
    default: return 7 + l;  // fire, large bat, 2X coins, protection
  }
}

void CatchMultiBall(eng::World& w, double, double) {
  Globals& g = G(w);
  if (g.g_MultiBallActive > 0) return;
  EndEarly(g.g_BallCapture);
  EndEarly(g.g_BallDestroy);
  g.g_MultiBallActive = 2;
  const char* order[] = {"Ball", "Ball1", "Ball2"};
  // The first ball found is the source, and the two other types are created at its position. If
  // only Ball1 is left, Ball and Ball2 appear where it is, which makes one of each type.
  for (const char* first : order) {
    eng::Entity* b = w.first(first);
    if (!b) continue;
    const double bx = b->x, by = b->y;
    for (const char* other : order)
      if (std::string_view(other) != first) w.create(other, bx, by);
    return;
  }
}

void CatchReduceSpeed(eng::World& w) {
  Globals& g = G(w);
  // The mirror of catch_faster: the speed drops by 1 for each ball present, as long as it is still
  // above the floor.
  w.each("BallParent", [&](eng::Entity&) {
    if (g.g_BallSpeed > kBallSpeedFloor) {
      g.g_BallSpeed -= 1;
      set_all_ball_speeds(w);
    }
  });
}

void StartFire(eng::World& w, double frames) {
  Globals& g = G(w);
  // Only a fire that is not yet running creates the cannon; a second catch just resets the count
  // and adds no second cannon.
  if (g.g_Fire == 0)
    if (Bat* bat = TheBat(w)) w.create("BatCannon", bat->x, bat->y);
  g.g_Fire = frames;
}

void StartHeavyBall(eng::World& w, double frames, double x, double y) {
  G(w).g_BallDestroy = frames;
  // One red trail serves the whole effect, so x and y matter only when none exists yet.
  if (!w.exists("ParticlesRedStream")) w.create("ParticlesRedStream", x, y);
}

void StartLargeBat(eng::World& w, double frames) {
  G(w).g_BarExtraSize = frames;
  Bat* bat = TheBat(w);
  if (!bat) return;
  // The wider picture must be set before the wall test below, which has to measure the enlarged
  // bat.
  bat->sprite = &w.sprite("spr_BatLargeStand1");
  // The larger bat may now overlap a wall, so it is moved towards the middle in steps of 5 pixels
  // until it is clear. The limit of 200 steps, 1000 pixels in all, ends the loop even if it never
  // gets clear.
  const double step = bat->x > w.width() / 2 ? -5 : 5;
  for (int i = 0; i < 200 && w.place_meeting(*bat, bat->x, bat->y, "Wall"); ++i) bat->x += step;
}

void StartBallSafe(eng::World& w, double frames) {
  // A bar that already stands is kept, and only its time is renewed.
  if (!w.exists("SafeBar")) w.create("SafeBar", w.width() / 2, field::kSafeBarY);
  G(w).g_BallSafe = frames;
}

void StartProtection(eng::World& w, double frames) {
  G(w).g_BarProtection = frames;
  // The old shield is removed first, so that a repeated catch leaves one. Without a bat the new
  // one is placed at the middle of the bat's row.
  w.destroy_all("ProtectionSmall");
  Bat* bat = TheBat(w);
  w.create("ProtectionSmall", bat ? bat->x : w.width() / 2, bat ? bat->y : field::kBatY);
}

void register_item_types(eng::TypeRegistry& types) {
  types.add_base("FallingItem");
  for (const ItemDef& d : kItemDefs) types.add<FallingItem>(d.type, "FallingItem");
  // Both collisions are registered on the base type, so a new table row needs no collision of its
  // own.
  types.collide<FallingItem>("FallingItem", "Bat", &FallingItem::TouchBat);
  types.collide<FallingItem>("FallingItem", "Bottom", &FallingItem::TouchBottom);
}

}  // namespace tb

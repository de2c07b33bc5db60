/*
 * Sends an enemy across the scene from a random side and turns a hit on it into score and a coin.
 * HitEnemy marks the enemy and starts timer 0; when that timer fires, the enemy heads for a top
 * corner and pays out. HitEnemy does not test the mark itself, so EnemyCanBeHit has to be asked
 * first.
 */
#include "play/enemies.h"

#include "engine/base/math.h"
#include "shell/boot.h"
#include "shell/game.h"

namespace tb {
namespace {

// The two enemies differ only in their pictures and the sound of a hit.
struct EnemyDef {
  const char* type;
  const char* fly;
  const char* hit;
  const char* sound;
};
constexpr EnemyDef kEnemies[] = {
    {"Enemy01", "spr_Enemy01", "spr_Enemy01_GetHit", "snd_Pio"},
    {"Enemy02", "spr_Enemy02", "spr_Enemy02_GetHit", "snd_Crow"},
};

const EnemyDef& def_of(const eng::Entity& e) {
  return e.type_name() == kEnemies[1].type ? kEnemies[1] : kEnemies[0];
}

class Enemy : public eng::Entity {
 public:
  double get_hit = 0;

  void on_create(eng::World& w) override {
    get_hit = 0;
    sprite = &w.sprite(def_of(*this).fly);
    image_speed = 0.2;
    depth = -4;
    if (w.random().irandom(99) < 50) {
      image_xscale = 1;
      x = 832;
      set_motion_xy(-4, 0);
    } else {
      image_xscale = -1;
      x = -64;
      set_motion_xy(4, 0);
    }
    y = w.random().irandom_range(180, 560);
  }
  void on_step(eng::World& w) override {
    const double vx = hspeed();
    // Only the far side counts, so an enemy is not removed at the edge where it enters.
    if ((vx > 0 && x > 832) || (vx < 0 && x < -64)) w.destroy(*this);
  }
  void on_timer(eng::World& w, int i) override {
    if (i != 0) return;
    Globals& g = G(w);
    sprite = &w.sprite(def_of(*this).fly);
    image_index = 0;
    image_speed = 0.3;
    const double vx = hspeed();
    if (vx > 0) move_towards_point(w.width(), 0, 6);
    else if (vx < 0) move_towards_point(0, 0, 6);
    // With 3 lines created this pays 10 * 3 + 1 = 31; with none it still pays 1.
    g.g_Score += 10 * g.g_AmountOfLinesCreated + 1;
    w.create("CoinGo", x, y);
  }
  void on_outside(eng::World& w) override {
    // An unhit enemy enters from beyond the side, so leaving the view removes only one already
    // hit.
    if (get_hit == 1) w.destroy(*this);
  }
};

}  // namespace

bool EnemyCanBeHit(const eng::Entity& enemy) {
  return static_cast<const Enemy&>(enemy).get_hit == 0;
}

void HitEnemy(eng::World& w, eng::Entity& e) {
  auto& enemy = static_cast<Enemy&>(e);
  const EnemyDef& d = def_of(enemy);
  // The sound follows the picture shown at the hit.
  const char* sound = enemy.sprite_is(kEnemies[1].fly) ? kEnemies[1].sound : kEnemies[0].sound;
  // The sound has to be picked before this line, because it is read from the picture replaced
  // here.
  enemy.sprite = &w.sprite(d.hit);
  enemy.timer[0] = 8;
  enemy.get_hit = 1;
  PlaySfx(w, sound);
}

void register_enemy_types(eng::TypeRegistry& types) {
  types.add_base("EnemyParent");
  for (const EnemyDef& d : kEnemies) types.add<Enemy>(d.type, "EnemyParent");
}

}  // namespace tb

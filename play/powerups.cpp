/*
 * Draws the signs of running power-ups from timers kept in the shared globals as frames left. The
 * shield and the safety bar count their own timer down by one a step and destroy themselves when
 * it runs out. The icons only read theirs: they are created once, hidden, ShowIcon reveals them by
 * type name, and each hides itself again after fading.
 */
#include "play/powerups.h"

#include <string_view>

#include "engine/base/math.h"
#include "play/bat.h"
#include "shell/game.h"

namespace tb {
namespace {

constexpr eng::Color kRed{255, 0, 0};

// Tints by the exact value of a timer: red at some values, white at others.
template <size_t R, size_t W>
void blink(eng::Entity& e, double t, const double (&red)[R], const double (&white)[W]) {
  // Values are compared for equality, so the timer must pass through whole numbers to hit them. A
  // tint stays until the next listed value: with red at 60 and white at 50, the entity is red from
  // 60 down to 51.
  for (double v : red)
    if (t == v) e.image_blend = kRed;
  for (double v : white)
    if (t == v) e.image_blend = eng::kWhite;
}

// The shield drawn over the bat while protection lasts.
class ProtectionSmall : public eng::Entity {
 public:
  void on_create(eng::World& w) override {
    sprite = &w.sprite("spr_ProtectionSmall");
    image_speed = 0.1;
    depth = -3;
  }
  void on_step(eng::World& w) override {
    Globals& g = G(w);
    if (Bat* bat = TheBat(w)) x = bat->x, y = bat->y;
    if (g.g_BarProtection > 0) g.g_BarProtection -= 1;
    // The count drops before this test, so a timer of 1 ends the shield in this step and the tints
    // below see only values above 0.
    if (g.g_BarProtection == 0) {
      w.destroy(*this);
      return;
    }
    static constexpr double kRedAt[] = {60, 40, 20};
    static constexpr double kWhiteAt[] = {50, 30, 10};
    blink(*this, g.g_BarProtection, kRedAt, kWhiteAt);
    // The steps at 20 down to 1 are twenty, and 20 x 0.05 takes an opaque shield to clear as the
    // timer ends.
    if (g.g_BarProtection <= 20) image_alpha -= 0.05;
  }
};

// The six timer icons: one behaviour, each watching its own timer.
struct IconDef {
  const char* type;
  const char* sprite;
  double Globals::*timer;
};
constexpr IconDef kIcons[] = {
    {"ShowCapture", "spr_GI_Capture", &Globals::g_BallCapture},
    {"ShowFire", "spr_GI_Fire", &Globals::g_Fire},
    {"ShowDestroy", "spr_GI_Destroy", &Globals::g_BallDestroy},
    {"ShowCoinAttract", "spr_GI_CoinAttract", &Globals::g_CoinsAttracted},
    {"ShowBarLong", "spr_GI_BarLong", &Globals::g_BarExtraSize},
    {"Show2X", "spr_GI_2X", &Globals::g_DoubleCoins},
};

// TimerIcon is registered only under names from this table, so its lookups match before the
// fallback to the first entry.
const IconDef& icon_of(std::string_view type) {
  for (const IconDef& d : kIcons)
    if (type == d.type) return d;
  return kIcons[0];
}

class TimerIcon : public eng::Entity {
 public:
  void on_create(eng::World& w) override {
    sprite = &w.sprite(icon_of(type_name()).sprite);
    image_speed = 0;
    image_xscale = image_yscale = 0.8;
    visible = false;
    depth = -20;
  }
  void on_step(eng::World& w) override {
    if (!visible) return;
    const double p = G(w).*(icon_of(type_name()).timer);
    static constexpr double kRedAt[] = {120, 100, 80, 60, 40, 20};
    static constexpr double kWhiteAt[] = {110, 90, 70, 50, 30, 10};
    blink(*this, p, kRedAt, kWhiteAt);
    if (p <= 20) image_alpha -= 0.05;
    // Hidden, not destroyed: ShowIcon needs the entity again for the next catch.
    if (eng::at_most(image_alpha, 0)) visible = false;
  }
};

// "2X" rising from a coin caught while double coins last.
class TwoXShow : public eng::Entity {
 public:
  void on_create(eng::World& w) override {
    sprite = &w.sprite("spr_2X_Show");
    image_alpha = 1;
    direction = 90;
    speed = 1;
    depth = -20;
  }
  void on_step(eng::World& w) override {
    image_alpha -= 0.05;
    if (eng::at_most(image_alpha, 0)) w.destroy(*this);
  }
};

}  // namespace

void SafeBar::on_create(eng::World& w) {
  sprite = &w.sprite("spr_SafeBar");
  image_speed = 0.2;
  depth = 1;
  if (G(w).g_SFXOnOff > 0) loop = w.audio().play("snd_SafeBar", 3, true);
}

void SafeBar::on_step(eng::World& w) {
  Globals& g = G(w);
  if (!(g.g_BallSafe > 0)) return;
  static constexpr double kRedAt[] = {120, 80, 50, 30, 10, 6, 2};
  static constexpr double kWhiteAt[] = {100, 60, 40, 20, 8, 4, 1};
  // Tinted before the count drops, so the last step still sees 1, the final white value.
  blink(*this, g.g_BallSafe, kRedAt, kWhiteAt);
  // Fades by 0.05 at 19 down to 1. The reset to 1 restores the bar if the timer is raised again
  // during the fade.
  if (g.g_BallSafe < 20) image_alpha -= 0.05;
  else image_alpha = 1;
  g.g_BallSafe -= 1;
  if (g.g_BallSafe <= 0) w.destroy(*this);
}

void SafeBar::on_destroy(eng::World& w) {
  // The handle stays 0 when effects were off at creation. Otherwise the sound loops until it is
  // stopped here.
  if (loop != 0) w.audio().stop(loop);
  loop = 0;
}

void ShowIcon(eng::World& w, const char* type) {
  // Hidden icons are still active entities, so the query finds them.
  w.each(type, [](eng::Entity& e) {
    e.visible = true;
    // The last run left the icon faded out, and perhaps red.
    e.image_alpha = 1;
    e.image_blend = eng::kWhite;
  });
}

void PlaceTimerIcons(eng::World& w) {
  double y = 110;
  for (const IconDef& d : kIcons) {
    // Centred on the 48 px left wall, at heights 110, 156 and so on to 340.
    w.create(d.type, 24, y);
    y += 46;
  }
}

void register_powerup_types(eng::TypeRegistry& types) {
  types.add<SafeBar>("SafeBar");
  types.add<ProtectionSmall>("ProtectionSmall");
  types.add<TwoXShow>("2X_Show");
  for (const IconDef& d : kIcons) types.add<TimerIcon>(d.type);
}

}  // namespace tb

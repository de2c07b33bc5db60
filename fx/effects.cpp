/*
 * Runs the game's particle effects as entities, one class driven by a table row chosen by the
 * entity's type name. Creation builds a particle system, emitter and particle type, then either
 * fires one burst or starts a stream that follows the ball. Timer 0 keeps the entity alive while
 * there is something to show and then frees everything. The free functions at the end find the red
 * streams among the world's entities and stop, freeze or count them.
 */
#include "fx/effects.h"

#include <string_view>

#include "shell/boot.h"
#include "shell/game.h"

namespace tb {
namespace {

struct EffectDef {
  const char* type;
  eng::ParticleShape shape;
  double speed_min, speed_max;
  double dir_min, dir_max;
  eng::Color from, to;
  int life_min, life_max;
  bool stream;          // 8 a frame until stopped; otherwise one burst of 24
  const char* sound;    // null: silent
};

using S = eng::ParticleShape;
// The first row doubles as the fallback in def_of, so its position matters. A new row is
// registered without further code, but the free functions below look for the red stream by its
// literal name.
constexpr EffectDef kEffects[] = {
    {"ParticleSmokeWhite", S::Smoke, 1, 2.2, 90, 90, {255, 255, 255}, {128, 128, 128}, 10, 50, false, "snd_fire1"},
    {"ParticleSmokeOrange", S::Smoke, 1, 2.2, 90, 90, {255, 255, 0}, {255, 0, 0}, 10, 50, false, "snd_Fire2"},
    {"ParticleSmokeBlue", S::Smoke, 1, 2.2, 90, 90, {0, 0, 255}, {0, 255, 255}, 10, 50, false, "snd_Fire3"},
    {"ParticleSmokeRed", S::Smoke, 1, 2.2, 90, 90, {255, 255, 0}, {255, 0, 0}, 10, 50, false, "snd_Fire4"},
    {"ParticleSmokeGreen", S::Smoke, 1, 2.2, 90, 90, {255, 255, 255}, {0, 128, 0}, 10, 50, false, "snd_Fire5"},
    {"ParticleSpark", S::Spark, 1, 1.8, 0, 359, {255, 255, 255}, {0, 255, 255}, 5, 15, false, "snd_Fire6"},
    {"ParticleSparkCoin", S::Spark, 1, 1.8, 0, 359, {255, 0, 0}, {255, 255, 0}, 5, 15, false, "snd_Fire6"},
    {"ParticlesRedStream", S::Smoke, 1, 2.2, 0, 359, {255, 255, 0}, {255, 0, 0}, 10, 50, true, nullptr},
};

const EffectDef& def_of(std::string_view type) {
  for (const EffectDef& d : kEffects)
    if (type == d.type) return d;
  return kEffects[0];
}

// One behaviour for all eight: a particle system with one emitter and one
// particle type. Timer 0 checks the particle count every frame; timer 1 is
// the stream's stop.
class ParticleEffect : public eng::Entity {
 public:
  int sys = -1, em = -1, ptype = -1;
  bool stopped = false;

  void on_create(eng::World& w) override {
    const EffectDef& d = def_of(type_name());
    eng::Particles& p = w.particles();
    sys = p.system_create(d.stream ? 0 : -8);
    em = p.emitter_create(sys);
    eng::ParticleTypeDesc t;
    t.shape = d.shape;
    t.size_min = 0.2, t.size_max = 0.5;
    t.speed_min = d.speed_min, t.speed_max = d.speed_max;
    t.dir_min = d.dir_min, t.dir_max = d.dir_max;
    t.colour_start = d.from, t.colour_end = d.to;
    t.alpha_start = 1, t.alpha_end = 0;
    t.life_min = d.life_min, t.life_max = d.life_max;
    ptype = p.type_create(t);
    if (d.stream) {
      // A stream is placed by its system's position, which on_step moves with the ball. A burst
      // leaves the system where it is and shrinks the emitter's region to the single point (x, y).
      p.system_position(sys, x, y);
      p.emitter_stream(sys, em, ptype, 8);
    } else {
      p.emitter_region(sys, em, x, x, y, y);
      p.emitter_burst(sys, em, ptype, 24);
      if (d.sound) PlaySfx(w, d.sound);
    }
    timer[0] = 1;
  }

  // Only a running stream has work here. With no ball left it arms its own stop, and only while
  // timer 1 is idle (negative), so that later steps do not restart the countdown.
  void on_step(eng::World& w) override {
    if (!def_of(type_name()).stream || stopped) return;
    if (eng::Entity* ball = w.first("BallParent")) {
      w.particles().system_position(sys, ball->x, ball->y);
    } else if (timer[1] < 0) {
      timer[1] = 1;
    }
  }

  void on_timer(eng::World& w, int i) override {
    eng::Particles& p = w.particles();
    if (i == 1) {
      // Emission ends here, but particles already out live on; clearing the way for timer 0 to
      // clean up once their count reaches zero.
      stopped = true;
      p.emitter_stream(sys, em, ptype, 0);
      return;
    }
    if (i != 0) return;
    // A stream that still runs is kept even before its first particles.
    const bool streaming = def_of(type_name()).stream && !stopped;
    if (p.particle_count(sys) > 0 || streaming) {
      // The timer has to be armed again after each check, or the cleanup below would never be
      // reached.
      timer[0] = 1;
      return;
    }
    // The emitter goes before its system, because destroying it needs the system's id. The entity
    // goes last, as it holds all three ids.
    p.type_destroy(ptype);
    p.emitter_destroy(sys, em);
    p.system_destroy(sys);
    w.destroy(*this);
  }

  void on_draw(eng::World&, eng::Draw&) override {}
};

}  // namespace

// Only arms timer 1; on_timer does the stopping. Streams already stopped or counting down are
// passed over, so repeated calls change nothing.
void StopRedStream(eng::World& w) {
  // Deactivated streams (a pause) are reached too, so a lost life always stops it.
  for (const auto& e : w.entities())
    if (e->alive() && e->type_name() == "ParticlesRedStream" && e->timer[1] < 0 &&
        !static_cast<ParticleEffect&>(*e).stopped)
      e->timer[1] = 1;
}

// Update and drawing are switched together, so a frozen stream neither moves on nor shows. The
// entity's timers and stopped flag are left alone.
void FreezeRedStream(eng::World& w, bool frozen) {
  for (const auto& e : w.entities()) {
    if (!e->alive() || e->type_name() != "ParticlesRedStream") continue;
    const int sys = static_cast<ParticleEffect&>(*e).sys;
    w.particles().system_automatic_update(sys, !frozen);
    w.particles().system_automatic_draw(sys, !frozen);
  }
}

// Includes stopped streams whose last particles are still fading; gives 0 when there is no stream.
int RedStreamParticleCount(eng::World& w) {
  int n = 0;
  for (const auto& e : w.entities())
    if (e->alive() && e->type_name() == "ParticlesRedStream")
      n += w.particles().particle_count(static_cast<ParticleEffect&>(*e).sys);
  return n;
}

// Every name gets the same class, and def_of later finds the row again from type_name().
void register_effect_types(eng::TypeRegistry& types) {
  for (const EffectDef& d : kEffects) types.add<ParticleEffect>(d.type);
}

}  // namespace tb

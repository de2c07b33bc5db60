/*
 * Simulates short-lived particles in systems that callers address by integer id. Bursts and
 * streams both go through emit(), which draws the random values and appends to the system's live
 * list. update() then moves, ages and removes those particles, and draw_depth() reads them without
 * changing them. Types are shared between systems, while an emitter id means something only
 * together with its system. Setters given an unknown id do nothing.
 */
#include "engine/fx/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/base/math.h"
#include "engine/gfx/draw.h"

namespace eng {
Particles::System* Particles::find(int sys) {
  for (auto& s : systems_)
    if (s->id == sys) return s.get();
  return nullptr;
}

const Particles::System* Particles::find(int sys) const {
  for (const auto& s : systems_)
    if (s->id == sys) return s.get();
  return nullptr;
}

// Ids count up from 1 and clear() does not reset the counter, so an id kept from before cannot
// match a newer system.
int Particles::system_create(double depth) {
  auto s = std::make_unique<System>();
  s->id = next_system_++;
  s->depth = depth;
  s->live.reserve(64);
  systems_.push_back(std::move(s));
  return systems_.back()->id;
}

void Particles::system_destroy(int sys) {
  std::erase_if(systems_, [sys](const auto& s) { return s->id == sys; });
}

void Particles::system_position(int sys, double x, double y) {
  if (System* s = find(sys)) s->ox = x, s->oy = y;
}

void Particles::system_automatic_update(int sys, bool on) {
  if (System* s = find(sys)) s->update = on;
}

void Particles::system_automatic_draw(int sys, bool on) {
  if (System* s = find(sys)) s->draw = on;
}

int Particles::particle_count(int sys) const {
  const System* s = find(sys);
  return s ? static_cast<int>(s->live.size()) : 0;
}

int Particles::emitter_create(int sys) {
  System* s = find(sys);
  if (!s) return -1;
  s->emitters.push_back(Emitter{s->next_emitter});
  return s->next_emitter++;
}

void Particles::emitter_destroy(int sys, int em) {
  if (System* s = find(sys))
    std::erase_if(s->emitters, [em](const Emitter& e) { return e.id == em; });
}

void Particles::emitter_region(int sys, int em, double x1, double x2, double y1, double y2) {
  if (System* s = find(sys))
    for (auto& e : s->emitters)
      if (e.id == em) e.x1 = x1, e.x2 = x2, e.y1 = y1, e.y2 = y2;
}

void Particles::emitter_burst(int sys, int em, int type, int count) {
  System* s = find(sys);
  if (!s) return;
  for (const auto& e : s->emitters)
    if (e.id == em) emit(*s, e, type, count);
}

void Particles::emitter_stream(int sys, int em, int type, int per_frame) {
  if (System* s = find(sys))
    for (auto& e : s->emitters)
      if (e.id == em) e.stream_type = type, e.stream_count = per_frame;
}

int Particles::type_create(const ParticleTypeDesc& desc) {
  types_.push_back(std::make_unique<ParticleTypeDesc>(desc));
  return static_cast<int>(types_.size()) - 1;
}

// Empties the slot but keeps it, because particles and streams refer to types by index and
// removing the entry would shift the later ones. draw_depth() skips particles of an empty slot,
// and update() removes them.
void Particles::type_destroy(int type) {
  if (type >= 0 && type < static_cast<int>(types_.size())) types_[type].reset();
}

void Particles::emit(System& s, const Emitter& e, int type, int count) {
  if (type < 0 || type >= static_cast<int>(types_.size()) || !types_[type]) return;
  const ParticleTypeDesc& t = *types_[type];
  for (int i = 0; i < count; ++i) {
    // A full pool ends the burst: with 2040 particles alive, a burst of 20 adds 8.
    if (static_cast<int>(s.live.size()) >= kPoolSize) return;
    Particle p{};
    // Emitter regions are relative to the system's origin at birth.
    p.x = rng_.random_range(e.x1, e.x2 == e.x1 ? e.x1 : e.x2);
    p.y = rng_.random_range(e.y1, e.y2 == e.y1 ? e.y1 : e.y2);
    const double speed = rng_.random_range(t.speed_min, t.speed_max);
    const double dir = rng_.random_range(t.dir_min, t.dir_max);
    p.vx = lengthdir_x(speed, dir);
    p.vy = lengthdir_y(speed, dir);
    p.size = rng_.random_range(t.size_min, t.size_max);
    p.life = static_cast<int>(rng_.irandom_range(t.life_min, t.life_max));
    p.age = 0;
    p.type = type;
    s.live.push_back(p);
  }
}

void Particles::update() {
  for (auto& sp : systems_) {
    System& s = *sp;
    if (!s.update) continue;
    for (auto& p : s.live) {
      const ParticleTypeDesc* t = types_[p.type].get();
      if (t) p.vy += t->gravity;
      p.x += p.vx;
      p.y += p.vy;
      ++p.age;
    }
    std::erase_if(s.live, [this](const Particle& p) {
      return p.age >= p.life || !types_[p.type];
    });
    // Streams emit after the moving and removal, so they can use the room just freed, and newborns
    // keep their birth position and age 0 until the next update.
    for (const auto& e : s.emitters)
      if (e.stream_count > 0) emit(s, e, e.stream_type, e.stream_count);
  }
}

// Two systems at one depth list it twice, yet a single draw_depth() call draws both, so the caller
// should visit each distinct depth once.
std::vector<double> Particles::depths() const {
  std::vector<double> out;
  for (const auto& s : systems_)
    if (s->draw) out.push_back(s->depth);
  return out;
}

void Particles::draw_depth(Draw& d, double depth) const {
  for (const auto& sp : systems_) {
    const System& s = *sp;
    if (!s.draw || s.depth != depth) continue;
    for (const auto& p : s.live) {
      const ParticleTypeDesc* t = types_[p.type].get();
      if (!t) continue;
      // update() removes a particle once age reaches life, so the last age drawn is life - 1 and k
      // ends at exactly 1. A life of 5 gives 0, 0.25, 0.5, 0.75, 1; a life of 1 shows the end
      // colour straight away.
      const double k = p.life <= 1 ? 1.0 : static_cast<double>(p.age) / (p.life - 1);
      auto mix = [k](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(round_half_away(a + (b - a) * std::min(1.0, k)));
      };
      const Color c{mix(t->colour_start.r, t->colour_end.r), mix(t->colour_start.g, t->colour_end.g),
                    mix(t->colour_start.b, t->colour_end.b)};
      const double alpha = t->alpha_start + (t->alpha_end - t->alpha_start) * std::min(1.0, k);
      // The origin is added only here, so moving a system also moves the particles already alive.
      d.particle(t->shape, s.ox + p.x, s.oy + p.y, p.size, c, alpha);
    }
  }
}

// Both lists must go together: update() and draw_depth() index types_ by a particle's type without
// a range check.
void Particles::clear() {
  systems_.clear();
  types_.clear();
}

}  // namespace eng

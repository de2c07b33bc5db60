#include "engine/core/world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/base/math.h"

namespace eng {

// ---- Entity -----------------------------------------------------------

const std::string& Entity::type_name() const { return type_->name; }

double Entity::hspeed() const { return lengthdir_x(speed, direction); }
double Entity::vspeed() const { return lengthdir_y(speed, direction); }

void Entity::set_motion_xy(double vx, double vy) {
  // sqrt is exact everywhere; hypot is not the same on every edition.
  speed = std::sqrt(vx * vx + vy * vy);
  if (speed > 0) direction = wrap_degrees(rad2deg(det_atan2(-vy, vx)));
}

void Entity::motion_add(double dir, double len) {
  set_motion_xy(hspeed() + lengthdir_x(len, dir), vspeed() + lengthdir_y(len, dir));
}

void Entity::move_towards_point(double px, double py, double sp) {
  direction = point_direction(x, y, px, py);
  speed = sp;
}

bool Entity::sprite_is(std::string_view name) const { return sprite && sprite->name == name; }

int Entity::image_number() const { return sprite ? sprite->frames : 0; }

void Entity::draw_self(Draw& d) const {
  if (sprite)
    d.sprite(*sprite, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
             image_alpha);
}

void Entity::on_draw(World&, Draw& d) { draw_self(d); }

bool Entity::has_shape() const {
  const SpriteInfo* m = mask ? mask : sprite;
  return m && m->shape.kind != ShapeDef::Kind::None;
}

Shape Entity::shape_at(double px, double py) const {
  const SpriteInfo* m = mask ? mask : sprite;
  if (!m) return Shape{px, py, px, py, 0};
  return place(m->shape, px, py, image_xscale, image_yscale);
}

void Entity::bounds(double& l, double& t, double& r, double& b) const {
  const Shape s = shape();
  l = s.outer_left(), t = s.outer_top(), r = s.outer_right(), b = s.outer_bottom();
}

// ---- World ------------------------------------------------------------

World::World(TypeRegistry& types, const SpriteTable& sprites, Services services)
    : types_(types),
      sprites_(sprites),
      services_(std::move(services)),
      draw_(*services_.renderer),
      random_(std::make_unique<Random>(1)) {
  if (!types_.finalized()) types_.finalize();
  live_of_type_.assign(types_.size(), 0);
}

World::~World() = default;

void World::add_scene(SceneDef def) {
  const auto n = static_cast<size_t>(def.number);
  if (scenes_.size() <= n) scenes_.resize(n + 1);
  scenes_[n] = std::move(def);
}

const SceneDef* World::scene_def(int number) const {
  if (number < 0 || number >= static_cast<int>(scenes_.size())) return nullptr;
  const SceneDef& d = scenes_[static_cast<size_t>(number)];
  return d.name.empty() ? nullptr : &d;
}

const std::string& World::scene_name() const {
  const SceneDef* d = scene_def(scene_);
  return d ? d->name : no_name_;
}

void World::start(int number) {
  pending_scene_ = number;
  // A start code that changes scene at once (the first scene does) chains.
  for (int guard = 0; pending_scene_ >= 0 && guard < 16; ++guard) {
    const int n = pending_scene_;
    pending_scene_ = -1;
    enter_scene(n);
  }
}

void World::goto_scene(int number, bool release_pictures) {
  if (!scene_def(number)) {
    log().line("no scene " + std::to_string(number));
    return;
  }
  pending_scene_ = number;
  release_pictures_ = release_pictures_ || release_pictures;
}

void World::enter_scene(int number) {
  const SceneDef* def = scene_def(number);
  if (!def) return;
  // Entities, particles and touch zones all belong to the scene they were
  // made in.
  entities_.clear();
  std::fill(live_of_type_.begin(), live_of_type_.end(), 0);
  particles_.clear();
  input_.clear_zones();
  backdrops_ = {};
  if (release_pictures_) services_.renderer->flush_cache();
  release_pictures_ = false;
  view_x = view_y = 0;
  scene_ = number;
  width_ = def->width;
  height_ = def->height;
  background_ = def->background;
  if (def->setup) def->setup(*this);
  if (def->start) def->start(*this);
  // Outside checks (and a developer at a terminal) follow the scenes here.
  log().line("scene " + std::to_string(number) + " " + def->name + " at frame " +
             std::to_string(frame_));
}

// Entities created during a phase take part in the rest of that phase, so a
// row of bricks made by the controller's frame handler moves in that frame.
template <class F>
void World::for_active(F&& f) {
  for (size_t i = 0; i < entities_.size(); ++i) {
    Entity& e = *entities_[i];
    if (e.alive_ && e.active_) f(e);
  }
}

void World::step(bool render) {
  ++frame_;
  audio().advance_frame();
  take_answers();
  for_active([&](Entity& e) { e.on_begin_step(*this); });
  run_timers();
  run_input();
  for_active([&](Entity& e) { e.on_step(*this); });
  run_motion();
  run_outside();
  run_collisions();
  for_active([&](Entity& e) { e.on_end_step(*this); });
  particles_.update();
  run_animation();
  run_draw(render);
  compact();
  if (pending_scene_ >= 0) start(pending_scene_);
}

// What the services answered since the last frame: the between-frame
// services take in theirs, and each dialog answer goes to every entity.
void World::take_answers() {
  for (FrameService* s : services_.between_frames) s->between_frames();
  for (FrameService* s : services_.between_frames)
    if (s->take_input(input_)) {
      input_.withhold_frame();
      break;
    }
  while (auto answer = dialogs().poll()) {
    const DialogAnswer a = *answer;
    for_active([&](Entity& e) { e.on_dialog(*this, a); });
  }
}

// Timers of entities made while timers fire start counting next frame, so
// that a timer set to 1 always fires on the following frame.
void World::run_timers() {
  for (size_t k = 0, n = entities_.size(); k < n; ++k) {
    Entity& e = *entities_[k];
    for (int i = 0; i < 3 && e.alive_ && e.active_ && !e.hold_timers; ++i) {
      if (e.timer[i] > 0 && --e.timer[i] == 0) {
        e.timer[i] = -1;
        e.on_timer(*this, i);
      }
    }
  }
}

// Key and touch handlers, then presses and releases on the entities under
// the pointer.
void World::run_input() {
  for_active([&](Entity& e) { e.on_input(*this); });
  if (!input_.pointer_pressed() && !input_.pointer_released()) return;
  const double px = input_.x() + view_x, py = input_.y() + view_y;
  for_active([&](Entity& e) {
    if (!e.has_shape() || !contains(e.shape(), px, py)) return;
    if (input_.pointer_pressed()) e.on_pressed(*this);
    if (e.alive_ && e.active_ && input_.pointer_released()) e.on_released(*this);
  });
}

// Positions advance by speed and direction; backdrops scroll.
void World::run_motion() {
  for_active([&](Entity& e) {
    e.xprevious = e.x;
    e.yprevious = e.y;
    if (e.speed != 0) {
      e.x += e.hspeed();
      e.y += e.vspeed();
    }
  });
  for (Backdrop& b : backdrops_) {
    b.x += b.hspeed;
    b.y += b.vspeed;
  }
}

// An entity whose bounds have just left the scene hears of it once. The
// shapes placed here serve the collisions next, unless a handler ran.
void World::run_outside() {
  ++shape_epoch_;
  for_active([&](Entity& e) {
    const Shape& s = collision_shape(e);
    const bool out = s.outer_right() < 0 || s.outer_left() > width_ || s.outer_bottom() < 0 ||
                     s.outer_top() > height_;
    if (out && !e.outside_) {
      e.outside_ = true;
      e.on_outside(*this);
      ++shape_epoch_;
    } else if (!out) {
      e.outside_ = false;
    }
  });
}

// Only the pairs that types declared, each entity's rules in declaration
// order. Members of each type are gathered once per frame; their shapes are
// placed again only after a handler has run. Nothing runs between the
// outside checks and this phase, so their shapes still hold.
void World::run_collisions() {
  members_.resize(types_.size());
  for (auto& m : members_) m.clear();
  for (const auto& p : entities_)
    if (p->alive_ && p->active_ && p->has_shape())
      members_[static_cast<size_t>(p->type_->id)].push_back(
          {p.get(), collision_shape(*p), true, shape_epoch_});
  const size_t n = entities_.size();
  for (size_t i = 0; i < n; ++i) {
    Entity& self = *entities_[i];
    if (!self.alive_ || !self.active_ || !self.has_shape()) continue;
    const Shape* a = &collision_shape(self);
    for (const CollisionRule* rule : self.type_->rules) {
      for (int id : rule->other->descendants) {
        for (Member& m : members_[static_cast<size_t>(id)]) {
          if (m.epoch != shape_epoch_) {
            m.live = m.e->alive_ && m.e->active_;
            if (m.live) m.shape = collision_shape(*m.e);
            m.epoch = shape_epoch_;
          }
          if (!m.live) continue;
          // Most pairs lie apart along an axis by at least their radii; a
          // gap >= reach is exactly where overlaps() says no, whichever side
          // it is on (a NaN gap rejects nothing; a negative reach is left to
          // overlaps()).
          const Shape& b = m.shape;
          const double reach = a->radius + b.radius;
          const double gap = std::max(std::max(b.left - a->right, a->left - b.right),
                                      std::max(b.top - a->bottom, a->top - b.bottom));
          if ((gap >= reach && reach >= 0) || m.e == &self || !eng::overlaps(*a, b)) continue;
          rule->handler(*this, self, *m.e);
          ++shape_epoch_;
          // Removed or deactivated, self meets nothing more this frame.
          if (!self.alive_ || !self.active_) goto next_self;
          a = &collision_shape(self);
        }
      }
    }
  next_self:;
  }
}

const Shape& World::collision_shape(Entity& e) {
  if (e.shape_epoch_ == shape_epoch_) return e.shape_cache_;
  const Entity::ShapeKey key{e.mask ? e.mask : e.sprite, std::bit_cast<uint64_t>(e.x),
                             std::bit_cast<uint64_t>(e.y), std::bit_cast<uint64_t>(e.image_xscale),
                             std::bit_cast<uint64_t>(e.image_yscale)};
  if (!e.shape_keyed_ || !(key == e.shape_key_)) {
    e.shape_cache_ = e.shape();
    e.shape_key_ = key;
    e.shape_keyed_ = true;
  }
  e.shape_epoch_ = shape_epoch_;
  return e.shape_cache_;
}

// Pictures advance by their animation speed; a picture that wraps (either
// way) ends its animation.
void World::run_animation() {
  for_active([&](Entity& e) {
    if (!e.sprite || e.image_speed == 0) return;
    const double n = e.sprite->frames;
    e.image_index += e.image_speed;
    bool ended = false;
    if (e.image_index >= n - kStepTolerance) {
      e.image_index = std::fmod(e.image_index, n);
      if (e.image_index >= n - kStepTolerance) e.image_index = 0;
      ended = true;
    } else if (e.image_index < 0) {
      e.image_index = std::fmod(e.image_index, n) + n;
      ended = true;
    }
    if (ended) e.on_animation_end(*this);
  });
}

void World::run_draw(bool render) {
  sort_draw_order();
  if (!render) {
    for (Entity* e : draw_order_)
      if (e->alive_ && e->active_ && e->visible) e->on_draw_step(*this);
    return;
  }
  Renderer& r = *services_.renderer;
  draw_.set_view(view_x, view_y);
  draw_.set_overlay(false);
  for (Entity* e : draw_order_)
    if (e->alive_ && e->active_ && e->visible) e->on_draw_offscreen(*this, draw_);
  r.begin_frame(background_);
  // Backdrops and particles only feed the renderer: nothing to prepare for
  // one that draws nothing.
  const bool draws = r.draws();
  for (const Backdrop& b : backdrops_) {
    if (!draws || !b.sprite || !b.visible) continue;
    const double w = b.sprite->width, h = b.sprite->height;
    double x0 = b.x, y0 = b.y;
    if (b.tile_x) x0 = std::fmod(b.x, w) - (std::fmod(b.x, w) > 0 ? w : 0);
    if (b.tile_y) y0 = std::fmod(b.y, h) - (std::fmod(b.y, h) > 0 ? h : 0);
    for (double yy = y0; yy < height_; yy += h) {
      for (double xx = x0; xx < width_; xx += w) {
        draw_.sprite(*b.sprite, 0, xx + b.sprite->origin_x, yy + b.sprite->origin_y, 1, 1, 0,
                     kWhite, b.alpha);
        if (!b.tile_x) break;
      }
      if (!b.tile_y) break;
    }
  }

  // Entities from the greatest depth to the smallest, creation order within
  // a depth; particle systems take their place among them by depth.
  std::vector<double> pdepths;
  if (draws) {
    pdepths = particles_.depths();
    std::sort(pdepths.begin(), pdepths.end(), std::greater<>());
    pdepths.erase(std::unique(pdepths.begin(), pdepths.end()), pdepths.end());
  }
  size_t pi = 0;
  for (Entity* ep : draw_order_) {
    Entity& e = *ep;
    while (pi < pdepths.size() && pdepths[pi] > e.depth) {
      particles_.draw_depth(draw_, pdepths[pi]);
      ++pi;
    }
    if (e.alive_ && e.active_ && e.visible) {
      e.on_draw_step(*this);
      e.on_draw(*this, draw_);
    }
  }
  for (; pi < pdepths.size(); ++pi) particles_.draw_depth(draw_, pdepths[pi]);

  draw_.set_overlay(true);
  for (Entity* ep : draw_order_) {
    Entity& e = *ep;
    if (e.alive_ && e.active_ && e.visible) e.on_draw_overlay(*this, draw_);
  }
  draw_.set_overlay(false);
  for (FrameService* s : services_.between_frames) s->draw(draw_);
  dialogs().draw(draw_);
  r.end_frame();
}

// The live entities from the greatest depth to the smallest, creation order
// within a depth. A scene has a handful of depths, so the entities are
// dealt out by depth in one pass instead of sorted; many depths fall back
// to a stable sort, which gives the same order.
void World::sort_draw_order() {
  // The order follows from the live entities in list order and their
  // depths alone; most frames change neither, and last frame's order stands.
  size_t same = 0;
  for (const auto& p : entities_) {
    if (!p->alive_ || !p->active_) continue;
    if (same == draw_key_.size() || draw_key_[same].e != p.get() ||
        draw_key_[same].depth != std::bit_cast<uint64_t>(p->depth)) {
      same = SIZE_MAX;
      break;
    }
    ++same;
  }
  if (same == draw_key_.size()) return;
  draw_key_.clear();
  draw_order_.clear();
  draw_slot_.clear();
  depth_slots_.clear();
  bool many = false;
  size_t last = 0;  // neighbours mostly share a depth: try the last one first
  for (const auto& p : entities_) {
    if (!p->alive_ || !p->active_) continue;
    draw_order_.push_back(p.get());
    draw_key_.push_back({p.get(), std::bit_cast<uint64_t>(p->depth)});
    if (many) continue;
    const double depth = p->depth;
    size_t k = last;
    if (k >= depth_slots_.size() || depth_slots_[k].depth != depth) {
      k = 0;
      while (k < depth_slots_.size() && depth_slots_[k].depth != depth) ++k;
      if (k == depth_slots_.size()) {
        if (k == kDepthSlots || depth != depth) {
          many = true;  // too many depths, or one that compares with nothing (NaN)
          continue;
        }
        depth_slots_.push_back({depth, 0, 0});
      }
    }
    ++depth_slots_[k].count;
    draw_slot_.push_back(static_cast<uint8_t>(k));
    last = k;
  }
  if (many) {
    std::stable_sort(draw_order_.begin(), draw_order_.end(),
                     [](const Entity* a, const Entity* b) { return a->depth > b->depth; });
    return;
  }
  // Where each slot's run starts: the slots from the greatest depth down.
  uint8_t rank[kDepthSlots];
  for (size_t k = 0; k < depth_slots_.size(); ++k) rank[k] = static_cast<uint8_t>(k);
  std::sort(rank, rank + depth_slots_.size(),
            [&](uint8_t a, uint8_t b) { return depth_slots_[a].depth > depth_slots_[b].depth; });
  size_t at = 0;
  for (size_t r = 0; r < depth_slots_.size(); ++r) {
    DepthSlot& d = depth_slots_[rank[r]];
    d.next = at;
    at += d.count;
  }
  draw_sorted_.resize(draw_order_.size());
  for (size_t i = 0; i < draw_order_.size(); ++i)
    draw_sorted_[depth_slots_[draw_slot_[i]].next++] = draw_order_[i];
  draw_order_.swap(draw_sorted_);
}

void World::compact() {
  std::erase_if(entities_, [](const std::unique_ptr<Entity>& e) { return !e->alive_; });
}

Entity& World::create(std::string_view type, double x, double y) {
  const TypeInfo& t = type_named(type);
  if (!t.make) {
    std::fprintf(stderr, "type %s is a base type and cannot be created\n", t.name.c_str());
    std::abort();
  }
  entities_.push_back(t.make());
  Entity& e = *entities_.back();
  e.type_ = &t;
  e.serial_ = next_serial_++;
  add_live(t, 1);
  e.x = e.xprevious = e.xstart = x;
  e.y = e.yprevious = e.ystart = y;
  e.on_create(*this);
  return e;
}

void World::destroy(Entity& e) {
  if (!e.alive_) return;
  e.alive_ = false;
  if (e.active_) add_live(*e.type_, -1);
  e.on_destroy(*this);
}

void World::change_type(Entity& e, std::string_view type) {
  const TypeInfo& t = type_named(type);
  if (t.cls != e.type_->cls) {
    std::fprintf(stderr, "cannot change %s into %s: other behaviour\n", e.type_->name.c_str(),
                 t.name.c_str());
    std::abort();
  }
  if (e.alive_ && e.active_) {
    add_live(*e.type_, -1);
    add_live(t, 1);
  }
  e.type_ = &t;
}

Entity* World::first(std::string_view type) {
  const TypeInfo& t = type_named(type);
  if (live_of(t) == 0) return nullptr;
  for (const auto& p : entities_)
    if (p->alive_ && p->active_ && p->is(t)) return p.get();
  return nullptr;
}

bool World::exists(std::string_view type) const { return live_of(type_named(type)) > 0; }

int World::count(std::string_view type) const { return live_of(type_named(type)); }

int World::live_of(const TypeInfo& t) const {
  int n = 0;
  for (int id : t.descendants)
    if (static_cast<size_t>(id) < live_of_type_.size()) n += live_of_type_[static_cast<size_t>(id)];
  return n;
}

void World::set_active_flag(Entity& e, bool on) {
  if (e.active_ == on) return;
  e.active_ = on;
  if (e.alive_) add_live(*e.type_, on ? 1 : -1);
}

void World::add_live(const TypeInfo& t, int delta) {
  const auto id = static_cast<size_t>(t.id);
  if (id >= live_of_type_.size()) live_of_type_.resize(id + 1, 0);
  live_of_type_[id] += delta;
}

void World::destroy_all(std::string_view type) {
  each(type, [this](Entity& e) { destroy(e); });
}

void World::deactivate_all_except(const Entity& keep) {
  for (const auto& p : entities_)
    if (p.get() != &keep) set_active_flag(*p, false);
}

void World::deactivate(std::string_view type) {
  const TypeInfo& t = type_named(type);
  for (const auto& p : entities_)
    if (p->is(t)) set_active_flag(*p, false);
}

void World::activate(std::string_view type) {
  const TypeInfo& t = type_named(type);
  for (const auto& p : entities_)
    if (p->is(t)) set_active_flag(*p, true);
}

void World::activate_all() {
  for (const auto& p : entities_) set_active_flag(*p, true);
}

bool World::alive(uint64_t serial) const {
  for (const auto& p : entities_)
    if (p->serial_ == serial) return p->alive_;
  return false;
}

int World::live_count() const {
  int n = 0;
  for (const auto& p : entities_)
    if (p->alive_) ++n;
  return n;
}

bool World::overlaps(const Entity& a, const Entity& b) const {
  return a.has_shape() && b.has_shape() && eng::overlaps(a.shape(), b.shape());
}

bool World::place_meeting(const Entity& e, double px, double py, std::string_view type) const {
  const TypeInfo& t = type_named(type);
  if (!e.has_shape()) return false;
  const Shape s = e.shape_at(px, py);
  for (const auto& p : entities_) {
    const Entity& o = *p;
    if (&o == &e || !o.alive_ || !o.active_ || !o.is(t) || !o.has_shape()) continue;
    if (eng::overlaps(s, o.shape())) return true;
  }
  return false;
}

void World::move_out(Entity& self, const Entity& target, double dir) {
  // Bounded, so that a target wider than the scene cannot hang the frame.
  const double dx = det_cos(deg2rad(dir)), dy = -det_sin(deg2rad(dir));
  for (int i = 0; i < 2048 && overlaps(self, target); ++i) {
    self.x += dx;
    self.y += dy;
  }
}

void World::bounce(Entity& self, const Entity& other) {
  if (!self.has_shape() || !other.has_shape() || self.speed == 0) return;
  // The normal where the two shapes are nearest: it is exact both while they
  // overlap and once move_out has just freed the mover.
  const Vec2 n = contact_normal(self.shape(), other.shape());
  const Vec2 v{self.hspeed(), self.vspeed()};
  if (v.x * n.x + v.y * n.y >= 0) return;  // already moving away
  const Vec2 r = reflect(v, n);
  const double keep = self.speed;
  self.set_motion_xy(r.x, r.y);
  self.speed = keep;
}

Entity* World::at_point(double px, double py, std::string_view type) {
  const TypeInfo& t = type_named(type);
  Entity* found = nullptr;
  for (const auto& p : entities_) {
    Entity& e = *p;
    if (!e.alive_ || !e.active_ || !e.is(t) || !e.has_shape()) continue;
    if (contains(e.shape(), px, py) && (!found || e.depth <= found->depth)) found = &e;
  }
  return found;
}

// The game names types by literals, a few dozen times a frame: the name's
// address picks a slot, and the slot's type serves if its name is the same
// (an address may hold another name by now), which costs less than hashing.
const TypeInfo& World::type_named(std::string_view name) const {
  const TypeInfo*& slot =
      name_slots_[(reinterpret_cast<uintptr_t>(name.data()) >> 3) % name_slots_.size()];
  if (slot && slot->name == name) return *slot;
  slot = &types_.get(name);
  return *slot;
}

const SpriteInfo& World::sprite(std::string_view name) const {
  if (const SpriteInfo* s = sprites_.find(name)) return *s;
  std::fprintf(stderr, "sprite %.*s is not in the sprite table\n", static_cast<int>(name.size()),
               name.data());
  std::abort();
}

}  // namespace eng

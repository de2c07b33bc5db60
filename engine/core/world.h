// The world: the current scene, its entities in creation order, the
// services, and one frame of the game in a fixed order:
//   online and dialog answers (a service's screen over the game takes the
//   frame's input), start-of-frame handlers, frame timers, key and touch
//   handlers, every-frame handlers, motion, leaving the scene, collisions,
//   end-of-frame handlers, particles, animation and animation ends,
//   drawing by depth, drawing of the screen overlay.
// Creation takes effect at once (a new entity takes part in the rest of the
// phase it was made in); removal marks an entity dead at once and the list
// is compacted after the frame, when a scene change also happens.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/entity.h"
#include "engine/core/types.h"
#include "engine/fx/particles.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprites.h"
#include "engine/input/input.h"
#include "engine/services/dialogs.h"
#include "engine/services/online.h"
#include "engine/services/system.h"
#include "engine/services/urls.h"

namespace eng {

class World;

struct SceneDef {
  int number = 0;
  std::string name;
  double width = 0, height = 0;
  Color background = kBlack;
  // Places what the scene holds from its start (backdrops, entities).
  std::function<void(World&)> setup;
  // The scene's start code, run after the placed entities exist.
  std::function<void(World&)> start;
};

struct Backdrop {
  const SpriteInfo* sprite = nullptr;
  bool visible = true;
  bool tile_x = false, tile_y = false;
  double x = 0, y = 0;
  double hspeed = 0, vspeed = 0;
  double alpha = 1;
};

// Everything outside the world that rules reach. The game may keep further
// services of its own.
struct Services {
  Renderer* renderer = nullptr;
  Audio* audio = nullptr;
  Log* log = nullptr;
  Dialogs* dialogs = nullptr;
  SystemInfo* system = nullptr;
  // Optional: null where the platform has none.
  Leaderboard* leaderboard = nullptr;
  Facebook* facebook = nullptr;
  UrlOpener* urls = nullptr;  // none: links are recorded but go nowhere
  // Answered between frames, in this order (a screen of the first that has
  // one up takes the frame's input); usually the online services above.
  std::vector<FrameService*> between_frames{};
};

class World {
 public:
  World(TypeRegistry& types, const SpriteTable& sprites, Services services);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Scenes
  void add_scene(SceneDef def);
  const SceneDef* scene_def(int number) const;
  // Enters a scene at once (use before the first frame).
  void start(int number);
  // Changes scene after the current frame; `release_pictures` drops the
  // renderer's cached pictures at the change, after the last frame of the
  // old scene has been drawn with them.
  void goto_scene(int number, bool release_pictures = false);
  int scene() const { return scene_; }
  const std::string& scene_name() const;
  double width() const { return width_; }
  double height() const { return height_; }
  // A scene's setup may make it larger than its definition (pages that lie
  // side by side); the next scene has its own size again.
  void resize(double w, double h) { width_ = w, height_ = h; }
  std::array<Backdrop, 8>& backdrops() { return backdrops_; }
  double view_x = 0, view_y = 0;

  // The screen overlay: its coordinate space, fixed at start-up.
  double overlay_width() const { return overlay_w_; }
  double overlay_height() const { return overlay_h_; }
  void set_overlay_size(double w, double h) { overlay_w_ = w, overlay_h_ = h; }

  // One frame; `render` false runs it all but the drawing itself (catch-up
  // frames whose picture would never be shown).
  void step(bool render = true);
  int64_t frame() const { return frame_; }

  // Entities
  Entity& create(std::string_view type, double x, double y);
  template <class T>
  T& create_as(std::string_view type, double x, double y) {
    return static_cast<T&>(create(type, x, y));
  }
  void destroy(Entity& e);
  // Changes the type of an entity in place, keeping every field. Both types
  // must share a behaviour class; the creation handler does not run again.
  void change_type(Entity& e, std::string_view type);

  // Queries see live, active entities of the type or of a derived type. A
  // type name that is not registered stops the game with the name (as
  // creating, changing into or colliding with one does).
  Entity* first(std::string_view type);
  template <class T>
  T* first_as(std::string_view type) {
    return static_cast<T*>(first(type));
  }
  int count(std::string_view type) const;
  // Stops at the first one found.
  bool exists(std::string_view type) const;
  // Calls f(Entity&) for each, in creation order; entities created meanwhile
  // are not visited.
  template <class F>
  void each(std::string_view type, F&& f) {
    const TypeInfo& t = type_named(type);
    const size_t n = entities_.size();
    for (size_t i = 0; i < n; ++i) {
      Entity& e = *entities_[i];
      if (e.alive_ && e.active_ && e.is(t)) f(e);
    }
  }
  void destroy_all(std::string_view type);
  // Sets a field on every entity of the type: each(type, setter).
  template <class F>
  void set_all(std::string_view type, F&& setter) {
    each(type, std::forward<F>(setter));
  }

  // Deactivated entities neither act, draw, collide nor show in queries.
  void deactivate_all_except(const Entity& keep);
  void deactivate(std::string_view type);
  void activate(std::string_view type);
  void activate_all();
  // One entity at a time, for a rule that must wake exactly what it froze.
  void set_active(Entity& e, bool on) { set_active_flag(e, on); }

  const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }
  // Whether the entity with this serial is still live; a reference to a
  // removed entity dangles once the frame ends, its serial does not.
  bool alive(uint64_t serial) const;
  int live_count() const;

  // Geometry
  // Would `e`, placed at (px, py), overlap a live active entity of the type?
  bool place_meeting(const Entity& e, double px, double py, std::string_view type) const;
  bool overlaps(const Entity& a, const Entity& b) const;
  // While `self` overlaps `target`, moves it 1 pixel in direction dir.
  void move_out(Entity& self, const Entity& target, double dir);
  // Reflects self's motion off `other` at their contact, keeping the speed.
  void bounce(Entity& self, const Entity& other);
  // The entity of the type whose shape holds the point, last drawn first.
  Entity* at_point(double px, double py, std::string_view type);

  // Pictures
  const SpriteInfo& sprite(std::string_view name) const;
  const SpriteTable& sprites() const { return sprites_; }

  // Services
  const TypeRegistry& types() const { return types_; }
  Random& random() { return *random_; }
  void set_random(std::unique_ptr<Random> r) { random_ = std::move(r); }
  Particles& particles() { return particles_; }
  Input& input() { return input_; }
  Audio& audio() { return *services_.audio; }
  Log& log() { return *services_.log; }
  Dialogs& dialogs() { return *services_.dialogs; }
  SystemInfo& system() { return *services_.system; }
  // Null where the platform has no such service.
  Leaderboard* leaderboard() { return services_.leaderboard; }
  Facebook* facebook() { return services_.facebook; }
  UrlOpener* urls() { return services_.urls; }
  Draw& draw() { return draw_; }

  // The game's own state object (its globals and services).
  void set_user(void* p) { user_ = p; }
  void* user() const { return user_; }

  bool quit_requested() const { return services_.system->end_requested; }

 private:
  // Live, active entities of each exact type (by type id), kept up to date
  // wherever an entity is made, removed, changed, woken or frozen: a count
  // or an existence query adds up a type's descendants instead of walking
  // the scene.
  std::vector<int> live_of_type_;
  void set_active_flag(Entity& e, bool on);
  void add_live(const TypeInfo& t, int delta);
  int live_of(const TypeInfo& t) const;
  // types_.get(name), through a small cache of the names last asked for.
  const TypeInfo& type_named(std::string_view name) const;
  mutable std::array<const TypeInfo*, 64> name_slots_{};
  void enter_scene(int number);
  // The phases of a frame, in the order step() runs them.
  void take_answers();
  void run_timers();
  void run_input();
  void run_motion();
  void run_outside();
  void run_collisions();
  // The entity's shape, placed once a shape epoch.
  const Shape& collision_shape(Entity& e);
  void run_animation();
  // Drawing, or only the drawing step of each picture (`render` false).
  void run_draw(bool render);
  void compact();
  template <class F>
  void for_active(F&& f);

  TypeRegistry& types_;
  const SpriteTable& sprites_;
  Services services_;
  Draw draw_;
  std::unique_ptr<Random> random_;
  Particles particles_;
  Input input_;
  std::vector<SceneDef> scenes_;
  std::vector<std::unique_ptr<Entity>> entities_;
  std::array<Backdrop, 8> backdrops_{};
  int scene_ = -1;
  int pending_scene_ = -1;
  bool release_pictures_ = false;
  double width_ = 0, height_ = 0;  // the scene's, from its start
  Color background_ = kBlack;
  double overlay_w_ = 0, overlay_h_ = 0;  // given by set_overlay_size
  int64_t frame_ = 0;
  uint64_t next_serial_ = 1;
  void* user_ = nullptr;
  std::string no_name_;
  std::vector<Entity*> draw_order_;
  void sort_draw_order();
  struct DepthSlot {
    double depth;
    size_t count, next;
  };
  static constexpr size_t kDepthSlots = 16;
  std::vector<DepthSlot> depth_slots_;
  std::vector<Entity*> draw_sorted_;
  std::vector<uint8_t> draw_slot_;  // each drawn entity's slot
  struct DrawKey {
    const Entity* e;
    uint64_t depth;  // the bits, so that a NaN depth matches itself
  };
  std::vector<DrawKey> draw_key_;  // what draw_order_ was dealt from
  // The collision phase's members of each type, with what it last read of
  // them: valid while `epoch` is shape_epoch_, which moves on whenever a
  // handler has run (a handler may move, re-picture or remove anything).
  struct Member {
    Entity* e;
    Shape shape;
    bool live;
    uint64_t epoch;
  };
  std::vector<std::vector<Member>> members_;
  uint64_t shape_epoch_ = 0;
};

}  // namespace eng

// An entity of a scene: a type, a position, a picture, a depth, motion and
// three frame timers. Handlers are virtual functions with empty defaults; a
// type overrides the ones it has. Keep this to what every entity has:
// behaviour belongs in the types.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/types.h"
#include "engine/geom/shape.h"
#include "engine/gfx/renderer.h"

namespace eng {

class World;
class Draw;
struct DialogAnswer;

class Entity {
 public:
  virtual ~Entity() = default;

  // Handlers, in the order the world calls them within a frame.
  virtual void on_create(World&) {}
  virtual void on_begin_step(World&) {}
  virtual void on_timer(World&, int /*index*/) {}
  virtual void on_input(World&) {}
  virtual void on_pressed(World&) {}   // the pointer was pressed on this entity
  virtual void on_released(World&) {}  // the pointer was released on this entity
  virtual void on_step(World&) {}
  virtual void on_outside(World&) {}   // the entity has just left the scene
  virtual void on_end_step(World&) {}
  virtual void on_animation_end(World&) {}
  // Every frame the entity is visible, where its drawing would come, drawn
  // or skipped (a catch-up step): the
  // few things that move with the picture (pulses, fades of a table) step
  // here so that a frame left undrawn does not slow them.
  virtual void on_draw_step(World&) {}
  // Before anything of the frame is drawn: an entity that keeps an
  // off-screen canvas paints it here, so that changing the drawing target
  // does not make a batching renderer carry out the frame's drawing so far.
  virtual void on_draw_offscreen(World&, Draw&) {}
  virtual void on_draw(World& w, Draw& d);  // by default, the picture
  virtual void on_draw_overlay(World&, Draw&) {}
  virtual void on_destroy(World&) {}   // removed by the game (not by a scene change)
  virtual void on_dialog(World&, const DialogAnswer&) {}

  // Identity
  const TypeInfo& type() const { return *type_; }
  const std::string& type_name() const;
  bool is(const TypeInfo& t) const { return type_->is_a(t); }
  uint64_t serial() const { return serial_; }
  bool alive() const { return alive_; }
  bool active() const { return active_; }

  // Position and motion: speed in pixels per frame, direction in degrees
  // (counterclockwise, 0 to the right, y growing downwards).
  double x = 0, y = 0;
  double xprevious = 0, yprevious = 0;
  double xstart = 0, ystart = 0;
  double speed = 0, direction = 0;

  double hspeed() const;
  double vspeed() const;
  // Sets the motion from its x and y parts.
  void set_motion_xy(double vx, double vy);
  // Adds a vector of length `len` in direction `dir` to the motion.
  void motion_add(double dir, double len);
  void move_towards_point(double px, double py, double sp);

  // Picture
  const SpriteInfo* sprite = nullptr;
  const SpriteInfo* mask = nullptr;  // collision shape; the sprite's when null
  double image_index = 0;
  double image_speed = 1;
  double image_xscale = 1, image_yscale = 1;
  double image_angle = 0;
  double image_alpha = 1;
  Color image_blend = kWhite;
  bool visible = true;
  double depth = 0;  // smaller is drawn later, in front

  bool sprite_is(std::string_view name) const;
  int image_number() const;
  void draw_self(Draw& d) const;

  // Frame timers: -1 when not running; a timer set to N fires N frames later.
  std::array<int, 3> timer{-1, -1, -1};
  // While true the timers stand still (an entity that pauses itself).
  bool hold_timers = false;

  // The collision shape at the current position, if the entity has one.
  bool has_shape() const;
  Shape shape() const { return shape_at(x, y); }
  Shape shape_at(double px, double py) const;
  // The outer bounds of the shape (or the point itself without a shape).
  void bounds(double& l, double& t, double& r, double& b) const;

 private:
  friend class World;
  const TypeInfo* type_ = nullptr;
  uint64_t serial_ = 0;
  bool alive_ = true;
  bool active_ = true;
  bool outside_ = false;
  // The collision phase places each shape once until a handler may have
  // moved something; valid while shape_epoch_ is the world's. Most entities
  // stand still most frames, so the shape is also kept with what it was
  // placed from, and placed again only when that has changed.
  Shape shape_cache_{};
  uint64_t shape_epoch_ = 0;
  struct ShapeKey {
    const SpriteInfo* from;
    uint64_t x, y, xscale, yscale;  // the bits: -0 and NaN place as they are
    bool operator==(const ShapeKey&) const = default;
  };
  ShapeKey shape_key_{};
  bool shape_keyed_ = false;
};

}  // namespace eng

// The particle service: systems drawn at a depth, point emitters, particle
// types, bursts and streams. Particles live in a fixed pool per system that
// drops new ones when full. Particles draw from their own random source so
// that effects never change the course of a game.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/random.h"
#include "engine/gfx/renderer.h"

namespace eng {

class Draw;

struct ParticleTypeDesc {
  ParticleShape shape = ParticleShape::Smoke;
  double size_min = 1, size_max = 1;     // of the shape's natural size
  double speed_min = 0, speed_max = 0;   // pixels per frame
  double dir_min = 0, dir_max = 0;       // degrees
  Color colour_start = kWhite, colour_end = kWhite;
  double alpha_start = 1, alpha_end = 0;
  int life_min = 1, life_max = 1;        // frames
  double gravity = 0;                    // pixels per frame per frame, downwards
};

class Particles {
 public:
  explicit Particles(uint64_t seed = 7) : rng_(seed) {}

  int system_create(double depth);
  void system_destroy(int sys);
  void system_position(int sys, double x, double y);
  void system_automatic_update(int sys, bool on);
  void system_automatic_draw(int sys, bool on);
  int particle_count(int sys) const;

  int emitter_create(int sys);
  void emitter_destroy(int sys, int em);
  // A region; a point when x1 == x2 and y1 == y2. New emitters sit at the
  // system's origin.
  void emitter_region(int sys, int em, double x1, double x2, double y1, double y2);
  void emitter_burst(int sys, int em, int type, int count);
  void emitter_stream(int sys, int em, int type, int per_frame);

  int type_create(const ParticleTypeDesc& desc);
  void type_destroy(int type);

  // Advances every system whose automatic update is on; streams emit first.
  void update();
  // Draws every system at this depth whose automatic draw is on; the world
  // calls this while walking the depths.
  void draw_depth(Draw& d, double depth) const;
  // Systems' depths, for the world's depth walk.
  std::vector<double> depths() const;

  void clear();
  static constexpr int kPoolSize = 2048;

 private:
  struct Particle {
    double x, y, vx, vy, size;
    int age, life;
    int type;
  };
  struct Emitter {
    int id;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    int stream_type = -1;
    int stream_count = 0;
  };
  struct System {
    int id;
    double depth;
    double ox = 0, oy = 0;
    bool update = true, draw = true;
    std::vector<Emitter> emitters;
    std::vector<Particle> live;
    int next_emitter = 1;
  };
  System* find(int sys);
  const System* find(int sys) const;
  void emit(System& s, const Emitter& e, int type, int count);

  std::vector<std::unique_ptr<System>> systems_;
  std::vector<std::unique_ptr<ParticleTypeDesc>> types_;  // null once destroyed
  int next_system_ = 1;
  Random rng_;
};

}  // namespace eng

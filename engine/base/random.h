// The one seedable source of gameplay randomness. Rules draw only from here,
// so a seed and an input script reproduce a game exactly. Tests substitute a
// scripted source to force a given draw.
#pragma once

#include <cstdint>
#include <deque>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { seed_with(seed); }
  virtual ~Random() = default;

  void seed_with(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // A whole number from 0 to n inclusive (n < 0 gives a number from n to 0).
  virtual double irandom(double n);
  // A real from 0 up to, not including, x.
  virtual double random(double x);
  // A real from a up to, not including, b.
  double random_range(double a, double b) { return a + random(b - a); }
  // A whole number from a to b inclusive.
  double irandom_range(double a, double b) { return a + irandom(b - a); }

 protected:
  uint64_t next_u64();
  double next_unit();  // [0, 1)

 private:
  uint64_t seed_ = 0;
  uint64_t state_[4] = {};
};

// Answers queued irandom draws first, in order, then falls back to the
// seeded stream.
class ScriptedRandom : public Random {
 public:
  using Random::Random;
  void push_int(double v) { ints_.push_back(v); }
  double irandom(double n) override;

 private:
  std::deque<double> ints_;
};

}  // namespace eng

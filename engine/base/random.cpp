/*
 * Turns one seed into a repeatable stream of numbers. Seeding spreads it over four state words,
 * and a draw from the stream takes one 64-bit output, so the order of calls decides the results.
 * Queued scripted answers use up none.
 */
#include "engine/base/random.h"

#include <cmath>

namespace eng {
namespace {

uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::seed_with(uint64_t seed) {
  seed_ = seed;
  uint64_t s = seed;
  for (auto& word : state_) word = splitmix(s);
}

// xoshiro256**: small, fast and the same on every platform, unlike the
// distributions of the standard library.
uint64_t Random::next_u64() {
  const uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

// Keeps the top 53 bits, as many as a double holds exactly, so the result stays below 1.
double Random::next_unit() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }

double Random::irandom(double n) {
  const double whole = std::floor(std::fabs(n));
  // Adding one includes n itself: 2.7 gives a span of 3, so 0, 1 or 2.
  const auto span = static_cast<uint64_t>(whole) + 1;
  const double v = static_cast<double>(next_u64() % span);
  return n < 0 ? -v : v;
}

double Random::random(double x) { return next_unit() * x; }

double ScriptedRandom::irandom(double n) {
  if (ints_.empty()) return Random::irandom(n);
  const double v = ints_.front();
  ints_.pop_front();
  return v;
}

}  // namespace eng

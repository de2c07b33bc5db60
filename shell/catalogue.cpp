/*
 * Turns kind numbers into checked table indices and finds the global behind each kind.
 */
#include "shell/catalogue.h"

#include <cmath>

namespace tb {

int item_kind(double kind) {
  // NaN fails the range test, and 2.5 fails the floor test.
  if (!(kind >= 0 && kind < kItemKinds) || kind != std::floor(kind)) return -1;
  return static_cast<int>(kind);
}

double* owned_state(Globals& g, int kind) {
  if (kind < 0 || kind >= kItemKinds) return nullptr;
  return &kItems[static_cast<size_t>(kind)].stock(g);
}

const double* owned_state(const Globals& g, int kind) {
  return owned_state(const_cast<Globals&>(g), kind);
}

}  // namespace tb

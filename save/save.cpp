#include "save/save.h"

#include <charconv>

namespace tb {

// The save file is not written yet: until it is, these keep nothing and
// the game starts from its defaults every time.
void SaveInit(eng::World&) {}
void SaveGame(eng::World&) {}
void SaveCoins(eng::World&) {}
void SaveScore(eng::World&) {}
void SaveOptions(eng::World&) {}

}  // namespace tb

namespace tb {

double TenthHighScore(const Globals& g) {
  const std::string& s = g.g_HighScoreTable[9][1];
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

}  // namespace tb

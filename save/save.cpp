#include "save/save.h"

namespace tb {

// The save file is not written yet: until it is, these keep nothing and
// the game starts from its defaults every time.
void SaveInit(eng::World&) {}
void SaveGame(eng::World&) {}
void SaveCoins(eng::World&) {}
void SaveScore(eng::World&) {}
void SaveOptions(eng::World&) {}

}  // namespace tb

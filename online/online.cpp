#include "online/online.h"

namespace tb {

// Neither service exists yet: both routines do nothing until they do.
void FaceBookInit(eng::World&) {}
void LeaderboardSignIn(eng::World&) {}

}  // namespace tb

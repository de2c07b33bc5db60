#include "online/register.h"

#include "online/online.h"
#include "shell/platform.h"

namespace tb {

void RegisterOnline(GameSetup& setup) {
  setup.on_startup(FaceBookInit);
  setup.on_startup(LeaderboardSignIn);

  setup.on_start(room_MainMenu, FlushPendingScore);
  setup.on_setup(room_HighScore, [](eng::World& x) {
    if (IsPhoneBuild(x) && G(x).g_HighScoreShowInsert != 0) EndOfGamePost(x);
  });
}

}  // namespace tb

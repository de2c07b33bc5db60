#include "online/register.h"

#include "online/online.h"
#include "shell/platform.h"

namespace tb {

void RegisterOnline(GameSetup& setup) {
  // The high-score scene shows one of these (Part 6.2): types without
  // behaviour until the buttons are built.
  setup.types.add<eng::Entity>("Facebook_LogIn2");
  setup.types.add<eng::Entity>("Facebook_Wall_Post");

  setup.on_startup(FaceBookInit);
  setup.on_startup(LeaderboardSignIn);

  setup.on_start(room_MainMenu, FlushPendingScore);
  setup.on_setup(room_HighScore, [](eng::World& x) {
    if (IsPhoneBuild(x) && G(x).g_HighScoreShowInsert != 0) EndOfGamePost(x);
  });
}

}  // namespace tb

#include "online/register.h"

#include "menus/pages.h"
#include "online/buttons.h"
#include "online/facebook_init.h"
#include "online/online.h"
#include "shell/platform.h"

namespace tb {
namespace {

constexpr const char* kExtraButtons[] = {"Facebook_LogIn",     "FollowFB",   "FollowTW",
                                         "LeaderBoardService", "PostOnline", "Facebook_Interactive_Post"};

void setup_extra(eng::World& w) {
  for (const char* type : kExtraButtons)
    if (const Place* p = ExtraScenePlace(type)) w.create(type, p->x, p->y);
}

// The finished game's post comes before the player is asked for a name, and
// the two buttons stand before the table's controller, which shows one.
void setup_high_score(eng::World& w) {
  if (IsPhoneBuild(w) && G(w).g_HighScoreShowInsert != 0) EndOfGamePost(w);
  w.create("Facebook_LogIn2", kHighScoreButtonX, kHighScoreButtonY);
  w.create("Facebook_Wall_Post", kHighScoreButtonX, kHighScoreButtonY);
}

}  // namespace

void RegisterOnline(GameSetup& setup) {
  setup.types.add<Facebook_Init>("Facebook_Init");
  register_online_buttons(setup.types);

  setup.on_startup(FaceBookInit);
  setup.on_startup(LeaderboardSignIn);

  setup.on_start(room_MainMenu, FlushPendingScore);
  setup.on_setup(room_Extra, setup_extra);
  // Ahead of the high-score scene's own setup (the table's controller).
  auto& high_score = setup.scene(room_HighScore).setup;
  high_score.insert(high_score.begin(), setup_high_score);
}

}  // namespace tb

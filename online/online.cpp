#include "online/online.h"

#include "save/save.h"
#include "shell/game.h"
#include "shell/platform.h"

namespace tb {
namespace {

constexpr const char* kGameCenterBoard = "tblead01";

}  // namespace

// Neither service exists yet: both routines do nothing until they do.
void FaceBookInit(eng::World&) {}
void LeaderboardSignIn(eng::World&) {}

const char* GooglePlayLeaderboard() { return TB_GOOGLE_PLAY_LEADERBOARD; }

void PostToLeaderboard(eng::World& w, double value) {
  eng::Leaderboard* board = w.leaderboard();
  if (!board) return;
  if (IsGooglePlayBuild(w)) {
    if (board->signed_in()) board->post_score(GooglePlayLeaderboard(), value);
  } else if (w.system().platform_kind == eng::kPlatformIos) {
    board->post_score(kGameCenterBoard, value);
  }
}

void EndOfGamePost(eng::World& w) {
  Globals& g = G(w);
  eng::Leaderboard* board = w.leaderboard();
  const bool available = board && board->available();
  if (!available && g.g_Score > g.g_ScoreToBeSent) {
    g.g_ScoreToBeSent = g.g_Score;
    SaveScore(w);
  }
  PostToLeaderboard(w, g.g_Score);
}

void FlushPendingScore(eng::World& w) {
  Globals& g = G(w);
  eng::Leaderboard* board = w.leaderboard();
  if (!IsPhoneBuild(w) || !board || !board->available() || !(g.g_ScoreToBeSent > 0)) return;
  PostToLeaderboard(w, g.g_ScoreToBeSent);
  g.g_ScoreToBeSent = -1;
  SaveScore(w);
}

}  // namespace tb

#include "online/online.h"

#include "online/services.h"
#include "save/save.h"
#include "shell/game.h"

namespace tb {
namespace {

constexpr int kIos = 3;
constexpr int kAndroid = 4;
constexpr const char* kGameCenterBoard = "tblead01";

}  // namespace

// Neither service exists yet: both routines do nothing until they do.
void FaceBookInit(eng::World&) {}
void LeaderboardSignIn(eng::World&) {}

const char* GooglePlayLeaderboard() { return TB_GOOGLE_PLAY_LEADERBOARD; }

bool IsPhoneBuild(eng::World& w) {
  const int kind = w.system().platform_kind;
  return kind == kIos || kind == kAndroid;
}

bool IsAmazonBuild(eng::World& w) {
  const eng::SystemInfo& s = w.system();
  return s.platform_kind == kAndroid && s.build_config == "Amazon";
}

bool IsGooglePlayBuild(eng::World& w) {
  const eng::SystemInfo& s = w.system();
  return s.platform_kind == kAndroid && s.build_config != "Amazon";
}

void PostToLeaderboard(eng::World& w, double value) {
  Leaderboard* board = game(w).leaderboard;
  if (!board) return;
  if (IsGooglePlayBuild(w)) {
    if (board->signed_in()) board->post_score(GooglePlayLeaderboard(), value);
  } else if (w.system().platform_kind == kIos) {
    board->post_score(kGameCenterBoard, value);
  }
}

void EndOfGamePost(eng::World& w) {
  Globals& g = G(w);
  Leaderboard* board = game(w).leaderboard;
  const bool available = board && board->available();
  if (!available && g.g_Score > g.g_ScoreToBeSent) {
    g.g_ScoreToBeSent = g.g_Score;
    SaveScore(w);
  }
  PostToLeaderboard(w, g.g_Score);
}

void FlushPendingScore(eng::World& w) {
  Globals& g = G(w);
  Leaderboard* board = game(w).leaderboard;
  if (!IsPhoneBuild(w) || !board || !board->available() || !(g.g_ScoreToBeSent > 0)) return;
  PostToLeaderboard(w, g.g_ScoreToBeSent);
  g.g_ScoreToBeSent = -1;
  SaveScore(w);
}

void ShowFacebookButton(eng::World& w, std::string_view type, bool shown) {
  w.each(type, [shown](eng::Entity& e) { e.visible = shown; });
}

}  // namespace tb

/*
 * Joins the game to the leaderboard and Facebook services and builds the texts they send. Start-up
 * clears the sign-in globals and signs in to the leaderboard; a score goes through
 * PostToLeaderboard, which picks the platform. A score the service cannot take is kept in
 * g_ScoreToBeSent and saved until FlushPendingScore hands it on from the main menu. Ids, captions
 * and most links come from the settings, read through Setting.
 */
#include "online/online.h"

#include "save/save.h"
#include "shell/game.h"
#include "shell/platform.h"

namespace tb {
namespace {

constexpr const char* kTwitterFollowPage = "https://twitter.com/intent/user?user_id=";
constexpr const char* kGameName = "Tibbo Bonkle";
constexpr const char* kPostDescription = "Play Tibbo Bonkle!";
constexpr const char* kPublishPermission = "publish_stream";

}  // namespace

// An unknown name and an empty setting look the same to callers: both give an empty text.
std::string Setting(eng::World& w, std::string_view name) {
  const auto& links = game(w).links;
  const auto it = links.find(std::string(name));
  return it == links.end() ? std::string() : it->second;
}

void FaceBookInit(eng::World& w) {
  Globals& g = G(w);
  g.Auth = 0;
  g.AskedForLogin = 0;
  g.permissions.clear();
  if (Rules(w).publish_permission) g.permissions.push_back(kPublishPermission);
}

void LeaderboardSignIn(eng::World& w) {
  eng::Leaderboard* board = w.leaderboard();
  if (!board) return;
  if (IsGooglePlayBuild(w)) {
    if (!board->signed_in()) board->sign_in();
  } else if (IsGameCenterBuild(w)) {
    board->sign_in();
  }
}

void PostToLeaderboard(eng::World& w, double value) {
  eng::Leaderboard* board = w.leaderboard();
  if (!board) return;
  if (IsGooglePlayBuild(w)) {
    if (!board->signed_in()) return;
    const std::string id = Setting(w, kGooglePlayBoardSetting);
    if (id.empty()) {
      w.log().line(std::string("setting ") + kGooglePlayBoardSetting + " is empty: no score posted");
      return;
    }
    board->post_score(id, value);
  } else if (IsGameCenterBuild(w)) {
    board->post_score(kGameCenterBoard, value);
  }
}

void EndOfGamePost(eng::World& w) {
  Globals& g = G(w);
  eng::Leaderboard* board = w.leaderboard();
  const bool available = board && board->available();
  // Only the highest unsent score is kept: with 500 pending, a 300 leaves it alone and a 700
  // replaces it.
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
  // -1 fails the test above, so the score is not sent again at the next menu start; saving makes
  // that last beyond this run.
  g.g_ScoreToBeSent = -1;
  SaveScore(w);
}

std::string ScoreMessage(double score) {
  return "I just got a score of " + WholeText(score) + " playing " + kGameName + "!";
}

eng::Fields FeedDialogFields(eng::World& w) {
  return {{"picture", Setting(w, kPromoPictureSetting)},
          {"name", kGameName},
          {"caption", Setting(w, kWebsiteCaptionSetting)},
          {"description", kPostDescription},
          {"link", Setting(w, kWebsiteSetting)}};
}

eng::Fields WallPostFields(eng::World& w) {
  eng::Fields f = FeedDialogFields(w);
  f["message"] = ScoreMessage(G(w).g_Score);
  // The game's own store page where there is one; an Amazon build points at
  // the maker's web site.
  const char* page = Rules(w).store_page;
  if (*page) f["link"] = Setting(w, page);
  return f;
}

std::string PercentEncodeQueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : value) {
    // Made unsigned first: a byte above 127 can be negative as a plain char, and the shift would
    // then index outside kHex. The byte 0xC3 splits into 12 and 3 and comes out as %C3.
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string TwitterFollowUrl(std::string_view user_id) {
  if (user_id.empty()) return {};
  return kTwitterFollowPage + PercentEncodeQueryValue(user_id);
}

}  // namespace tb

// The online services' rules: the leaderboard's sign-in at start-up, the
// post at the end of a game with the pending score, the pending score's
// flush when the main menu starts; Facebook's start-up state and the texts
// and fields of what the game sends; the follow links. The services are
// reached through w.leaderboard() and w.facebook().
#pragma once

#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/services/online.h"

namespace tb {

// Game Center's leaderboard id.
inline constexpr const char* kGameCenterBoard = "tblead01";

// The online services' settings, kept with the links (menus/links.h).
inline constexpr const char* kGooglePlayBoardSetting = "google_play_leaderboard";
inline constexpr const char* kPromoPictureSetting = "promo_picture";
inline constexpr const char* kGooglePlayPageSetting = "google_play_page";
inline constexpr const char* kAppStorePageSetting = "app_store_page";
inline constexpr const char* kWebsiteSetting = "website";
inline constexpr const char* kWebsiteCaptionSetting = "website_caption";
inline constexpr const char* kFacebookPageSetting = "facebook_page";
inline constexpr const char* kTwitterUserSetting = "twitter_user_id";

// A setting's value; "" when it is not set.
std::string Setting(eng::World& w, std::string_view name);

// Start-up, after the save file is read.
void FaceBookInit(eng::World& w);
// Google Play signs in unless signed in already; iOS always; others never.
void LeaderboardSignIn(eng::World& w);

// Google Play: posts to its leaderboard while signed in; iOS: posts to Game
// Center; elsewhere nothing. The outcome is never read. An empty Google Play
// id posts nothing, and the debug log says so.
void PostToLeaderboard(eng::World& w, double value);
// When a finished game's high-score scene opens on a phone: a score the
// service cannot take now becomes the pending score, then it is posted.
void EndOfGamePost(eng::World& w);
// When the main menu starts on a phone with the service available: posts a
// pending score above 0 and counts it as sent (-1, saved), posted or not.
void FlushPendingScore(eng::World& w);

// What the post button sends: "message", "picture", "link", "name",
// "caption", "description".
eng::Fields WallPostFields(eng::World& w);
// What the feed-dialog button opens: the post's fields without "message",
// and "link" the maker's web site.
eng::Fields FeedDialogFields(eng::World& w);
// "I just got a score of 12345 playing Tibbo Bonkle!"
std::string ScoreMessage(double score);

// Everything but the unreserved characters (letters, digits, "-._~") as
// %XX, so that a value cannot end its query parameter or start another.
std::string PercentEncodeQueryValue(std::string_view value);
// The Twitter follow page of a user id; "" for an empty id.
std::string TwitterFollowUrl(std::string_view user_id);

}  // namespace tb

// The links the game opens (the maker's pages, the other game's store
// pages, and the online services' follow pages): settings with empty
// defaults, read from an optional links.ini beside the save file
// ([links] NAME = URL) and from the command line (--link NAME=URL). Every
// opening, and every press on a link that is empty, is recorded in the
// game's list of outside calls (Game::online).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace tb {

struct LinkSetting {
  const char* name;
  const char* what;
  // Not a link but a text the game sends (an id, a caption): printable
  // ASCII, never opened.
  bool text = false;
};

// Every link setting; a new link is a row here.
inline constexpr LinkSetting kLinkSettings[] = {
    {"website", "the maker's web site (Website)"},
    {"more_games", "the maker's page of its games (MoreGames)"},
    {"zorbel_android", "the other game in the Android store app (banner)"},
    {"zorbel_amazon", "the other game on the Amazon store (banner)"},
    {"zorbel_google_play", "the other game on the Google Play web site (banner)"},
    {"zorbel_ios", "the other game on iOS (banner; empty: nothing opens)"},
    // The online services' (online/online.h).
    {"google_play_leaderboard", "the game's leaderboard id on Google Play games services", true},
    {"promo_picture", "the game's promotional picture, a PNG of 290 x 118 (Facebook posts)"},
    {"google_play_page", "the game's Google Play store page (Facebook posts)"},
    {"app_store_page", "the game's App Store page (Facebook posts)"},
    {"website_caption", "the maker's web address as display text (Facebook posts)", true},
    {"facebook_page", "the game's Facebook page (FollowFB)"},
    {"twitter_user_id", "the maker's Twitter user id (FollowTW)", true},
};

inline constexpr const char* kLinksFile = "links.ini";

bool IsLinkSetting(std::string_view name);

// Whether a link may be handed to the system: a web page (http, https) or a
// store app's page (market, itms-apps), in printable ASCII without spaces.
// Anything else (a local file, a program, a link with hidden characters) is
// refused, since the file and the command line are outside input.
bool LinkIsSafe(std::string_view url);

// Sets one link; returns "" or what is wrong (an unknown name, a link that
// is not safe). An empty link is allowed: it opens nothing.
std::string SetLink(std::map<std::string, std::string>& links, const std::string& name,
                    const std::string& url);

// Start-up: reads links.ini from the save file's storage, if there is one.
// A link that is not safe is left empty and the debug log says so.
void LoadLinks(eng::World& w);

// Whether a button opening this setting is shown: on the desktop kinds
// only while the setting holds a link (there, a button must act).
bool LinkButtonShown(eng::World& w, std::string_view setting);

// Hands the setting's link to the system's opener and records it; an empty
// link opens nothing and the debug log names the empty setting.
void OpenLink(eng::World& w, std::string_view setting);
// The same for a link made from a setting (a page built around an id),
// recorded under the setting's name.
void OpenLink(eng::World& w, std::string_view setting, const std::string& url);

}  // namespace tb

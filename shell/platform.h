// Which rules a platform gets: the platform kind and build configuration of
// eng::SystemInfo, read as the game's rules name them. Every difference
// between platforms is a column of one table (shell/platform.cpp), so a new
// platform is one row and no rule compares platform kinds itself.
#pragma once

#include <string>

#include "engine/core/world.h"

namespace tb {

enum class ScoreService { None, GooglePlay, GameCenter };

struct PlatformRules {
  const char* name;
  bool phone;                 // a touch screen in the hand: leaderboard posts, wall posts
  bool desktop;               // a mouse, no touch screen: the Quit button, random launches
  ScoreService scores;        // where final scores are posted
  bool leaderboard_button;    // "show the leaderboards" in the extra scene
  bool game_center_picture;   // the leaderboard button shows Game Center's mark
  bool post_button;           // the high-score scene's post button
  bool facebook;              // Facebook's log-in and posts
  bool publish_permission;    // the log-in asks to publish
  double starting_balance;    // coins of a first start
  const char* store_link;     // the link setting of the other game's store page
  const char* store_page;     // the link setting of our own store page in posts ("": none)
};

const PlatformRules& RulesFor(int platform_kind, const std::string& build_config);
const PlatformRules& Rules(eng::World& w);

// Android or iOS.
inline bool IsPhoneBuild(eng::World& w) { return Rules(w).phone; }
// Android with a build configuration other than "Amazon".
inline bool IsGooglePlayBuild(eng::World& w) { return Rules(w).scores == ScoreService::GooglePlay; }
inline bool IsGameCenterBuild(eng::World& w) { return Rules(w).scores == ScoreService::GameCenter; }
// Windows and macOS: a mouse, no touch screen.
inline bool IsDesktopBuild(eng::World& w) { return Rules(w).desktop; }

}  // namespace tb

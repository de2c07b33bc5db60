// The online services' buttons, on the menus' button behaviour: the
// leaderboards (show, resend the best score), Facebook (log in, post the
// score, the feed dialog) and the two follow links. Each is removed at
// creation where its platform has no such service.
#pragma once

#include <array>
#include <string_view>

#include "menus/button.h"

namespace tb {

struct OnlineButtonDef {
  ButtonDef button;
  int icon;                  // frame of spr_SocialService at the button's left; -1 none
  std::array<bool, 3> right;  // by language: caption right-aligned instead of centred
};

const OnlineButtonDef* FindOnlineButton(std::string_view type);

// The shared part: the table's picture and caption, the icon, the caption's
// alignment.
class OnlineButton : public MenuButton {
 public:
  const OnlineButtonDef* online = nullptr;

  void on_create(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
};

// Shows the platform's leaderboards: removed on Windows and Amazon builds;
// appears after a second, its opacity rising from its creation on.
class LeaderBoardService : public OnlineButton {
 public:
  void on_create(eng::World& w) override;
  void on_step(eng::World& w) override;
  void on_draw_step(eng::World&) override {}
  void press(eng::World& w) override;
};

// "Resend Score": posts the best score of the local table, once a run; on
// phones with a leaderboard only.
class PostOnline : public OnlineButton {
 public:
  void on_create(eng::World& w) override;
  void press(eng::World& w) override;
};

// Facebook log-in of the extra scene: each press while signed out starts a
// sign-in watcher.
class Facebook_LogIn : public OnlineButton {
 public:
  void on_create(eng::World& w) override;
  void press(eng::World& w) override;
};

// The high-score scene's: gone once signed in; after a press it looks every
// second and, signed in, leaves its place to a post button.
class Facebook_LogIn2 : public Facebook_LogIn {
 public:
  static constexpr int kHandOverTimer = 2;  // 0 and 1 are the button's own
  void on_create(eng::World& w) override;
  void on_timer(eng::World& w, int i) override;
  void press(eng::World& w) override;
};

// Posts the last score to the player's timeline; only while signed in.
class Facebook_Wall_Post : public OnlineButton {
 public:
  void on_create(eng::World& w) override;
  void press(eng::World& w) override;
};

// Opens Facebook's feed dialog while signed in; no sound, no feedback.
class Facebook_Interactive_Post : public OnlineButton {
 public:
  void on_create(eng::World& w) override;
  void press(eng::World& w) override;
};

// FollowFB and FollowTW: open their page on every platform.
class FollowButton : public OnlineButton {};

// Where the high-score scene's log-in and post buttons stand.
inline constexpr double kHighScoreButtonX = 384;
inline constexpr double kHighScoreButtonY = 962;

void register_online_buttons(eng::TypeRegistry& types);

}  // namespace tb

// The Facebook sign-in watcher: initialises the service, then reads its
// status one frame later and every 30 frames after, asking for a log-in
// while it is idle or failed, until the player is signed in (Auth 1) or a
// log-in the game asked for is refused ("Facebook login Error!").
#pragma once

#include "engine/core/world.h"

namespace tb {

class Facebook_Init : public eng::Entity {
 public:
  static constexpr int kFirstCheck = 1;
  static constexpr int kRecheck = 30;

  void on_create(eng::World& w) override;
  void on_timer(eng::World& w, int i) override;
  void on_draw(eng::World&, eng::Draw&) override {}

  // One status check.
  void CheckStatus(eng::World& w);
};

}  // namespace tb

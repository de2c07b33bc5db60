// The main menu scene: its delayed entries (and Quit on desktops), the exit
// confirmation and the drifting cross-promotion banner.
#pragma once

#include "engine/core/world.h"

namespace tb {

// The back key asks to end the application (message 1); any OK answer in
// the scene then ends it. Frozen while the box is open, so the back key
// cannot open a second one.
class ExitGame : public eng::Entity {
 public:
  void on_create(eng::World& w) override;
  void on_input(eng::World& w) override;
  void on_step(eng::World& w) override;
  void on_draw(eng::World&, eng::Draw&) override {}
};

// The banner of the maker's other game: drifts left across the scene at
// 1 px a frame, waits 4 to 12 s off the left edge and comes back at the
// right. A press strictly inside its rectangle opens the game's store page.
class ZorbelMenu : public eng::Entity {
 public:
  static constexpr double kY = 456;
  static constexpr double kEntryGap = 20;  // right of the scene's edge

  double w = 0, h = 0;  // the press rectangle's size

  void on_create(eng::World& world) override;
  void on_input(eng::World& world) override;
  void on_step(eng::World& world) override;
  void on_timer(eng::World& world, int i) override;
  void on_draw(eng::World& world, eng::Draw& d) override;

  // Whether a point in scene coordinates lies strictly inside the rectangle.
  bool Inside(double px, double py) const;
  // The link setting of the store page for this platform.
  static const char* StoreLink(eng::World& world);
};

void SetupMainMenu(eng::World& w);
void StartMainMenu(eng::World& w);

}  // namespace tb

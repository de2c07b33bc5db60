// The menus' simple pages: the options, the extra scene, the maker's page
// and the credits, each with the back arrow at the same place.
#pragma once

#include <span>

#include "engine/core/world.h"

namespace tb {

// Where the back arrow stands on every menu page (and on each tutorial page).
inline constexpr double kBackArrowX = 80;
inline constexpr double kBackArrowY = 960;

// The scene's title in font3 at the top, in the scene's language; nothing
// for a scene without one.
class MenuTitle : public eng::Entity {
 public:
  void on_draw(eng::World& w, eng::Draw& d) override;
};
void AddMenuTitle(eng::World& w);
// The back arrow to the main menu, at x = left + kBackArrowX.
void AddBackArrow(eng::World& w, double left = 0);

// The maker's page (room_Maker): the maker's logo and a few words about the
// game and the people who make it.
class MakerPage : public eng::Entity {
 public:
  void on_draw(eng::World& w, eng::Draw& d) override;
};

// The credits page: the title and five blocks over the dimmed title picture,
// the same in every language.
class GameCredits : public eng::Entity {
 public:
  struct Block {
    const char* lines;
    double y;  // its vertical centre
  };
  static std::span<const Block> Blocks();
  void on_draw(eng::World& w, eng::Draw& d) override;
};

// Where the buttons of the extra scene stand, the online services' included
// (they add theirs through their own setup of the scene).
struct Place {
  const char* type;
  double x, y;
};
std::span<const Place> ExtraScenePlaces();
const Place* ExtraScenePlace(const char* type);

// The high-score page's way out on the desktop kinds (the page's 20-second
// timer stays): the back arrow, hidden while a name is awaited, answering
// the back key; once the table has been shown for a second, any key, pad
// button or click takes it.
class HighScoreLeave : public eng::Entity {
 public:
  static constexpr int kSettleFrames = 60;  // the keys that entered the name are let go
  void on_create(eng::World& w) override;
  void on_input(eng::World& w) override;
  void on_draw(eng::World&, eng::Draw&) override {}

 private:
  int shown_for_ = -1;  // frames the table has been shown, -1 before
};
void SetupHighScoreLeave(eng::World& w);

void SetupOptions(eng::World& w);
void SetupExtra(eng::World& w);
void SetupMaker(eng::World& w);
void SetupCredits(eng::World& w);

void register_page_types(eng::TypeRegistry& types);

}  // namespace tb

// Stand-ins for scenes whose content is not built yet: the scene's name and
// a few buttons that lead on through the fades. Arrow keys move the focus,
// space presses the focused button, the back key takes the first "Back".
#pragma once

#include <functional>
#include <string>

#include "engine/core/world.h"

namespace tb {

class PlaceholderButton : public eng::Entity {
 public:
  std::string caption;
  std::function<void(eng::World&)> action;
  bool back = false;     // the back key presses it
  bool focused = false;
  bool used = false;     // one press only: the scene is leaving

  void on_create(eng::World& w) override;
  void on_pressed(eng::World& w) override { press(w); }
  void on_draw(eng::World& w, eng::Draw& d) override;
  void press(eng::World& w);
};

class ScenePlaceholder : public eng::Entity {
 public:
  std::string title;
  void on_create(eng::World& w) override;
  void on_input(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
};

// Adds the title and a column of buttons to the current scene.
ScenePlaceholder& AddPlaceholder(eng::World& w, std::string title);
PlaceholderButton& AddPlaceholderButton(eng::World& w, std::string caption,
                                        std::function<void(eng::World&)> action,
                                        bool back = false);

// A "Back" button to the main menu, which the back key also presses.
PlaceholderButton& AddPlaceholderBackButton(eng::World& w);

void register_placeholder_types(eng::TypeRegistry& types);

}  // namespace tb

// The game's one modal dialog. An opener sets g_MessageBoxTextIndex and
// creates a MessageBox (OpenMessageBox does both, and refuses while a box
// exists); the box freezes the rest of the scene, shows the content of the
// index with its buttons and puts the answer in g_MessageBoxResult (0 none,
// 1 OK, 2 Cancel or close), which the opener polls every frame and sets
// back to 0 when it acts. Indices 1..3 are confirmations with OK and
// Cancel; 4..8 are the shop's five help pages with a close button and two
// arrows that page round them.
//
// In the shop, the entities of the base type MenuShopParent are not frozen:
// they stay drawn and running under the box and refuse presses while it is
// open. Register the menus' types before any type derived from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menus/focus.h"
#include "menus/texts.h"

namespace tb {

inline constexpr int kMessageBoxIndices = 9;
inline constexpr int kFirstHelpPage = 4;
inline constexpr int kLastHelpPage = 8;

// The content of an index (0..8) in a language: the title line, an empty
// line and the message; `#` breaks a line. Empty for 0 or a bad index.
std::string MessageBoxText(int index, double language);

// Whether a MessageBox exists in the scene.
bool MessageBoxOpen(eng::World& w);
// Opens the box on `index` unless one exists; false if refused.
bool OpenMessageBox(eng::World& w, int index);
// Removes every MessageBox and its buttons; what the box froze wakes up.
void MessageBoxDestroy(eng::World& w);

class MessageBox : public eng::Entity {
 public:
  static constexpr int kPictureFrames = 11;
  static constexpr int kPictureDelay = 32;  // each frame stays 33 drawn frames

  int picture_frame = 0;  // of the animated help picture, 0..10
  int delay = 0;          // drawn frames until the picture's next frame

  void on_create(eng::World& w) override;
  void on_input(eng::World& w) override;
  void on_draw_step(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
  void on_destroy(eng::World& w) override;

  // Wakes every entity this box froze that still exists.
  void Wake(eng::World& w);

 private:
  std::vector<uint64_t> frozen_;
  int64_t opened_at_ = -1;
};

// OK, Cancel and the two arrows: one behaviour, told apart by type.
class MessageBoxButton : public MenuFocusable {
 public:
  enum class Role { Ok, Cancel, Previous, Next };
  Role role = Role::Ok;

  void on_create(eng::World& w) override;
  void on_draw(eng::World& w, eng::Draw& d) override;
  void press(eng::World& w) override;
};

// A shop entity that stays live under the box. Presses reach the derived
// type's on_shop_pressed / on_shop_released only while no box is open.
class MenuShopParent : public eng::Entity {
 public:
  void on_pressed(eng::World& w) override;
  void on_released(eng::World& w) override;
  virtual void on_shop_pressed(eng::World&) {}
  virtual void on_shop_released(eng::World&) {}
};

// MessageBox, its four buttons and the base type MenuShopParent.
void register_message_box_types(eng::TypeRegistry& types);

}  // namespace tb

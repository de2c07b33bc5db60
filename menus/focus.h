// The one control layer. Every control a player presses (the menus'
// buttons, the online buttons, the tutorial's arrows, the message box's
// buttons, the pause screen's buttons, the shop's controls) is a
// MenuFocusable: it can be lit, wears the one ring (DrawLitRing) while lit,
// and acts in one of three ways: at once, after the pressed look's frames,
// or on the release of a press made on it. The keyboard (a desktop
// comfort): the arrow keys move the light in reading order and space or
// Enter presses the lit control as a click would; the back key takes the
// scene's back arrow.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "shell/page.h"

namespace tb {

// A control's scale and opacity while pressed (the menus' buttons; the
// tutorial's arrows fade further).
struct PressedLook {
  double scale = 0.8, alpha = 0.8;
};

// A control that the light can reach.
class MenuFocusable : public eng::Entity {
 public:
  static constexpr int kFeedbackTimer = 1;   // the pressed look's timer
  static constexpr int kFeedbackFrames = 8;  // how long the pressed look lasts
  bool lit = false;
  // What a click on it, or the key on it while lit, does.
  virtual void press(eng::World& w) = 0;
  // Whether the light may rest on it now (a hidden control may not).
  virtual bool focusable() const { return visible; }
  void on_pressed(eng::World& w) override { press(w); }
  // The pressed look's end; a control with timers of its own passes the
  // others on to it.
  void on_timer(eng::World& w, int i) override;
  // The ring around its shape while it is lit; controls call it after
  // drawing themselves.
  void draw_ring(eng::Draw& d) const;

 protected:
  // Acting after the feedback: the pressed look for kFeedbackFrames, then
  // act(). Pressed again meanwhile, it acts once, at the last press's end.
  void act_after_feedback(PressedLook look = {});
  virtual void act(eng::World&) {}
  // The pressed look for kFeedbackFrames, for a control that has acted.
  void show_feedback(PressedLook look = {});

  // Acting on release: a press that lands on the control arms it; a
  // release on it while armed is a click (a drag that starts elsewhere and
  // ends here is none). Call disarm_on_new_press from on_input: it runs
  // before the world hands the press out, so only the control it lands on
  // is armed.
  void disarm_on_new_press(eng::World& w);
  void arm() { armed_ = true; }
  bool take_click();  // whether a release now is a click; disarms

 private:
  bool act_pending_ = false;
  bool armed_ = false;
};

// Moves the light over these controls (in reading order) by `step` (+1,
// -1, wrapping; from none, +1 lights the first and -1 the last), putting
// out any other in the list. Returns the lit one, or null.
MenuFocusable* MoveLight(const std::vector<MenuFocusable*>& controls, int step);
// The lit one of these controls, or null.
MenuFocusable* LitOf(const std::vector<MenuFocusable*>& controls);
// The keys' step this frame along the given axes: +1, -1 or 0.
int LightStep(const eng::Input& in, bool across, bool down);
// Space or Enter, this frame.
bool PressKey(const eng::Input& in);

// The focusable buttons of the scene that lie in view, in reading order
// (top to bottom, then left to right).
std::vector<MenuFocusable*> FocusablesInView(eng::World& w);
// One frame of the keys over these buttons: arrows move the highlight
// (wrapping), space or Enter presses the lit one.
void StepKeyboardFocus(eng::World& w, const std::vector<MenuFocusable*>& buttons);
// Lights the first of these buttons, unlighting every other.
void LightFirst(eng::World& w, const std::vector<MenuFocusable*>& buttons);
// Whether the player's last press was a key (or a pad button) rather than a
// click or a touch: a page that opens then lights its first button.
bool KeysInUse(eng::World& w);
// Notes this frame's presses for KeysInUse.
void NoteKeysInUse(eng::World& w);

// One per menu scene: the keys over the scene's buttons, and the back key
// on the scene's back arrow (MenuBack) when there is one in view. After
// the keyboard was used, the first button is lit as soon as one is shown.
class MenuKeys : public eng::Entity {
 public:
  void on_create(eng::World& w) override;
  void on_input(eng::World& w) override;
  void on_draw(eng::World&, eng::Draw&) override {}

 private:
  bool light_first_ = false;  // the page opened after a key
};

void register_focus_types(eng::TypeRegistry& types);

}  // namespace tb

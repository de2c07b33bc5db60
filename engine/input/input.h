// Input as the simulation sees it: built once per frame from raw events
// (SDL's or a script's), never from platform types.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

enum class Key : uint8_t { Left, Right, Space, Back, P, Num1, Num2, Num3, Up, Down, Enter, Count };

// A game controller's buttons and the stick that steers, by position (A is
// the south button whatever the pad prints on it).
enum class PadButton : uint8_t {
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
enum class PadAxis : uint8_t { LeftX, LeftY, Count };

struct RawEvent {
  enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Wheel, PadDown, PadUp, PadAxis };
  Kind kind;
  Key key = Key::Left;
  int pointer = 0;  // 0 the mouse or first finger, then further fingers; for pads, the pad
  double x = 0, y = 0;  // scene coordinates; Wheel: y notches (> 0 away from the player); PadAxis: x in -1..1
  PadButton button = PadButton::A;
  PadAxis axis = PadAxis::LeftX;
};

// What the platform delivered and no logic frame has used yet, in order.
// Each frame takes events up to the first one that would change a key or a
// pointer a second time, so a press and its release that arrived between two
// frames are seen in two frames, the way a player's tap is.
class EventQueue {
 public:
  void push(const RawEvent& e) { pending_.push_back(e); }
  void push(const std::vector<RawEvent>& events);
  // Moves the next frame's events into `out` (cleared first).
  void take_frame(std::vector<RawEvent>& out);
  size_t size() const { return pending_.size(); }
  void clear() { pending_.clear(); }

 private:
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  static constexpr int kPointers = 10;
  static constexpr int kPads = 4;
  static constexpr size_t kPadButtons = static_cast<size_t>(PadButton::Count);
  std::vector<RawEvent> pending_;
  std::array<bool, kKeys> key_down_{};
  std::array<bool, kPointers> pointer_down_{};
  std::array<std::array<bool, kPadButtons>, kPads> pad_down_{};
};

class Input {
 public:
  // Applies one frame's events: pressed and released hold for this frame only.
  void begin_frame(const std::vector<RawEvent>& events);

  bool held(Key k) const { return held_[idx(k)]; }
  bool pressed(Key k) const { return pressed_[idx(k)]; }
  bool released(Key k) const { return released_[idx(k)]; }

  // The main pointer (mouse or first finger).
  double x() const { return px_; }
  double y() const { return py_; }
  bool pointer_pressed() const { return p_pressed_; }
  bool pointer_held() const { return pointers_[0].down; }
  bool pointer_released() const { return p_released_; }
  // Wheel notches turned this frame (positive away from the player).
  double wheel() const { return wheel_; }
  // A pad button went down this frame on any pad. Pads also act as keys:
  // the d-pad and the stick past a quarter of its travel as the arrows, A as
  // space, B as back, Start as P, X, Y and the right shoulder as 1, 2 and 3.
  bool pad_pressed(PadButton b) const { return pad_pressed_[static_cast<size_t>(b)]; }
  static constexpr double kStickDeadZone = 0.25;

  // Screen regions that act as keys while a pointer is held inside them.
  int add_zone(double x, double y, double w, double h, Key key);
  void remove_zone(int handle);
  void clear_zones() { zones_.clear(); }

  // Releases everything (the window lost focus, a scene changed).
  void reset();
  // Takes back this frame's presses, releases and wheel turns (something
  // over the scene used them); what is held stays held.
  void withhold_frame();

 private:
  static size_t idx(Key k) { return static_cast<size_t>(k); }
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  static constexpr int kPointers = 10;

  struct Pointer {
    bool down = false;
    double x = 0, y = 0;
  };
  struct Zone {
    int handle;
    double x, y, w, h;
    Key key;
  };

  std::array<bool, kKeys> keyboard_{};
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> pressed_{};
  std::array<bool, kKeys> released_{};
  std::array<Pointer, kPointers> pointers_{};
  double px_ = 0, py_ = 0;
  bool p_pressed_ = false, p_released_ = false;
  double wheel_ = 0;
  static constexpr int kPads = 4;
  static constexpr size_t kPadButtons = static_cast<size_t>(PadButton::Count);
  std::array<std::array<bool, kPadButtons>, kPads> pad_held_{};
  std::array<std::array<double, 2>, kPads> pad_axes_{};
  std::array<bool, kPadButtons> pad_pressed_{};
  bool pad_holds(size_t key) const;
  std::vector<Zone> zones_;
  int next_zone_ = 1;
};

}  // namespace eng

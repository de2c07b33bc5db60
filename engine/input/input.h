// Input as the simulation sees it: built once per frame from raw events
// (SDL's or a script's), never from platform types.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

enum class Key : uint8_t { Left, Right, Space, Back, P, Num1, Num2, Num3, Count };

struct RawEvent {
  enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp };
  Kind kind;
  Key key = Key::Left;
  int pointer = 0;  // 0 the mouse or first finger, then further fingers
  double x = 0, y = 0;  // scene coordinates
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

  // Screen regions that act as keys while a pointer is held inside them.
  int add_zone(double x, double y, double w, double h, Key key);
  void remove_zone(int handle);
  void clear_zones() { zones_.clear(); }

  // Releases everything (the window lost focus, a scene changed).
  void reset();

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
  std::vector<Zone> zones_;
  int next_zone_ = 1;
};

}  // namespace eng

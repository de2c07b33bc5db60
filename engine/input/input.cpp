/*
 * Turns raw events into per-frame key, pointer and pad state. EventQueue cuts the pending events
 * into batches, one for each frame; Input::begin_frame applies a batch to the device states, then
 * merges keyboard, zones and pads into one held state per key. Presses and releases come from
 * comparing that state with the previous frame's, so begin_frame has to run once per frame, even
 * with no events.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace eng {
namespace {

// What each pad button stands for on the keyboard (Count: nothing).
constexpr Key kPadKeys[] = {Key::Space, Key::Back,  Key::Num1, Key::Num2,  Key::Count, Key::P,
                            Key::Count, Key::Num3,  Key::Up,   Key::Down,  Key::Left,  Key::Right};
// A button added to PadButton without an entry here stops the build, instead of letting the
// lookups read past the table.
static_assert(std::size(kPadKeys) == static_cast<size_t>(PadButton::Count));

}  // namespace

// All pads are pooled: a key counts as held if a button or the stick of any one of them asks for
// it.
bool Input::pad_holds(size_t key) const {
  for (int p = 0; p < kPads; ++p) {
    for (size_t b = 0; b < kPadButtons; ++b)
      if (pad_held_[p][b] && static_cast<size_t>(kPadKeys[b]) == key) return true;
    const double sx = pad_axes_[p][0], sy = pad_axes_[p][1];
    // The comparison is strict, so a stick at exactly 0.25 is still at rest and 0.26 holds Right.
    // Negative y is Up.
    if ((key == idx(Key::Left) && sx < -kStickDeadZone) || (key == idx(Key::Right) && sx > kStickDeadZone) ||
        (key == idx(Key::Up) && sy < -kStickDeadZone) || (key == idx(Key::Down) && sy > kStickDeadZone))
      return true;
  }
  return false;
}

void Input::begin_frame(const std::vector<RawEvent>& events) {
  p_pressed_ = p_released_ = false;
  wheel_ = 0;
  pad_pressed_.fill(false);
  std::array<bool, kKeys> key_went_down{};
  std::array<bool, kKeys> zone_tapped{};  // pressed and released within the frame
  for (const RawEvent& e : events) {
    // Fingers past the last slot share it: pointer 12 lands in slot 9.
    const int p = std::clamp(e.pointer, 0, kPointers - 1);
    switch (e.kind) {
      case RawEvent::Kind::KeyDown:
        // A repeated KeyDown for a key already down is no new press, so it must not mark the key
        // as gone down.
        if (!keyboard_[idx(e.key)]) key_went_down[idx(e.key)] = true;
        keyboard_[idx(e.key)] = true;
        break;
      case RawEvent::Kind::KeyUp:
        keyboard_[idx(e.key)] = false;
        break;
      case RawEvent::Kind::PointerDown:
        pointers_[p] = {true, e.x, e.y};
        if (p == 0) p_pressed_ = true, px_ = e.x, py_ = e.y;
        // A tap is noted here because the pointer may be up again by the end of the batch, when
        // the held test below would miss it. The right and bottom edges are outside, so zones side
        // by side do not both react.
        for (const Zone& z : zones_)
          if (e.x >= z.x && e.x < z.x + z.w && e.y >= z.y && e.y < z.y + z.h)
            zone_tapped[idx(z.key)] = true;
        break;
      case RawEvent::Kind::PointerMove:
        pointers_[p].x = e.x, pointers_[p].y = e.y;
        if (p == 0) px_ = e.x, py_ = e.y;
        break;
      case RawEvent::Kind::PointerUp:
        pointers_[p] = {false, e.x, e.y};
        if (p == 0) p_released_ = true, px_ = e.x, py_ = e.y;
        break;
      case RawEvent::Kind::Wheel:
        wheel_ += e.y;
        break;
      case RawEvent::Kind::PadDown:
      case RawEvent::Kind::PadUp: {
        const size_t b = static_cast<size_t>(e.button);
        // Unlike pointers, an unknown pad or button is dropped, not moved to the nearest slot.
        if (b >= kPadButtons || e.pointer < 0 || e.pointer >= kPads) break;
        const bool down = e.kind == RawEvent::Kind::PadDown;
        if (down && !pad_held_[e.pointer][b]) {
          pad_pressed_[b] = true;
          if (kPadKeys[b] != Key::Count) key_went_down[idx(kPadKeys[b])] = true;
        }
        pad_held_[e.pointer][b] = down;
        break;
      }
      case RawEvent::Kind::PadAxis:
        if (e.pointer < 0 || e.pointer >= kPads || e.axis >= PadAxis::Count) break;
        pad_axes_[e.pointer][static_cast<size_t>(e.axis)] = std::clamp(e.x, -1.0, 1.0);
        break;
    }
  }
  // Keys are settled after the whole batch, since several sources can drive the same key.
  for (size_t k = 0; k < kKeys; ++k) {
    bool zone_held = false;
    for (const Zone& z : zones_) {
      if (idx(z.key) != k) continue;
      for (const Pointer& p : pointers_)
        if (p.down && p.x >= z.x && p.x < z.x + z.w && p.y >= z.y && p.y < z.y + z.h)
          zone_held = true;
    }
    // The merged state is compared, not each source: letting go of Space on the keyboard while a
    // pad still holds A gives no release.
    const bool was = held_[k];
    const bool now = keyboard_[k] || zone_held || pad_holds(k);
    // A key pressed and released within one frame still counts as a press
    // and a release in that frame.
    const bool tapped = key_went_down[k] || zone_tapped[k];
    // For a tap within the frame, was and now are both false and tapped is true, so the key is
    // pressed and released but not held. A key that was already held and ends the frame held gives
    // neither.
    pressed_[k] = !was && (now || tapped);
    released_[k] = (was && !now) || (tapped && !now);
    held_[k] = now;
  }
}

// Handles count up from 1 and are not reused after a removal, so an old handle cannot remove a
// newer zone.
int Input::add_zone(double x, double y, double w, double h, Key key) {
  zones_.push_back({next_zone_, x, y, w, h, key});
  return next_zone_++;
}

void Input::remove_zone(int handle) {
  std::erase_if(zones_, [handle](const Zone& z) { return z.handle == handle; });
}

void EventQueue::push(const std::vector<RawEvent>& events) {
  pending_.insert(pending_.end(), events.begin(), events.end());
}

// The down states outlive the call, while the changed marks start afresh. With Space down, Space
// up pending, the first call hands out the down and stops at the up; the second call hands out the
// up.
void EventQueue::take_frame(std::vector<RawEvent>& out) {
  out.clear();
  std::array<bool, kKeys> key_changed{};
  std::array<bool, kPointers> pointer_changed{};
  std::array<std::array<bool, kPadButtons>, kPads> pad_changed{};
  size_t n = 0;
  for (; n < pending_.size(); ++n) {
    const RawEvent& e = pending_[n];
    bool* down = nullptr;
    bool* changed = nullptr;
    bool to = false;
    switch (e.kind) {
      case RawEvent::Kind::KeyDown:
      case RawEvent::Kind::KeyUp:
        down = &key_down_[static_cast<size_t>(e.key)];
        changed = &key_changed[static_cast<size_t>(e.key)];
        to = e.kind == RawEvent::Kind::KeyDown;
        break;
      case RawEvent::Kind::PointerDown:
      case RawEvent::Kind::PointerUp: {
        const size_t p = static_cast<size_t>(std::clamp(e.pointer, 0, kPointers - 1));
        down = &pointer_down_[p];
        changed = &pointer_changed[p];
        to = e.kind == RawEvent::Kind::PointerDown;
        break;
      }
      case RawEvent::Kind::PadDown:
      case RawEvent::Kind::PadUp: {
        // Clamping the pad and wrapping the button keep the indices inside the arrays; the event
        // itself is passed on unaltered.
        const size_t p = static_cast<size_t>(std::clamp(e.pointer, 0, kPads - 1));
        const size_t b = static_cast<size_t>(e.button) % kPadButtons;
        down = &pad_down_[p][b];
        changed = &pad_changed[p][b];
        to = e.kind == RawEvent::Kind::PadDown;
        break;
      }
      // These have no down state and do not end a frame, but they still wait behind an event that
      // did, which keeps the order.
      case RawEvent::Kind::PointerMove:
      case RawEvent::Kind::Wheel:
      case RawEvent::Kind::PadAxis:
        break;
    }
    // A repeat of the current state is no change and passes through.
    if (down && *down != to) {
      if (*changed) break;  // the second change waits for the next frame
      *changed = true;
      *down = to;
    }
  }
  // n is the number of events before the one that stopped the loop; that one and all after it stay
  // pending.
  out.assign(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
}

// held_ is left alone, so a key still down next frame is not taken for a new press.
void Input::withhold_frame() {
  pressed_.fill(false);
  released_.fill(false);
  p_pressed_ = p_released_ = false;
  wheel_ = 0;
}

// Presses and releases are cleared too, so no release is reported for what was held. Zones and
// pointer positions stay.
void Input::reset() {
  keyboard_.fill(false);
  held_.fill(false);
  pressed_.fill(false);
  released_.fill(false);
  for (auto& p : pointers_) p.down = false;
  p_pressed_ = p_released_ = false;
  wheel_ = 0;
  for (auto& pad : pad_held_) pad.fill(false);
  for (auto& axes : pad_axes_) axes.fill(0);
  pad_pressed_.fill(false);
}

}  // namespace eng

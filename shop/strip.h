// The shop's strip of the eleven power-ups (entity type itemListMenu): a
// finger drags it sideways, with resistance and a spring at both ends, and
// a tap selects the entry under it. On a desktop the mouse wheel glides it
// one entry per notch, and the left and right keys move the selection one
// entry per press, bringing the entry into view.
#pragma once

#include <optional>

#include "engine/core/world.h"
#include "menus/message_box.h"

namespace tb {

// True when the pointer lies strictly inside the rectangle (scene coordinates).
bool inRectangle(eng::World& w, double x1, double y1, double x2, double y2);

class ItemListMenu : public MenuShopParent {
 public:
  static constexpr double kVisibleWidth = 704;
  static constexpr double kEntryWidth = 175;
  static constexpr double kHeight = 128;
  static constexpr double kGap = 2;
  static constexpr double kPitch = kEntryWidth + kGap;
  static constexpr double kTapDistance = 8;  // a tap moves strictly less
  static constexpr double kFriction = 0.75;
  static constexpr double kEndDamping = 0.9;
  static constexpr int kEntries = 11;
  static constexpr double kContentWidth = kEntries * kEntryWidth + (kEntries - 1) * kGap;
  // The offset that shows the last entry at the right edge (-1241).
  static constexpr double kRightEnd = kVisibleWidth - kContentWidth;

  double offset = 0;    // 0: entry 0 at the left edge; negative: scrolled left
  double velocity = 0;  // px per frame
  bool finger_down = false;
  double previous_x = 0;
  double press_x = -1;         // the last press that landed on an entry
  double release_x = 1000000;  // a release this frame on an entry
  // Where the wheel or a key is gliding the strip to.
  std::optional<double> glide_to;

  ~ItemListMenu() override;
  void on_create(eng::World& w) override;
  void on_step(eng::World& w) override;
  void on_draw_step(eng::World& w) override { TapStep(w); }
  // The entries are painted into the strip's canvas before the frame, and
  // the canvas is drawn in the strip's place.
  void on_draw_offscreen(eng::World& w, eng::Draw& d) override;
  void on_draw(eng::World& w, eng::Draw& d) override;

  // The taps, made where the entries are drawn: records presses and
  // releases on entries, selects on a tap, and clears the release.
  void TapStep(eng::World& w);
  // Left edge of entry i in the scene.
  double EntryLeft(int i) const { return x + offset + i * kPitch; }
  // Whether the pointer lies on entry i inside the strip.
  bool OnEntry(eng::World& w, int i) const;

 private:
  void Scroll(eng::World& w);
  void Keys(eng::World& w);
  void BringIntoView(int i);

  eng::Renderer* renderer_ = nullptr;
  int canvas_ = -1;
};

void register_strip_types(eng::TypeRegistry& types, const char* parent);

}  // namespace tb

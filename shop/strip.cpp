#include "shop/strip.h"

#include <algorithm>
#include <cmath>

#include "menus/focus.h"
#include "shell/game.h"
#include "shop/items.h"
#include "shop/offer.h"

namespace tb {
namespace {

// A release x that no press lies near.
constexpr double kNoRelease = -99999;
// A glide covers this share of what is left each frame, and ends within
// half a pixel.
constexpr double kGlideShare = 0.3;
constexpr double kGlideSnap = 0.5;

// An amount is 0 to 15: its text, made once.
constexpr const char* kAmountTexts[] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                        "8", "9", "10", "11", "12", "13", "14", "15"};

double clamp_offset(double o) {
  return std::clamp(o, ItemListMenu::kRightEnd, 0.0);
}

}  // namespace

bool inRectangle(eng::World& w, double x1, double y1, double x2, double y2) {
  const double px = w.input().x() + w.view_x, py = w.input().y() + w.view_y;
  return x1 < px && px < x2 && y1 < py && py < y2;
}

ItemListMenu::~ItemListMenu() {
  if (renderer_ && canvas_ >= 0) renderer_->canvas_free(canvas_);
}

void ItemListMenu::on_create(eng::World& w) {
  depth = -5;
  renderer_ = &w.draw().renderer();
  canvas_ = renderer_->canvas_create(static_cast<int>(kVisibleWidth), static_cast<int>(kHeight));
}

void ItemListMenu::on_step(eng::World& w) {
  Keys(w);
  Scroll(w);
}

void ItemListMenu::Keys(eng::World& w) {
  const eng::Input& in = w.input();
  if (MessageBoxOpen(w)) return;
  if (in.wheel() != 0)
    glide_to = clamp_offset(glide_to.value_or(offset) + in.wheel() * kPitch);
  // A pad's shoulders step through the strip as the arrows do.
  const bool right = in.pressed(eng::Key::Right) || in.pad_pressed(eng::PadButton::RightShoulder);
  const bool left = in.pressed(eng::Key::Left) || in.pad_pressed(eng::PadButton::LeftShoulder);
  const int step = (right ? 1 : 0) - (left ? 1 : 0);
  if (step == 0) return;
  const int current = item_kind(G(w).g_SelectedItem);
  int next;
  if (is_power_up(current)) {
    next = std::clamp(current + step, 0, kEntries - 1);
  } else {
    // Nothing of the strip selected yet: the first key takes the first entry in view.
    next = std::clamp(static_cast<int>(std::ceil(-offset / kPitch)), 0, kEntries - 1);
  }
  if (next != current) SelectPowerUp(w, next);
  BringIntoView(next);
}

void ItemListMenu::BringIntoView(int i) {
  const double left = offset + i * kPitch;
  double target = offset;
  if (left < 0) target = -i * kPitch;
  else if (left + kEntryWidth > kVisibleWidth) target = kVisibleWidth - kEntryWidth - i * kPitch;
  target = clamp_offset(target);
  if (target != offset) glide_to = target;
}

void ItemListMenu::Scroll(eng::World& w) {
  const eng::Input& in = w.input();
  const double px = in.x() + w.view_x;
  if (in.pointer_pressed() && inRectangle(w, x, y, x + kVisibleWidth, y + kHeight)) {
    finger_down = true;
    previous_x = px;
    glide_to.reset();  // the finger takes over
  }
  if (!in.pointer_held()) finger_down = false;

  if (glide_to && !finger_down) {
    offset += (*glide_to - offset) * kGlideShare;
    if (std::fabs(*glide_to - offset) < kGlideSnap) {
      offset = *glide_to;
      glide_to.reset();
    }
    velocity = 0;
  }

  if (finger_down) velocity = px - previous_x;
  else velocity *= kFriction;
  // The further past an end, the harder the strip is to pull.
  if (offset >= 0) velocity /= kFriction * offset + 20;
  if (kRightEnd - offset >= 0) velocity /= kFriction * (kRightEnd - offset) + 20;
  if (offset < kRightEnd && !finger_down) offset = kRightEnd + (offset - kRightEnd) * kEndDamping;
  if (offset >= 0 && !finger_down) offset *= kEndDamping;
  offset += velocity;
  previous_x = px;
}

bool ItemListMenu::OnEntry(eng::World& w, int i) const {
  const double left = EntryLeft(i);
  return inRectangle(w, x, y, x + kVisibleWidth, y + kHeight) &&
         inRectangle(w, left, y, left + kEntryWidth, y + kHeight);
}

void ItemListMenu::TapStep(eng::World& w) {
  const eng::Input& in = w.input();
  const double px = in.x() + w.view_x;
  int selected = -1;
  for (int i = 0; i < kEntries; ++i) {
    const bool inside = OnEntry(w, i);
    if (inside && in.pointer_pressed()) press_x = px;
    if (inside && in.pointer_released()) release_x = px;
    if (std::fabs(release_x - press_x) < kTapDistance) {
      selected = i;
      release_x = kNoRelease;
    }
  }
  // No release carries into the next frame.
  release_x = kNoRelease;
  if (selected >= 0) SelectPowerUp(w, selected);
}

void ItemListMenu::on_draw(eng::World& w, eng::Draw& d) {
  if (canvas_ >= 0) d.renderer().canvas_draw(canvas_, x - w.view_x, y - w.view_y, 1);
}

void ItemListMenu::on_draw_offscreen(eng::World& w, eng::Draw& d) {
  if (canvas_ < 0) return;
  const Globals& g = G(w);
  const eng::SpriteInfo& box = w.sprite("spr_ItemBox");
  const eng::SpriteInfo& items = w.sprite("spr_Items");
  eng::Renderer& r = d.renderer();
  r.canvas_clear(canvas_, eng::kBlack, 0);
  r.canvas_target(canvas_);
  // Canvas coordinates: the view does not apply inside it.
  d.set_overlay(true);
  d.set_font(2);
  d.set_colour(eng::kBlack);
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Bottom);
  const int selected = item_kind(g.g_SelectedItem);
  for (int i = 0; i < kEntries; ++i) {
    const double left = offset + i * kPitch;
    if (left >= kVisibleWidth || left + kEntryWidth <= 0) continue;  // cut off whole
    const double cx = left + kEntryWidth / 2;
    d.sprite(box, 0, left, 0);
    // The selected entry is framed, so that a player choosing with the keys
    // sees which it is.
    if (i == selected)
      for (double k = 2; k <= 5; ++k)
        d.rect(left + k, k, left + kEntryWidth - k, kHeight - k, kLitColour, 1, false);
    // Half seen under a finger that is down on it.
    d.sprite(items, i, cx, kHeight / 2, 1, 1, 0, eng::kWhite, finger_down && OnEntry(w, i) ? 0.5 : 1);
    const auto amount = static_cast<size_t>(RecoverAmount(*owned_state(g, i)));
    d.text(cx, kHeight - 2, kAmountTexts[amount]);
  }
  d.set_colour(eng::kWhite);
  d.set_halign(eng::HAlign::Left);
  d.set_valign(eng::VAlign::Top);
  d.set_overlay(false);
  r.canvas_target(-1);
}

void register_strip_types(eng::TypeRegistry& types, const char* parent) {
  types.add<ItemListMenu>("itemListMenu", parent);
}

}  // namespace tb

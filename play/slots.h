// The game scene's item slots: the power-ups carried in from the shop, used
// with a touch on their slot (or the keys 1, 2 and 3).
#pragma once

#include <array>

#include "engine/core/world.h"

namespace tb {

inline constexpr std::array<const char*, 3> kGameSlotTypes{"GameSlot0", "GameSlot1", "GameSlot2"};

// GameSlot0 to GameSlot2, alike but for the slot index they serve.
class GameSlot : public eng::Entity {
 public:
  int slot = 0;
  // The kind the slot held when the game started: what a refill puts back.
  double last_item = -1;

  void on_create(eng::World& w) override;
  void on_input(eng::World& w) override;
  void on_pressed(eng::World&) override { armed_ = true; }
  void on_released(eng::World& w) override;
  void on_timer(eng::World& w, int i) override;
  void on_draw(eng::World& w, eng::Draw& d) override;

  // A touch on the slot (or its key): uses what it holds while the ball is
  // in play, refuses with a sound otherwise.
  void Touch(eng::World& w);

 private:
  bool armed_ = false;
};

// Uses the power-up in slot i: 1 if used (one unit taken, the slot emptied,
// the game saved), 0 if refused (a sound, nothing changed; silent for a
// multi-ball while one is active).
double GameUseSlot(eng::World& w, double i);

// The three slots along the right wall, under the score band.
void PlaceGameSlots(eng::World& w);

void register_slot_types(eng::TypeRegistry& types);

}  // namespace tb

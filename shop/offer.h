// The shop's rules as plain routines over the scene: what a selection offers
// (which of the buy, upgrade and put-into-slot buttons show) and what a
// confirmed purchase does. The shop's entities call them; tests call them
// directly.
#pragma once

#include <array>
#include <optional>

#include "engine/core/world.h"

namespace tb {

struct Globals;

// The three slots' shop entities, by slot index.
inline constexpr std::array<const char*, 3> kShopSlotTypes{"Slot0", "Slot1", "Slot2"};
inline constexpr std::array<const char*, 3> kUseSlotTypes{"UseSlot0", "UseSlot1", "UseSlot2"};

// Shows or hides every entity of a type.
void ShowType(eng::World& w, const char* type, bool shown);
bool TypeShown(eng::World& w, const char* type);
// Hides the buy and upgrade buttons, the three put-into-slot buttons and
// the stars: what every new selection starts from.
void HideOffer(eng::World& w);

// What buying the selection costs: g_PriceList at the selected power-up
// and column g_HowManyStars (0 when below 0), a slot's or the extra lives'
// one price, the faster bat's at its own level. None when nothing that can
// be bought is selected or the column lies past the table.
std::optional<double> OfferPrice(const Globals& g);

// A tap on entry `kind` (0 to 10) of the strip. Ignored while a message box
// is open; returns whether the selection changed.
bool SelectPowerUp(eng::World& w, int kind);
// A press on a locked slot: selects its unlock, buyable only when affordable
// and every lower slot is unlocked.
void SelectLockedSlot(eng::World& w, int slot);
// A press on the extra-life or faster-bat upgrade (kinds 14 and 15).
void SelectBatUpgrade(eng::World& w, int kind);

// The buy button's purchase once the player confirmed it. Returns whether
// coins were spent.
bool ConfirmBuy(eng::World& w);
// The upgrade button's purchase once confirmed.
bool ConfirmUpgrade(eng::World& w);
// The put-into-slot button of `slot`: the selected power-up goes into the
// slot unless another slot holds it. Returns whether the slot took it.
bool PutIntoSlot(eng::World& w, int slot);
// A press on a slot that is not locked: empties it; the units stay owned.
void EmptySlot(eng::World& w, int slot);

}  // namespace tb

/*
 * Lets the player spend power-ups from three slots during play. A key press, or a press and
 * release on a slot, leads to Touch, which checks that play is running and calls GameUseSlot. That
 * looks the kind up in kUses, runs its use function, empties the slot and saves. The slots and the
 * stock live in the shared globals, and after a successful use a timer may fill the slot again
 * from the remaining stock.
 */
#include "play/slots.h"

#include <string>

#include "play/bat.h"
#include "menus/message_box.h"
#include "play/control.h"
#include "play/items.h"
#include "save/save.h"
#include "shell/boot.h"
#include "shell/game.h"
#include "shop/items.h"
#include "shop/slots.h"

namespace tb {
namespace {

constexpr double kSlotX = 744;  // on the right wall
constexpr double kFirstSlotY = 110;
constexpr double kSlotStep = 58;
constexpr double kSlotScale = 0.8;  // 48 px: the wall's width
constexpr std::array<eng::Key, 3> kSlotKeys{eng::Key::Num1, eng::Key::Num2, eng::Key::Num3};

// Returns a reference into the globals, so writing to it changes the stock. The pointer is not
// checked: pass only kinds that have an owned state.
double& stock_of(Globals& g, int kind) { return *owned_state(g, kind); }

// One stored number carries both the units and the bought level, which is why it goes through
// DecreaseValues instead of a plain subtraction.
void take_unit(Globals& g, int kind) { stock_of(g, kind) = DecreaseValues(stock_of(g, kind), 0); }

// The frames a power-up used from a slot lasts, by its bought level.
double length(Globals& g, int kind) {
  return seconds(PowerUpSeconds(kind, RecoverStars(stock_of(g, kind))));
}

bool active(double timer) { return timer > 0; }

// Each power-up kind's refusal and use. A use takes its own units: all take
// one but the slower ball, which takes one per speed step.
struct SlotUse {
  ItemKind kind;
  bool (*refused)(const Globals& g);
  void (*use)(eng::World& w, int kind);
};

bool never(const Globals&) { return false; }

void use_multiball(eng::World& w, int kind) {
  take_unit(G(w), kind);
  CatchMultiBall(w, 0, 0);
}

void use_reduce_speed(eng::World& w, int kind) {
  Globals& g = G(w);
  // One unit per speed step, and never more units than the stock holds.
  w.each("BallParent", [&](eng::Entity&) {
    // The outer loop allows one step per ball, while the inner one gives all balls the shared
    // speed. With three balls, a speed 2 above the floor and 5 units, the first two passes each
    // take a step and a unit, and the third finds the floor reached.
    if (g.g_BallSpeed > kBallSpeedFloor && RecoverAmount(stock_of(g, kind)) > 0) {
      g.g_BallSpeed -= 1;
      w.each("BallParent", [&](eng::Entity& b) { b.speed = g.g_BallSpeed; });
      take_unit(g, kind);
    }
  });
}

void use_capture(eng::World& w, int kind) {
  Globals& g = G(w);
  take_unit(g, kind);
  // The timer is set, not extended; the refusal in kUses keeps a running capture from being
  // overwritten. The length is read after the unit is taken, so it relies on the level surviving
  // that.
  g.g_BallCapture = length(g, kind);
}

void use_life(eng::World& w, int kind) {
  take_unit(G(w), kind);
  G(w).g_Lives += 1;
}

void use_fire(eng::World& w, int kind) {
  Globals& g = G(w);
  take_unit(g, kind);
  StartFire(w, length(g, kind));
  // Fire is not refused while capture or the large bat runs, so both timers are passed to EndEarly
  // here. The reverse differs: capture is refused during fire.
  EndEarly(g.g_BallCapture);
  EndEarly(g.g_BarExtraSize);
}

void use_heavy(eng::World& w, int kind) {
  Globals& g = G(w);
  take_unit(g, kind);
  const eng::Entity* ball = w.first("BallParent");
  const Bat* bat = TheBat(w);
  // The position is the first ball's, or the bat's when there is no ball, or 0, 0 without either.
  StartHeavyBall(w, length(g, kind), ball ? ball->x : bat ? bat->x : 0, ball ? ball->y : bat ? bat->y : 0);
}

void use_attract(eng::World& w, int kind) {
  Globals& g = G(w);
  take_unit(g, kind);
  g.g_CoinsAttracted = length(g, kind);
}

void use_large_bat(eng::World& w, int kind) {
  Globals& g = G(w);
  take_unit(g, kind);
  StartLargeBat(w, length(g, kind));
  if (Bat* bat = TheBat(w)) bat->image_speed = 0.1;
}

void use_safe(eng::World& w, int kind) {
  Globals& g = G(w);
  take_unit(g, kind);
  StartBallSafe(w, length(g, kind));
}

void use_double(eng::World& w, int kind) {
  Globals& g = G(w);
  take_unit(g, kind);
  g.g_DoubleCoins = length(g, kind);
}

void use_protection(eng::World& w, int kind) {
  Globals& g = G(w);
  take_unit(g, kind);
  StartProtection(w, length(g, kind));
}

// GameUseSlot indexes this table by kind, so the entries must follow the order of the kind values.
// The conditions also settle which effects exclude each other: capture, for one, is refused during
// multi-ball, fire or the heavy ball.
constexpr std::array<SlotUse, kPowerUpKinds> kUses{{
    {kItemMultiBall, [](const Globals& g) { return active(g.g_MultiBallActive); }, use_multiball},
    {kItemReduceSpeed, [](const Globals& g) { return g.g_BallSpeed <= kBallSpeedFloor; },
     use_reduce_speed},
    {kItemBallCapture, [](const Globals& g) {
       return active(g.g_MultiBallActive) || active(g.g_BallCapture) || active(g.g_Fire) ||
              active(g.g_BallDestroy);
     },
     use_capture},
    {kItemExtraLife, never, use_life},
    {kItemBarFire, [](const Globals& g) { return active(g.g_Fire); }, use_fire},
    {kItemBallDestroy, [](const Globals& g) {
       return active(g.g_MultiBallActive) || active(g.g_BallDestroy) || active(g.g_BallCapture);
     },
     use_heavy},
    {kItemCoinsAttract, [](const Globals& g) { return active(g.g_CoinsAttracted); }, use_attract},
    {kItemBarLong, [](const Globals& g) { return active(g.g_BarExtraSize); }, use_large_bat},
    {kItemBallSave, [](const Globals& g) { return active(g.g_BallSafe); }, use_safe},
    {kItemDoubleCoins, [](const Globals& g) { return active(g.g_DoubleCoins); }, use_double},
    {kItemProtection, [](const Globals& g) { return active(g.g_BarProtection); }, use_protection},
}};

// Runs at compile time, so a misplaced entry stops the build instead of spending the wrong
// power-up.
constexpr bool uses_in_kind_order() {
  for (size_t k = 0; k < kUses.size(); ++k)
    if (kUses[k].kind != static_cast<int>(k)) return false;
  return true;
}
static_assert(uses_in_kind_order(), "kUses is read by kind");

int index_of(const std::string& type) {
  for (size_t i = 0; i < kGameSlotTypes.size(); ++i)
    if (type == kGameSlotTypes[i]) return static_cast<int>(i);
  return 0;
}

}  // namespace

double GameUseSlot(eng::World& w, double i) {
  // Written as a negated range so that NaN is refused too, before the cast to an index. A fraction
  // is cut off: 1.7 means slot 1.
  if (!(i >= 0 && i < kItemSlots)) return 0;
  Globals& g = G(w);
  double& state = g.g_BoughtSlot[static_cast<size_t>(i)];
  const int kind = item_kind(state);
  if (!is_power_up(kind)) return 0;
  const SlotUse& use = kUses[static_cast<size_t>(kind)];
  if (kind == kItemMultiBall && use.refused(g)) return 0;  // silently
  // A slot holds a kind only while units remain; one emptied behind the
  // shop's back (a damaged save) has nothing to give.
  if (use.refused(g) || RecoverAmount(stock_of(g, kind)) <= 0) {
    PlaySfx(w, "snd_MenuError");
    return 0;
  }
  // The use takes its units first and the slot is emptied next, so the save records both changes
  // together.
  use.use(w, kind);
  state = kSlotEmpty;
  SaveGame(w);
  PlaySfx(w, "snd_MenuOk");
  return 1;
}

void GameSlot::on_create(eng::World& w) {
  slot = index_of(type_name());
  sprite = &w.sprite("spr_GameSlot");
  image_index = 0;
  image_speed = 0;
  image_xscale = image_yscale = kSlotScale;
  depth = -50;
  const double state = G(w).g_BoughtSlot[static_cast<size_t>(slot)];
  if (state == kSlotLocked) {
    // The padlock is drawn to the slot's size, in front of it.
    const eng::SpriteInfo& lock = w.sprite("spr_Locked");
    // The slot is drawn 48 px wide; a padlock picture 96 px wide would get the scale 0.5.
    Locked& l = AddPadlock(w, slot, x, y, sprite->width * kSlotScale / lock.width);
    l.depth = depth - 1;
  } else if (state >= 0) {
    // An empty or locked slot leaves last_item at -1, so there is no kind for the timer to put
    // back.
    last_item = state;
  }
}

void GameSlot::on_input(eng::World& w) {
  const eng::Input& in = w.input();
  if (in.pointer_pressed()) armed_ = false;  // armed again if the press lands here
  if (in.pressed(kSlotKeys[static_cast<size_t>(slot)])) Touch(w);
}

void GameSlot::on_released(eng::World& w) {
  // A release counts only if the latest press landed on this slot, so sliding here from elsewhere
  // does nothing. Clearing the flag first gives one use per press.
  if (!armed_) return;
  armed_ = false;
  Touch(w);
}

void GameSlot::Touch(eng::World& w) {
  if (MessageBoxOpen(w)) return;
  // An empty or locked slot stays silent; the error sound is kept for a held power-up that cannot
  // be used now.
  if (!is_power_up(item_kind(G(w).g_BoughtSlot[static_cast<size_t>(slot)]))) return;
  const Control* control = TheControl(w);
  const Bat* bat = TheBat(w);
  if (!control || control->go != 1 || !bat || bat->death != 0) {
    PlaySfx(w, "snd_MenuError");
    return;
  }
  // Starts the refill wait only after a real use, so a refusal leaves the timer alone.
  if (GameUseSlot(w, slot) == 1) timer[0] = kFps;
}

void GameSlot::on_timer(eng::World& w, int i) {
  if (i != 0) return;
  Globals& g = G(w);
  const int kind = item_kind(last_item);
  // The stock is read again because the use has lowered it: if that took the last unit, the slot
  // stays empty.
  if (g.g_ItemsAutoReFill != 0 && is_power_up(kind) && RecoverAmount(stock_of(g, kind)) > 0)
    g.g_BoughtSlot[static_cast<size_t>(slot)] = kind;
}

void GameSlot::on_draw(eng::World& w, eng::Draw& d) {
  draw_self(d);
  // Read from the globals at each draw, so the picture goes and returns with the slot's content.
  const int kind = item_kind(G(w).g_BoughtSlot[static_cast<size_t>(slot)]);
  if (is_power_up(kind))
    d.sprite(w.sprite(kItems[static_cast<size_t>(kind)].slot_sprite), 0, x, y, image_xscale,
             image_yscale);
}

void PlaceGameSlots(eng::World& w) {
  // The slots stand at heights 110, 168 and 226.
  for (size_t i = 0; i < kGameSlotTypes.size(); ++i)
    w.create(kGameSlotTypes[i], kSlotX, kFirstSlotY + kSlotStep * static_cast<double>(i));
}

void register_slot_types(eng::TypeRegistry& types) {
  // One class serves all three names; on_create turns the name back into the slot index.
  for (const char* t : kGameSlotTypes) types.add<GameSlot>(t);
}

}  // namespace tb

// The item kinds: the sixteen things the shop sells, one row a kind, with
// everything the shop, the save file and the play field need to know about
// each: the global that holds what the player owns of it, its keys in the
// save file and the values a saved copy may hold, its prices, its
// description and its picture in an item slot. The folders above attach
// their own behaviour by kind (play/ its uses and catches) and read the rest
// from here, so a kind is described once.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "shell/globals.h"
#include "shell/texts.h"

namespace tb {

inline constexpr int kItemKinds = 16;
inline constexpr int kPowerUpKinds = 11;  // kinds 0 to 10 go into item slots
inline constexpr int kPriceColumns = 6;
inline constexpr int kItemSlots = 3;
// The shop stops selling units and upgrades here; the packed fields could
// hold up to 15.
inline constexpr int kShopMaxAmount = 9;
inline constexpr int kShopMaxLevel = 5;
// Extra lives in every game: the shop sells up to six.
inline constexpr int kMaxExtraHealth = 6;
// The faster bat is sold up to this level; its price columns above are never
// charged.
inline constexpr int kBatSpeedLevels = 3;
// Older versions sold the faster bat up to level 5; a file from one still
// loads, and the start-up fix-ups turn levels 4 and 5 into level 3 and coins.
inline constexpr int kOldBatSpeedLevels = 5;

// A slot's state: a power-up kind while it holds one, else one of these.
inline constexpr double kSlotEmpty = -1;
inline constexpr double kSlotLocked = -2;

// Named after the globals that hold what the player owns of each kind.
enum ItemKind : int {
  kItemMultiBall,
  kItemReduceSpeed,
  kItemBallCapture,
  kItemExtraLife,
  kItemBarFire,
  kItemBallDestroy,
  kItemCoinsAttract,
  kItemBarLong,
  kItemBallSave,
  kItemDoubleCoins,
  kItemProtection,
  kItemSlot1,
  kItemSlot2,
  kItemSlot3,
  kItemBarExtraHealth,
  kItemBarExtraSpeed,
};

// The packed value of a power-up: level * 256 + amount, each field in four
// bits.
inline constexpr int64_t kPackedFieldMask = 15;
inline constexpr int kPackedLevelShift = 8;

// The values a saved copy of a kind's global may hold; anything else is
// damage, and the value is reset to what a new player holds.
namespace guard {
constexpr bool any(double) { return true; }
constexpr bool non_negative(double v) { return v >= 0; }
constexpr bool slot_state(double v) { return v >= kSlotLocked && v <= kPowerUpKinds - 1; }
constexpr bool extra_lives(double v) { return v >= 0 && v <= kMaxExtraHealth; }
constexpr bool bat_speed(double v) { return v >= 0 && v <= kOldBatSpeedLevels; }
// Both fields in their four bits, the level as the shop sells it.
constexpr bool packed(double v) {
  if (v < 0) return false;
  const auto bits = static_cast<int64_t>(v);
  constexpr int64_t kFields = kPackedFieldMask | (kPackedFieldMask << kPackedLevelShift);
  return (bits & ~kFields) == 0 && (bits >> kPackedLevelShift) <= kShopMaxLevel;
}
}  // namespace guard

// One number of the save file, kept under two keys of a section.
struct SaveKeys {
  int check;  // the number of its damage message; -1: reset without one
  const char* section;
  const char* text_key;   // the enciphered decimal text
  const char* plain_key;  // the plain number
};

struct ItemInfo {
  double& (*stock)(Globals& g);  // what the player owns of the kind
  std::string_view name;         // the shop list's entry; empty for kinds 11 to 15
  std::string_view slot_sprite;  // its picture in an item slot; empty for kinds 11 to 15
  bool has_levels;               // upgraded from level 0 to 5 in the shop
  std::array<double, kPriceColumns> prices;
  Texts description;  // the shop's description block
  SaveKeys save;
  bool (*holds)(double);  // what a saved copy may hold
};

// `expr` is a member's path (g_BoughtSlot[0]), which parentheses would break.
#define TB_STOCK(expr) [](Globals& g) -> double& { return g.expr; }  // NOLINT(bugprone-macro-parentheses)

// By kind, 0 to 15.
inline constexpr std::array<ItemInfo, kItemKinds> kItems{{
    {TB_STOCK(g_BoughtMultiball), "MultiBall", "spr_GI_MultiBall", false,
     {200, 200, 200, 200, 200, 200},
     {"MULTIBALL##3 Balls to enhance your fight!",
      "MULTIBALL##3 Palline per aumentare la tua forza in battaglia!",
      "MULTI BOLA##3 ¡Bolas para mejorar tu pelea!"},
     // The fix-ups bring any count into 0..9.
     {6, "items", "mball", "mball1"}, guard::any},
    {TB_STOCK(g_BoughtReduceSpeed), "Reduce Ball Speed", "spr_GI_SpeedReduce", false,
     {500, 500, 500, 500, 500, 500},
     {"REDUCE SPEED##Help yourself with a low speed.",
      "RIDUCE VELOCITA'##Aiutati abbassando la velocita' della pallina.",
      "REDUCIR VELOCIDAD##Ayúdate con una baja velocidad"},
     // The fix-ups cap it at 9.
     {14, "items", "redspeed", "redspeed1"}, guard::non_negative},
    {TB_STOCK(g_BoughtBallCapture), "Ball Capture", "spr_GI_Capture", true,
     {100, 150, 250, 400, 650, 1000},
     {"BALL CAPTURE##Stop the ball at each touch!",
      "CATTURA PALLINA##Ferma la pallina ad ogni tocco!",
      "CAPTURAR BOLA##¡Detén la bola con cada toque!"},
     {7, "items", "capture", "capture1"}, guard::packed},
    {TB_STOCK(g_BoughtExtraLife), "Life", "spr_GI_Energy", false,
     {5000, 5000, 5000, 5000, 5000, 5000},
     {"EXTRA LIFE##WOW an Extra life!", "VITA EXTRA##Wow un vita Extra!",
      "VIDA EXTRA##¡WOW una Vida extra!"},
     {15, "items", "extralife", "extralife1"}, guard::packed},
    {TB_STOCK(g_BoughtBarFire), "Fire", "spr_GI_Fire", true,
     {250, 500, 750, 1000, 1500, 2000},
     {"FIRE CANNONS##Transform your hero in a fire HERO!",
      "CANNONI##Trasforma il tuo eroe in un eroe armato!",
      "CAÑONES DE FUEGO##¡Transforma a tu Héroe en un HÉROE de fuego!"},
     {11, "items", "fire", "fire1"}, guard::packed},
    {TB_STOCK(g_BoughtBallDestroy), "Heavy Ball", "spr_GI_Destroy", true,
     {300, 450, 600, 750, 1000, 1150},
     {"HEAVY BALL##Passes through the bricks!", "PALLA PESANTE##Passa attraverso i mattoni!",
      "BOLA PESADA##¡Pasa a través de ladrillos!"},
     {8, "items", "destroy", "destroy1"}, guard::packed},
    {TB_STOCK(g_BoughtCoinsAttract), "Coin Attractor", "spr_GI_CoinAttract", true,
     {250, 500, 800, 1200, 1750, 2500},
     {"COIN ATTRACTOR##Do not lose any coin, catch them all!",
      "ATTRAE MONETE##Non perdere alcune moneta, acchiappale tutte!",
      "ATRACTOR DE MONEDAS##No pierdas ninguna moneda, ¡atrápalas todas!"},
     {13, "items", "attract", "attract1"}, guard::packed},
    {TB_STOCK(g_BoughtBarLong), "Large Bat", "spr_GI_BarLong", true,
     {100, 200, 300, 400, 500, 600},
     {"EXTENSION##Enlarge your Bat size!",
      "ESPANSIONE##Aumenta la dimensione della tua barretta.",
      "EXTENSIÓN##¡Incrementa el tamaño de tu Bate!"},
     {9, "items", "long", "long1"}, guard::packed},
    {TB_STOCK(g_BoughtBallSave), "Ball Safe", "spr_GI_Safe", true,
     {200, 350, 500, 750, 1000, 1500},
     {"BALL SAFE##Need help? Safe your life with a ball safe!",
      "PALLA SALVA##Hai bisogno di aiuto? Salva la vita con la magia!",
      "BOLA SEGURA##¿Necesitas ayuda? ¡Asegura tu vida con una bola segura!"},
     {10, "items", "safe", "safe1"}, guard::packed},
    {TB_STOCK(g_BoughtDoubleCoins), "2X Coins", "spr_GI_2X", true,
     {250, 500, 750, 1000, 1500, 2000},
     {"2X COINS##Double your coins when are captured!",
      "MONETINE DOPPIE##Raddoppia le monete che raccogli!",
      "MONEDAS X2##¡Duplica tus monedas al capturarlas!"},
     {12, "items", "2x", "2x1"}, guard::packed},
    {TB_STOCK(g_BoughtProtection), "Protection", "spr_GI_Protection", true,
     {100, 200, 300, 400, 500, 600},
     {"BARRIER##Avoid the capture of bad items!", "BARRIERA##Evita di catturare oggetti cattivi!",
      "BARRERA##¡Evita la captura de objetos malos!"},
     {17, "items", "protection", "protection1"}, guard::packed},
    {TB_STOCK(g_BoughtSlot[0]), "", "", false,
     {750, 750, 750, 750, 750, 750},
     {"SLOT 1##Unlock the slot 1.", "SLOT 1##Sblocca lo slot 1.", "SLOT 1##Desbloquea el slot 1."},
     {3, "items", "slot01", "slot11"}, guard::slot_state},
    {TB_STOCK(g_BoughtSlot[1]), "", "", false,
     {2500, 2500, 2500, 2500, 2500, 2500},
     {"SLOT 2##Unlock the slot 2.", "SLOT 2##Sblocca lo slot 2.", "SLOT 2##Desbloquea el slot 2."},
     {4, "items", "slot02", "slot12"}, guard::slot_state},
    {TB_STOCK(g_BoughtSlot[2]), "", "", false,
     {5000, 5000, 5000, 5000, 5000, 5000},
     {"SLOT 3##Unlock the slot 3.", "SLOT 3##Sblocca lo slot 3.", "SLOT 3##Desbloquea el slot 3."},
     {5, "items", "slot03", "slot13"}, guard::slot_state},
    {TB_STOCK(g_BarExtraHealth), "", "", false,
     {5000, 5000, 5000, 5000, 5000, 5000},
     {"EXTRA LIFE##Buy an extra life.", "VITA EXTRA##Compra una vita extra.",
      "VIDA EXTRA##Compra una vida extra."},
     {16, "items", "extrahealth", "extrahealth1"}, guard::extra_lives},
    {TB_STOCK(g_BarExtraSpeed), "", "", false,
     {250, 500, 750, 1500, 2000, 3000},
     {"INCREASE SPEED##Increase your side movement speed.",
      "INCREMENTA VELOCITA'##Incrementa la tua velocita' di movimento.",
      "INCREMENTAR VELOCIDAD##Incrementa la velocidad de movimiento de tu lado."},
     {18, "bar", "speed", "speed1"}, guard::bat_speed},
}};

#undef TB_STOCK

static_assert(std::tuple_size_v<PriceTable> == kItemKinds &&
                  std::tuple_size_v<PriceTable::value_type> == kPriceColumns,
              "g_PriceList holds a price for every kind and level");
static_assert(std::tuple_size_v<SlotStates> == kItemSlots, "one slot state a slot");
static_assert(kItemSlot3 - kItemSlot1 + 1 == kItemSlots, "one kind a slot");

// A kind held in a global (a real) as an index: -1 unless it is a whole
// number from 0 to 15. Every routine checks kinds through it, so a bad
// g_SelectedItem or slot state never indexes out of bounds.
int item_kind(double kind);
inline bool is_power_up(int kind) { return kind >= 0 && kind < kPowerUpKinds; }
inline bool is_slot(int kind) { return kind >= kItemSlot1 && kind <= kItemSlot3; }

// The global that holds what the player owns of a kind; null for no kind.
double* owned_state(Globals& g, int kind);
const double* owned_state(const Globals& g, int kind);

}  // namespace tb

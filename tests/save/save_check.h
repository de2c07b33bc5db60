// What start-up must leave behind whatever the save file held: every saved
// global within what the game can use, and a table in its list's order.
// Shared by the damaged-file tests and the fuzzer.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/services/highscores.h"
#include "save/save.h"
#include "shell/globals.h"

namespace savetest {

// Both bounds are inclusive. The finite test comes first because an infinity equals its own trunc;
// NaN fails it too. With bounds 0 and 9, 9 passes, 2.5 fails since trunc gives 2, and -1 fails the
// lower bound.
inline bool whole_in(double v, double lo, double hi) {
  return std::isfinite(v) && std::trunc(v) == v && v >= lo && v <= hi;
}

// Two four-bit fields, one at the bottom of each byte, with the upper one at most 5. 259 is
// 1*256+3 and passes; 16 sets a bit between the fields and fails; 2305 is 9*256+1 and fails on the
// upper field. The range test comes first so that the cast gets a value an int64_t can hold.
inline bool packed_ok(double v) {
  if (!whole_in(v, 0, 0x0F0F)) return false;
  const auto bits = static_cast<int64_t>(v);
  return (bits & ~int64_t{0x0F0F}) == 0 && (bits >> 8) <= 5;
}

// "" when sane, else what is wrong.
inline std::string insane_globals(const tb::Globals& g, const eng::HighScoreList& list) {
  // 2 to the power 53: up to this size a double holds every whole number exactly.
  constexpr double kBig = 9007199254740992.0;
  if (!whole_in(g.g_Score, 0, kBig)) return "g_Score";
  if (!whole_in(g.g_TotalCoins, 0, kBig)) return "g_TotalCoins";
  if (!whole_in(g.g_ScoreToBeSent, -1, kBig)) return "g_ScoreToBeSent";
  for (double s : g.g_BoughtSlot)
    if (!whole_in(s, -2, 10)) return "g_BoughtSlot";
  if (!whole_in(g.g_BoughtMultiball, 0, 9)) return "g_BoughtMultiball";
  if (!whole_in(g.g_BoughtReduceSpeed, 0, 9)) return "g_BoughtReduceSpeed";
  for (double v : {g.g_BoughtBallCapture, g.g_BoughtBallDestroy, g.g_BoughtBarLong,
                   g.g_BoughtBallSave, g.g_BoughtBarFire, g.g_BoughtDoubleCoins,
                   g.g_BoughtCoinsAttract, g.g_BoughtExtraLife, g.g_BoughtProtection})
    if (!packed_ok(v)) return "a packed item value";
  if (!whole_in(g.g_BarExtraHealth, 0, 6)) return "g_BarExtraHealth";
  if (!whole_in(g.g_BarExtraSpeed, 0, 3)) return "g_BarExtraSpeed";
  if (!whole_in(g.g_BarExtraTime, -kBig, kBig)) return "g_BarExtraTime";
  if (!whole_in(g.g_BarExtraLucky, -kBig, kBig)) return "g_BarExtraLucky";
  // Options need only be finite here; they are not held to 0 or 1.
  for (double o : {g.g_MusicOnOff, g.g_SFXOnOff, g.g_ItemsAutoReFill, g.g_InGameTutorial})
    if (!std::isfinite(o)) return "an option";
  // The size is settled before the loop, which reads ranks 1 to 10.
  if (list.size() != 10) return "the high-score list";
  for (int r = 0; r < 10; ++r) {
    const auto& row = g.g_HighScoreTable[static_cast<size_t>(r)];
    if (row[0] != list.name(r + 1) || row[1] != tb::WholeText(list.score(r + 1)))
      return "row " + std::to_string(r) + " is not the list's";
    // score(r) is the row above, since ranks start at 1 and rows at 0. Equal scores are allowed.
    if (r > 0 && list.score(r + 1) > list.score(r)) return "the list's order";
  }
  return "";
}

}  // namespace savetest

/*
 * Checks the game's globals against one table of allowed ranges, and sets a single global only if
 * that brings no new fault. GlobalsOutOfRange walks the globals with ForEachGlobal, and the
 * overloads of Checker's visit pick the test by the value's type, taking arrays and lists apart
 * until single numbers and texts remain. SetGlobalInRange runs that same walk before and after a
 * trial change on a copy. Nothing but the table is kept between calls.
 */
#include "app/global_ranges.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "app/state_io.h"
#include "engine/services/ini.h"
#include "shell/scenes.h"

namespace tb {
namespace {

// Both ends belong to the range.
struct Range {
  double lo, hi;
};

// Whole numbers stay exact up to 2^53 in a double; balances, scores and
// prices are kept below it (the save file holds them there too).
constexpr double kBig = 9007199254740992.0;
// Frame counts of timers and power-ups: far more than a game lasts.
constexpr double kFrames = 1e9;
// Level x 256 + amount, each in four bits, at most level 5.
constexpr double kPacked = 5 * 256 + 15;

// Every number global, and every element of a number array, by name. A
// global missing here is out of range, so a new one needs its row.
const std::map<std::string_view, Range>& ranges() {
  // Built on the first call and shared after that; the keys are string literals, so the views stay
  // valid. An array has one row for all its elements. A packed row bounds the whole number: 5 *
  // 256 + 15 = 1295 is the largest value that passes.
  static const std::map<std::string_view, Range> table = {
      {"g_LanguageSelected", {0, 2}},
      {"g_MusicOnOff", {0, 1}},
      {"g_SFXOnOff", {0, 1}},
      {"g_ItemsAutoReFill", {0, 1}},
      {"g_InGameTutorial", {0, 1}},
      {"g_LastMusicIndex", {-1, kBig}},  // a sound handle
      {"g_ExitGame", {0, 2}},
      {"g_FadeSpeed", {0, 1}},
      {"g_FadeWhatNext", {-1, kFrames}},
      {"g_FadeNextRoom", {0, kRoomCount - 1}},
      {"g_FadeWidth", {0, 100000}},
      {"g_FadeHeight", {0, 100000}},
      {"g_TotalCoins", {0, kBig}},
      {"g_PriceList", {0, kBig}},
      {"g_BoughtSlot", {-2, 10}},
      {"g_BoughtMultiball", {0, kPacked}},
      {"g_BoughtReduceSpeed", {0, kPacked}},
      {"g_BoughtBallCapture", {0, kPacked}},
      {"g_BoughtExtraLife", {0, kPacked}},
      {"g_BoughtBarFire", {0, kPacked}},
      {"g_BoughtBallDestroy", {0, kPacked}},
      {"g_BoughtCoinsAttract", {0, kPacked}},
      {"g_BoughtBarLong", {0, kPacked}},
      {"g_BoughtBallSave", {0, kPacked}},
      {"g_BoughtDoubleCoins", {0, kPacked}},
      {"g_BoughtProtection", {0, kPacked}},
      {"g_BarExtraHealth", {0, 6}},
      {"g_BarExtraSpeed", {0, 5}},
      {"g_BarExtraTime", {0, kBig}},
      {"g_BarExtraLucky", {0, kBig}},
      {"g_SelectedItem", {-1, 15}},
      {"g_HowManyStars", {-1, 5}},
      {"g_Score", {0, kBig}},
      {"g_Lives", {0, 100}},
      {"g_Coins", {-kBig, kBig}},
      {"g_AmountOfLinesCreated", {0, kBig}},
      {"g_CreateBricks", {0, kFrames}},
      {"g_CreateBadBricks", {0, kFrames}},
      {"g_BrickCanMove", {-1, kFrames}},
      {"g_BallIncreaseSpeed", {0, kFrames}},
      {"g_BallSpeed", {0, 100}},
      {"g_PauseGame", {0, 1}},
      {"g_MultiBallActive", {0, kFrames}},
      {"g_BallCapture", {0, kFrames}},
      {"g_BallDestroy", {0, kFrames}},
      {"g_BallSafe", {0, kFrames}},
      {"g_BarProtection", {0, kFrames}},
      {"g_BarExtraSize", {0, kFrames}},
      {"g_CoinsAttracted", {0, kFrames}},
      {"g_DoubleCoins", {0, kFrames}},
      {"g_Fire", {0, kFrames}},
      {"g_FireDelay", {0, kFrames}},
      {"g_CannonCreted", {0, 1}},
      {"g_BadInvertMovement", {0, kFrames}},
      {"g_BadSlowDownBar", {0, kFrames}},
      {"g_HighScoreShowInsert", {0, 2}},
      {"g_ScoreToBeSent", {-1, kBig}},
      {"g_BestScoreSubmitted", {0, kBig}},
      {"Auth", {0, 1}},
      {"AskedForLogin", {0, 1}},
      {"g_VKeyLt", {-1, 1000000}},
      {"g_VKeyRt", {-1, 1000000}},
      {"g_VKeyBt1", {-1, 1000000}},
      {"g_MessageBoxTextIndex", {0, 8}},
      {"g_MessageBoxResult", {0, 2}},
      {"g_TutoPage", {0, 64}},
  };
  return table;
}

struct Checker {
  std::vector<std::string>& out;

  // The row is found by name, which carries no index; at, such as NAME[3], only labels the
  // message.
  void number(const std::string& at, std::string_view name, double v) {
    const auto it = ranges().find(name);
    // A NaN or an infinity fails whatever the row says, and a name without a row falls through to
    // a message, so a forgotten row shows up as soon as its global is checked.
    if (it != ranges().end() && std::isfinite(v) && v >= it->second.lo && v <= it->second.hi)
      return;
    std::string why = at + " = " + eng::ini_format_real(v);
    if (it == ranges().end()) why += " (a number global without a range)";
    else why += " (" + eng::ini_format_real(it->second.lo) + " to " + eng::ini_format_real(it->second.hi) + ")";
    out.push_back(why);
  }
  void visit(const std::string& at, std::string_view name, double v) { number(at, name, v); }
  void visit(const std::string& at, std::string_view, const std::string& v) {
    // The size is in bytes, not characters; exactly 256 still passes.
    if (v.size() > kLongestGlobalText) out.push_back(at + ": a text of " + std::to_string(v.size()) + " bytes");
  }
  void visit(const std::string& at, std::string_view name, const std::vector<std::string>& v) {
    if (v.size() > 65) out.push_back(at + ": a list of " + std::to_string(v.size()) + " texts");
    // An over-long list is still checked text by text, so it can yield several messages.
    for (size_t i = 0; i < v.size(); ++i) visit(at + "[" + std::to_string(i) + "]", name, v[i]);
  }
  template <class T, size_t N>
  void visit(const std::string& at, std::string_view name, const std::array<T, N>& v) {
    // Each element goes back through visit, so its own type picks the test, and an array of arrays
    // gets labels such as NAME[1][2].
    for (size_t i = 0; i < N; ++i) visit(at + "[" + std::to_string(i) + "]", name, v[i]);
  }
};

}  // namespace

std::vector<std::string> GlobalsOutOfRange(const Globals& g) {
  std::vector<std::string> out;
  Checker c{out};
  ForEachGlobal(g, [&](const char* name, const auto& value) { c.visit(name, name, value); });
  return out;
}

std::string SetGlobalInRange(Globals& g, const std::string& name, const std::string& value) {
  // SetGlobal works on the copy, so g keeps its old values whatever fails below.
  Globals probe = g;
  if (std::string err = SetGlobal(probe, name, value); !err.empty()) return err;
  // Messages present before the set are not held against it, so a global already out of range does
  // not block setting another. A message holds the value: moving g_Lives from 200 to 300 makes a
  // new message and is refused, while moving it to 100 passes.
  const std::vector<std::string> before = GlobalsOutOfRange(g);
  for (const std::string& bad : GlobalsOutOfRange(probe))
    if (std::find(before.begin(), before.end(), bad) == before.end())
      return "out of range: " + bad;
  g = std::move(probe);
  return {};
}

}  // namespace tb

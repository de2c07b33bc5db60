// Every named global of the game, under its own name, in one object owned by
// the world. Handlers reach it through G(world); a test builds a fresh one.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct Globals {
  // Shell and options
  double g_LanguageSelected = 0;
  double g_MusicOnOff = 1;
  double g_SFXOnOff = 1;
  double g_ItemsAutoReFill = 1;
  double g_InGameTutorial = 0;
  double g_LastMusicIndex = -1;
  double g_ExitGame = 0;
  std::string SAVE_NAME;

  // Scene flow
  double g_FadeSpeed = 0.02;
  double g_FadeWhatNext = -1;
  double g_FadeNextRoom = 0;
  double g_FadeWidth = 0;
  double g_FadeHeight = 0;

  // Coins, items and shop
  double g_TotalCoins = 1000;
  std::array<std::array<double, 6>, 16> g_PriceList{};
  std::array<double, 3> g_BoughtSlot{-2, -2, -2};
  double g_BoughtMultiball = 0;
  double g_BoughtReduceSpeed = 0;
  double g_BoughtBallCapture = 0;
  double g_BoughtExtraLife = 0;
  double g_BoughtBarFire = 0;
  double g_BoughtBallDestroy = 0;
  double g_BoughtCoinsAttract = 0;
  double g_BoughtBarLong = 0;
  double g_BoughtBallSave = 0;
  double g_BoughtDoubleCoins = 0;
  double g_BoughtProtection = 0;
  double g_BarExtraHealth = 0;
  double g_BarExtraSpeed = 0;
  double g_BarExtraTime = 0;
  double g_BarExtraLucky = 0;
  double g_SelectedItem = -1;
  double g_HowManyStars = -1;

  // Play field, per game
  double g_Score = 0;
  double g_Lives = 3;
  double g_Coins = 0;
  double g_AmountOfLinesCreated = 0;
  double g_CreateBricks = 0;
  double g_CreateBadBricks = 0;
  double g_BrickCanMove = 0;
  double g_BallIncreaseSpeed = 0;
  double g_BallSpeed = 7;
  double g_PauseGame = 0;

  // Power-ups and bad items, per game
  double g_MultiBallActive = 0;
  double g_BallCapture = 0;
  double g_BallDestroy = 0;
  double g_BallSafe = 0;
  double g_BarProtection = 0;
  double g_BarExtraSize = 0;
  double g_CoinsAttracted = 0;
  double g_DoubleCoins = 0;
  double g_Fire = 0;
  double g_FireDelay = 0;
  double g_CannonCreted = 0;
  double g_BadInvertMovement = 0;
  double g_BadSlowDownBar = 0;

  // High scores, online services, dialogs
  std::array<std::array<std::string, 2>, 10> g_HighScoreTable{};
  double g_HighScoreShowInsert = 0;
  std::string g_InputName;
  double g_ScoreToBeSent = -1;
  double g_BestScoreSubmitted = 0;
  double Auth = 0;
  double AskedForLogin = 0;
  std::vector<std::string> permissions;
  double g_VKeyLt = -1;
  double g_VKeyRt = -1;
  double g_VKeyBt1 = -1;
  double g_MessageBoxTextIndex = 0;
  double g_MessageBoxResult = 0;
  double g_TutoPage = 0;

  // The eleven power-up stocks in kind order 0..10, for the code that walks them.
  std::array<double*, 11> stocks() {
    return {&g_BoughtMultiball,   &g_BoughtReduceSpeed, &g_BoughtBallCapture,
            &g_BoughtExtraLife,   &g_BoughtBarFire,     &g_BoughtBallDestroy,
            &g_BoughtCoinsAttract, &g_BoughtBarLong,    &g_BoughtBallSave,
            &g_BoughtDoubleCoins, &g_BoughtProtection};
  }
};

// A view of one global for the dump and for --set: its name and a way to
// read or write it. Arrays appear once, with their element count.
struct GlobalRef {
  enum class Kind { Number, Text, NumberArray, NumberTable, TextTable, TextList };
  std::string_view name;
  Kind kind;
  void* ptr;
};

// Every global, in the order of the inventory.
std::vector<GlobalRef> global_refs(Globals& g);

}  // namespace tb

// Every named global of the game, under its own name, in one object owned by
// the world. Handlers reach it through G(world); a test builds a fresh one.
//
// TB_GLOBALS is the one list of them: each global once, with its kind (and
// so its array shape) and its start value, in the order of the inventory
// (spec Part 1.1). The struct below, the state dump and --set
// (app/state_io.cpp, through ForEachGlobal) are all made from it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tb {

// The kinds of global.
using Number = double;
using Text = std::string;
using TextList = std::vector<std::string>;
template <size_t N>
using Numbers = std::array<double, N>;
// Price by item kind (16) and level (6), Part 3.1.
using PriceTable = std::array<std::array<double, 6>, 16>;
// Ten rows of name and score, as decimal text, Part 4.2.
using HighScoreRows = std::array<std::array<std::string, 2>, 10>;
using SlotStates = Numbers<3>;

// X(kind, name, start value)
#define TB_GLOBALS(X)                          \
  /* Shell and options */                      \
  X(Number, g_LanguageSelected, 0)             \
  X(Number, g_MusicOnOff, 1)                   \
  X(Number, g_SFXOnOff, 1)                     \
  X(Number, g_ItemsAutoReFill, 1)              \
  X(Number, g_InGameTutorial, 0)               \
  X(Number, g_LastMusicIndex, -1)              \
  X(Number, g_ExitGame, 0)                     \
  X(Text, SAVE_NAME, )                         \
  /* Scene flow */                             \
  X(Number, g_FadeSpeed, 0.02)                 \
  X(Number, g_FadeWhatNext, -1)                \
  X(Number, g_FadeNextRoom, 0)                 \
  X(Number, g_FadeWidth, 0)                    \
  X(Number, g_FadeHeight, 0)                   \
  /* Coins, items and shop */                  \
  X(Number, g_TotalCoins, 1000)                \
  X(PriceTable, g_PriceList, )                 \
  X(SlotStates, g_BoughtSlot, {-2, -2, -2})    \
  X(Number, g_BoughtMultiball, 0)              \
  X(Number, g_BoughtReduceSpeed, 0)            \
  X(Number, g_BoughtBallCapture, 0)            \
  X(Number, g_BoughtExtraLife, 0)              \
  X(Number, g_BoughtBarFire, 0)                \
  X(Number, g_BoughtBallDestroy, 0)            \
  X(Number, g_BoughtCoinsAttract, 0)           \
  X(Number, g_BoughtBarLong, 0)                \
  X(Number, g_BoughtBallSave, 0)               \
  X(Number, g_BoughtDoubleCoins, 0)            \
  X(Number, g_BoughtProtection, 0)             \
  X(Number, g_BarExtraHealth, 0)               \
  X(Number, g_BarExtraSpeed, 0)                \
  X(Number, g_BarExtraTime, 0)                 \
  X(Number, g_BarExtraLucky, 0)                \
  X(Number, g_SelectedItem, -1)                \
  X(Number, g_HowManyStars, -1)                \
  /* Play field, per game */                   \
  X(Number, g_Score, 0)                        \
  X(Number, g_Lives, 3)                        \
  X(Number, g_Coins, 0)                        \
  X(Number, g_AmountOfLinesCreated, 0)         \
  X(Number, g_CreateBricks, 0)                 \
  X(Number, g_CreateBadBricks, 0)              \
  X(Number, g_BrickCanMove, 0)                 \
  X(Number, g_BallIncreaseSpeed, 0)            \
  X(Number, g_BallSpeed, 7)                    \
  X(Number, g_PauseGame, 0)                    \
  /* Power-ups and bad items, per game */      \
  X(Number, g_MultiBallActive, 0)              \
  X(Number, g_BallCapture, 0)                  \
  X(Number, g_BallDestroy, 0)                  \
  X(Number, g_BallSafe, 0)                     \
  X(Number, g_BarProtection, 0)                \
  X(Number, g_BarExtraSize, 0)                 \
  X(Number, g_CoinsAttracted, 0)               \
  X(Number, g_DoubleCoins, 0)                  \
  X(Number, g_Fire, 0)                         \
  X(Number, g_FireDelay, 0)                    \
  X(Number, g_CannonCreted, 0)                 \
  X(Number, g_BadInvertMovement, 0)            \
  X(Number, g_BadSlowDownBar, 0)               \
  /* High scores, online services, dialogs */  \
  X(HighScoreRows, g_HighScoreTable, )         \
  X(Number, g_HighScoreShowInsert, 0)          \
  X(Text, g_InputName, )                       \
  X(Number, g_ScoreToBeSent, -1)               \
  X(Number, g_BestScoreSubmitted, 0)           \
  X(Number, Auth, 0)                           \
  X(Number, AskedForLogin, 0)                  \
  X(TextList, permissions, )                   \
  X(Number, g_VKeyLt, -1)                      \
  X(Number, g_VKeyRt, -1)                      \
  X(Number, g_VKeyBt1, -1)                     \
  X(Number, g_MessageBoxTextIndex, 0)          \
  X(Number, g_MessageBoxResult, 0)             \
  X(Number, g_TutoPage, 0)

struct Globals {
#define TB_GLOBAL_FIELD(kind, name, ...) kind name{__VA_ARGS__};
  TB_GLOBALS(TB_GLOBAL_FIELD)
#undef TB_GLOBAL_FIELD

  // The eleven power-up stocks in kind order 0..10, for the code that walks them.
  std::array<double*, 11> stocks() {
    return {&g_BoughtMultiball,   &g_BoughtReduceSpeed, &g_BoughtBallCapture,
            &g_BoughtExtraLife,   &g_BoughtBarFire,     &g_BoughtBallDestroy,
            &g_BoughtCoinsAttract, &g_BoughtBarLong,    &g_BoughtBallSave,
            &g_BoughtDoubleCoins, &g_BoughtProtection};
  }
};

// Calls f(name, global) for every global, in the order of the list; the
// global is the field itself (a double, a string, an array of them ...).
template <class G, class F>
void ForEachGlobal(G& g, F&& f) {
#define TB_GLOBAL_VISIT(kind, name, ...) f(#name, g.name);
  TB_GLOBALS(TB_GLOBAL_VISIT)
#undef TB_GLOBAL_VISIT
}

}  // namespace tb

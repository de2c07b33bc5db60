// Every named global of the game, under its own name, in one object owned by
// the world. Handlers reach it through G(world); a test builds a fresh one.
//
// TB_GLOBALS is the one list of them: each global once, with its kind (and
// so its array shape), its lifecycle and its start value, grouped as the
// game uses them. The struct below, the three resets (shell/boot.cpp and the
// lost life in play/ball.cpp, through ResetGlobals), the state dump and
// --set (app/state_io.cpp, through ForEachGlobal) are all made from it.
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
// Price by item kind (16) and level (6).
using PriceTable = std::array<std::array<double, 6>, 16>;
// Ten rows of name and score, as decimal text.
using HighScoreRows = std::array<std::array<std::string, 2>, 10>;
using SlotStates = Numbers<3>;

// The ball's speed at the start of every life; the slower-ball power-up
// never takes it below the floor, the faster-ball bad item never above the
// ceiling.
inline constexpr double kBallStartSpeed = 7;
inline constexpr double kBallSpeedFloor = 8;
inline constexpr double kBallSpeedCeiling = 15;
// Lives of a new game, before the extra lives bought in the shop.
inline constexpr double kStartLives = 3;

// When a global goes back to its start value: Start once at start-up (a
// new player's), Game at every new game and at start-up, Life at every lost
// life, every new game and start-up; Kept globals are set only by the code
// that owns them (the options and the save file, the score and lives by the
// play button, the fade by the scene flow).
enum class Lifecycle { Start, Game, Life, Kept };

// X(kind, name, lifecycle, start value)
#define TB_GLOBALS(X)                               \
  /* Shell and options */                           \
  X(Number, g_LanguageSelected, Start, 0)           \
  X(Number, g_MusicOnOff, Kept, 1)                  \
  X(Number, g_SFXOnOff, Kept, 1)                    \
  X(Number, g_ItemsAutoReFill, Kept, 1)             \
  X(Number, g_InGameTutorial, Start, 0)             \
  X(Number, g_LastMusicIndex, Start, -1)            \
  X(Number, g_ExitGame, Start, 0)                   \
  X(Text, SAVE_NAME, Kept, )                        \
  /* Scene flow */                                  \
  X(Number, g_FadeSpeed, Kept, 0.02)                \
  X(Number, g_FadeWhatNext, Kept, -1)               \
  X(Number, g_FadeNextRoom, Kept, 0)                \
  X(Number, g_FadeWidth, Kept, 0)                   \
  X(Number, g_FadeHeight, Kept, 0)                  \
  /* Coins, items and shop */                       \
  X(Number, g_TotalCoins, Start, 1000)              \
  X(PriceTable, g_PriceList, Kept, )                \
  X(SlotStates, g_BoughtSlot, Start, {-2, -2, -2})  \
  X(Number, g_BoughtMultiball, Start, 0)            \
  X(Number, g_BoughtReduceSpeed, Start, 0)          \
  X(Number, g_BoughtBallCapture, Start, 0)          \
  X(Number, g_BoughtExtraLife, Start, 0)            \
  X(Number, g_BoughtBarFire, Start, 0)              \
  X(Number, g_BoughtBallDestroy, Start, 0)          \
  X(Number, g_BoughtCoinsAttract, Start, 0)         \
  X(Number, g_BoughtBarLong, Start, 0)              \
  X(Number, g_BoughtBallSave, Start, 0)             \
  X(Number, g_BoughtDoubleCoins, Start, 0)          \
  X(Number, g_BoughtProtection, Start, 0)           \
  X(Number, g_BarExtraHealth, Start, 0)             \
  X(Number, g_BarExtraSpeed, Start, 0)              \
  X(Number, g_BarExtraTime, Start, 0)               \
  X(Number, g_BarExtraLucky, Start, 0)              \
  X(Number, g_SelectedItem, Start, -1)              \
  X(Number, g_HowManyStars, Start, -1)              \
  /* Play field */                                  \
  X(Number, g_Score, Kept, 0)                       \
  X(Number, g_Lives, Kept, kStartLives)             \
  X(Number, g_Coins, Game, 0)                       \
  X(Number, g_AmountOfLinesCreated, Game, 0)        \
  X(Number, g_CreateBricks, Game, 0)                \
  X(Number, g_CreateBadBricks, Game, 0)             \
  X(Number, g_BrickCanMove, Game, 0)                \
  X(Number, g_BallIncreaseSpeed, Game, 0)           \
  X(Number, g_BallSpeed, Life, kBallStartSpeed)     \
  X(Number, g_PauseGame, Game, 0)                   \
  /* Power-ups and bad items */                     \
  X(Number, g_MultiBallActive, Life, 0)             \
  X(Number, g_BallCapture, Life, 0)                 \
  X(Number, g_BallDestroy, Life, 0)                 \
  X(Number, g_BallSafe, Life, 0)                    \
  X(Number, g_BarProtection, Life, 0)               \
  X(Number, g_BarExtraSize, Life, 0)                \
  X(Number, g_CoinsAttracted, Life, 0)              \
  X(Number, g_DoubleCoins, Life, 0)                 \
  X(Number, g_Fire, Life, 0)                        \
  X(Number, g_FireDelay, Life, 0)                   \
  X(Number, g_CannonCreted, Life, 0)                \
  X(Number, g_BadInvertMovement, Life, 0)           \
  X(Number, g_BadSlowDownBar, Life, 0)              \
  /* High scores, online services, dialogs */       \
  X(HighScoreRows, g_HighScoreTable, Kept, )        \
  X(Number, g_HighScoreShowInsert, Start, 0)        \
  X(Text, g_InputName, Kept, )                      \
  X(Number, g_ScoreToBeSent, Kept, -1)              \
  X(Number, g_BestScoreSubmitted, Start, 0)         \
  X(Number, Auth, Kept, 0)                          \
  X(Number, AskedForLogin, Kept, 0)                 \
  X(TextList, permissions, Kept, )                  \
  X(Number, g_VKeyLt, Kept, -1)                     \
  X(Number, g_VKeyRt, Kept, -1)                     \
  X(Number, g_VKeyBt1, Kept, -1)                    \
  X(Number, g_MessageBoxTextIndex, Start, 0)        \
  X(Number, g_MessageBoxResult, Start, 0)           \
  X(Number, g_TutoPage, Start, 0)

struct Globals {
#define TB_GLOBAL_FIELD(kind, name, life, ...) kind name{__VA_ARGS__};
  TB_GLOBALS(TB_GLOBAL_FIELD)
#undef TB_GLOBAL_FIELD
};

// Calls f(name, global) for every global, in the order of the list; the
// global is the field itself (a double, a string, an array of them ...).
template <class G, class F>
void ForEachGlobal(G& g, F&& f) {
#define TB_GLOBAL_VISIT(kind, name, life, ...) f(#name, g.name);
  TB_GLOBALS(TB_GLOBAL_VISIT)
#undef TB_GLOBAL_VISIT
}

// Puts every global of the lifecycle back to its start value, and no other.
inline void ResetGlobals(Globals& g, Lifecycle which) {
#define TB_GLOBAL_RESET(kind, name, life, ...) \
  if (which == Lifecycle::life) g.name = kind{__VA_ARGS__};
  TB_GLOBALS(TB_GLOBAL_RESET)
#undef TB_GLOBAL_RESET
}

}  // namespace tb

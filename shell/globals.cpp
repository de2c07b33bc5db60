/*
 * Builds a table that lets code reach the game's globals by name at run time. Each entry joins a
 * name, a kind that tells the shape of the value, and the address of the field in the Globals
 * object passed in. The addresses point into that object, so the table must not outlive it, and a
 * write through an entry changes the live value.
 */
#include "shell/globals.h"

namespace tb {

std::vector<GlobalRef> global_refs(Globals& g) {
  using K = GlobalRef::Kind;
// The # operator makes the text from the field's own identifier, so name and address cannot drift
// apart: TB_NUM(g_Score) becomes GlobalRef{"g_Score", K::Number, &g.g_Score}. Both macros rely on
// the local K and g, and are undefined after the table.
#define TB_NUM(name) GlobalRef{#name, K::Number, &g.name}
#define TB_TEXT(name) GlobalRef{#name, K::Text, &g.name}
  // This list is written by hand, not generated from TB_GLOBALS: a global added there needs its
  // own entry here, with the kind that matches its type. Arrays, tables and lists are spelled out
  // because the macros cover only single numbers and strings.
  return {
      TB_NUM(g_LanguageSelected), TB_NUM(g_MusicOnOff), TB_NUM(g_SFXOnOff),
      TB_NUM(g_ItemsAutoReFill), TB_NUM(g_InGameTutorial), TB_NUM(g_LastMusicIndex),
      TB_NUM(g_ExitGame), TB_TEXT(SAVE_NAME),
      TB_NUM(g_FadeSpeed), TB_NUM(g_FadeWhatNext), TB_NUM(g_FadeNextRoom),
      TB_NUM(g_FadeWidth), TB_NUM(g_FadeHeight),
      TB_NUM(g_TotalCoins), GlobalRef{"g_PriceList", K::NumberTable, &g.g_PriceList},
      GlobalRef{"g_BoughtSlot", K::NumberArray, &g.g_BoughtSlot},
      TB_NUM(g_BoughtMultiball), TB_NUM(g_BoughtReduceSpeed), TB_NUM(g_BoughtBallCapture),
      TB_NUM(g_BoughtExtraLife), TB_NUM(g_BoughtBarFire), TB_NUM(g_BoughtBallDestroy),
      TB_NUM(g_BoughtCoinsAttract), TB_NUM(g_BoughtBarLong), TB_NUM(g_BoughtBallSave),
      TB_NUM(g_BoughtDoubleCoins), TB_NUM(g_BoughtProtection), TB_NUM(g_BarExtraHealth),
      TB_NUM(g_BarExtraSpeed), TB_NUM(g_BarExtraTime), TB_NUM(g_BarExtraLucky),
      TB_NUM(g_SelectedItem), TB_NUM(g_HowManyStars),
      TB_NUM(g_Score), TB_NUM(g_Lives), TB_NUM(g_Coins), TB_NUM(g_AmountOfLinesCreated),
      TB_NUM(g_CreateBricks), TB_NUM(g_CreateBadBricks), TB_NUM(g_BrickCanMove),
      TB_NUM(g_BallIncreaseSpeed), TB_NUM(g_BallSpeed), TB_NUM(g_PauseGame),
      TB_NUM(g_MultiBallActive), TB_NUM(g_BallCapture), TB_NUM(g_BallDestroy),
      TB_NUM(g_BallSafe), TB_NUM(g_BarProtection), TB_NUM(g_BarExtraSize),
      TB_NUM(g_CoinsAttracted), TB_NUM(g_DoubleCoins), TB_NUM(g_Fire), TB_NUM(g_FireDelay),
      TB_NUM(g_CannonCreted), TB_NUM(g_BadInvertMovement), TB_NUM(g_BadSlowDownBar),
      GlobalRef{"g_HighScoreTable", K::TextTable, &g.g_HighScoreTable},
      TB_NUM(g_HighScoreShowInsert), TB_TEXT(g_InputName), TB_NUM(g_ScoreToBeSent),
      TB_NUM(g_BestScoreSubmitted), TB_NUM(Auth), TB_NUM(AskedForLogin),
      GlobalRef{"permissions", K::TextList, &g.permissions},
      TB_NUM(g_VKeyLt), TB_NUM(g_VKeyRt), TB_NUM(g_VKeyBt1),
      TB_NUM(g_MessageBoxTextIndex), TB_NUM(g_MessageBoxResult), TB_NUM(g_TutoPage),
  };
#undef TB_NUM
#undef TB_TEXT
}

}  // namespace tb

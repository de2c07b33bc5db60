/*
 * Sets globals by name from text, as numbers, texts or array elements, and checks how text is
 * written as a JSON string. An empty result from the setter means success, anything else is the
 * refusal.
 */
#include <gtest/gtest.h>

#include "app/state_io.h"

namespace {

TEST(SetGlobal, SetsNumbersTextsAndArrayElements) {
  tb::Globals g;
  EXPECT_EQ(tb::SetGlobal(g, "g_TotalCoins", "1234"), "");
  EXPECT_EQ(g.g_TotalCoins, 1234);
  EXPECT_EQ(tb::SetGlobal(g, "g_BoughtSlot[2]", "-1"), "");
  EXPECT_EQ(g.g_BoughtSlot[2], -1);
  EXPECT_EQ(tb::SetGlobal(g, "g_PriceList[15][5]", "9"), "");
  EXPECT_EQ(g.g_PriceList[15][5], 9);
  EXPECT_EQ(tb::SetGlobal(g, "g_HighScoreTable[0][0]", "Ann"), "");
  EXPECT_EQ(g.g_HighScoreTable[0][0], "Ann");
  EXPECT_EQ(tb::SetGlobal(g, "g_InputName", "x y"), "");
  EXPECT_EQ(g.g_InputName, "x y");
}

TEST(SetGlobal, RefusesUnknownNamesWrongKindsAndBadIndexes) {
  tb::Globals g;
  const std::pair<const char*, const char*> cases[] = {
      {"g_NoSuchThing", "1"},   {"g_TotalCoins", "lots"}, {"g_TotalCoins", ""},
      {"g_BoughtSlot[3]", "1"}, {"g_BoughtSlot", "1"},    {"g_TotalCoins[0]", "1"},
      {"g_PriceList[16][0]", "1"}, {"g_BoughtSlot[x]", "1"},
  };
  for (const auto& [name, value] : cases)
    EXPECT_NE(tb::SetGlobal(g, name, value), "") << name << "=" << value;
  // Three of the refused calls aimed at this global, which still has its starting value: a refusal
  // changes nothing.
  EXPECT_EQ(g.g_TotalCoins, 1000);
}

TEST(Json, EscapesAndRepairsText) {
  EXPECT_EQ(tb::JsonString("a\"b\\c\n"), "\"a\\\"b\\\\c\\n\"");
  EXPECT_EQ(tb::JsonString(std::string("\x01", 1)), "\"\\u0001\"");
  // A lone FF byte is not valid UTF-8; it becomes U+FFFD, whose bytes are EF BF BD.
  EXPECT_EQ(tb::JsonString("\xFF"), "\"\xEF\xBF\xBD\"");
}

}  // namespace

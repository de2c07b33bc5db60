/*
 * Feeds short texts to the script parser and to the parser of a replay's head, then checks either
 * what they fill in or the error they return. Both return an empty string on success; a refusal
 * starts with the number of the offending line, counted from 1. The last test goes to the table of
 * ranges directly, which answers with one text for each global that is out of range. The tests
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "app/global_ranges.h"
#include "app/replay.h"
#include "app/script.h"

namespace {

using Kind = tb::ScriptEvent::Kind;

TEST(Script, ReadsEveryEvent) {
  std::vector<tb::ScriptEvent> ev;
  const std::string text =
      "# a comment line\n"
      "10 key_down left\n"
      "12 key_up left   # trailing comment\n"
      "\n"
      "20 press 100 200.5\n"
      "21 move 110 200\n"
      "22 release 110 200\n"
      "30 tap MenuPlay\n"
      "31 tap Brick 3\n"
      "40 suspend on\n"
      "41 suspend off\n"
      "50 answer ok Ann # Bee\n"
      "51 answer cancel\n";
  ASSERT_EQ(tb::ParseScript(text, ev), "");
  // Thirteen lines give eleven events, as the comment line and the blank one give none. The
  // indexes below therefore count events, in the order of the lines.
  ASSERT_EQ(ev.size(), 11u);
  EXPECT_EQ(ev[0].kind, Kind::KeyDown);
  EXPECT_EQ(ev[0].key, eng::Key::Left);
  EXPECT_EQ(ev[0].frame, 10);
  EXPECT_EQ(ev[2].kind, Kind::Press);
  EXPECT_DOUBLE_EQ(ev[2].y, 200.5);
  EXPECT_EQ(ev[5].type, "MenuPlay");
  // A tap without a number gets index 0; "Brick 3" on the next line gives 3.
  EXPECT_EQ(ev[5].index, 0);
  EXPECT_EQ(ev[6].index, 3);
  EXPECT_TRUE(ev[7].on);
  EXPECT_FALSE(ev[8].on);
  EXPECT_EQ(ev[9].kind, Kind::AnswerOk);
  EXPECT_EQ(ev[9].text, "Ann # Bee");  // an answer keeps its whole text
  EXPECT_EQ(ev[10].kind, Kind::AnswerCancel);
}

TEST(Script, MalformedLinesAreReportedWithTheirNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"x key_down left\n", "line 1"},
      {"5 key_down sideways\n", "line 1"},
      {"2 wheel up\n", "line 1"},
      {"1 key_down left\n2 press 10\n", "line 2"},
      {"1 jump\n", "line 1"},
      {"# ok\n\n3 suspend maybe\n", "line 3"},
      {"1 tap\n", "line 1"},
      {"-1 key_down left\n", "line 1"},
      {"1.5 key_down left\n", "line 1"},
      // Numbers out of range, which once reached an overflowing conversion.
      {"1e300 key_down left\n", "line 1"},
      {"9.3e18 key_down left\n", "line 1"},
      {"nan key_down left\n", "line 1"},
      {"1 key_down left\n2 tap Brick 3e9\n", "line 2"},
      {"2 tap Brick nan\n", "line 1"},
      {"2 tap Brick 1.5\n", "line 1"},
      {"2 press inf 10\n", "line 1"},
      {"2 press 10 -1e7\n", "line 1"},
      {"2 move 10 10 nan\n", "line 1"},
      {"2 release 10 10 1e10\n", "line 1"},
      {"2 wheel 1e300\n", "line 1"},
      {"2 wheel nan\n", "line 1"},
      {"2 pad_axis leftx nan\n", "line 1"},
      {"2 pad_down a 1e19\n", "line 1"},
  };
  for (const auto& [text, where] : cases) {
    std::vector<tb::ScriptEvent> ev;
    const std::string err = tb::ParseScript(text, ev);
    // With 0 as its second argument rfind tries only the start of the text, so the result is 0
    // just when the error begins with the expected words. A line wrongly accepted fails too, as
    // its empty error gives npos.
    EXPECT_EQ(err.rfind(where, 0), 0u) << text << " -> " << err;
  }
}

// The largest numbers of each range are still taken.
TEST(Script, NumbersAtTheEndsOfTheirRangesAreTaken) {
  std::vector<tb::ScriptEvent> ev;
  // Frames need not rise from line to line: the first event is at 1000000000000, the others at 1.
  // That first frame also needs more than 32 bits. The optional last number of press and pad_axis
  // is the pointer, 9 and 3 here.
  ASSERT_EQ(tb::ParseScript("1000000000000 press -1000000 1e6 9\n1 tap Brick 1000000\n"
                            "1 wheel -1000\n1 pad_axis lefty -1 3\n",
                            ev),
            "");
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0].frame, 1000000000000);
  EXPECT_EQ(ev[0].pointer, 9);
  EXPECT_EQ(ev[1].index, 1000000);
  EXPECT_EQ(ev[3].pointer, 3);
}

// A replay's head is outside input too: its date and its globals are held
// to their ranges, each refusal naming its line.
TEST(ReplayHead, OutOfRangeSettingsAreRefusedWithTheirLine) {
  const std::string head = "# Tibbo Bonkle replay\n# seed 3\n";
  const std::pair<std::string, std::string> cases[] = {
      {"# set g_TotalCoins=1e300\n", "line 3: set out of range: g_TotalCoins"},
      {"# set g_TotalCoins=-1\n", "line 3: set out of range"},
      {"# set g_TotalCoins=nan\n", "line 3: set out of range"},
      {"# set g_BoughtSlot[1]=50\n", "line 3: set out of range: g_BoughtSlot[1]"},
      {"# set g_BarExtraHealth=7\n", "line 3: set out of range"},
      {"# set g_Lives=inf\n", "line 3: set out of range"},
      {"# set g_InputName=" + std::string(300, 'x') + "\n", "line 3: set out of range"},
      {"# set g_Nope=1\n", "line 3: set unknown global"},
      {"# set g_Score=1\n# set g_BoughtSlot[9]=0\n", "line 4: set wrong index"},
      {"# date 2026-13-01\n", "line 3: date"},
      {"# date 99999999999-01-01\n", "line 3: date"},
      {"# date 2026-1\n", "line 3: date"},
  };
  for (const auto& [lines, want] : cases) {
    tb::ReplayHead h;
    std::vector<tb::ScriptEvent> ev;
    const std::string err = tb::ParseReplay(head + lines, h, ev);
    EXPECT_EQ(err.rfind(want, 0), 0u) << lines << " -> " << err;
  }
  tb::ReplayHead h;
  std::vector<tb::ScriptEvent> ev;
  // Ranges belong to the single global: -1 is taken for g_BoughtSlot[2] but refused for
  // g_TotalCoins above.
  ASSERT_EQ(tb::ParseReplay(head + "# date 2026-02-03\n# set g_TotalCoins=5000\n"
                            "# set g_BoughtSlot[2]=-1\n# set g_InputName=Bo Bo\n",
                            h, ev),
            "");
  EXPECT_EQ(h.date.month, 2);
  // The date has its own field and is not counted among the three sets.
  EXPECT_EQ(h.sets.size(), 3u);
}

// Every global starts in its range, so the table is not narrower than the
// game's own start.
TEST(GlobalRanges, EveryGlobalStartsInItsRange) {
  EXPECT_EQ(tb::GlobalsOutOfRange(tb::Globals{}), std::vector<std::string>{});
  tb::Globals g;
  g.g_PriceList[3][2] = -5;
  g.g_HighScoreTable[9][0] = std::string(257, 'a');
  // The whole list is compared, so its order matters too. 9007199254740992 is 2^53, up to which a
  // double holds every whole number exactly. A text is reported by its length, not its content.
  EXPECT_EQ(tb::GlobalsOutOfRange(g),
            (std::vector<std::string>{"g_PriceList[3][2] = -5 (0 to 9007199254740992)",
                                      "g_HighScoreTable[9][0]: a text of 257 bytes"}));
}

}  // namespace

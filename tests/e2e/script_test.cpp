#include <gtest/gtest.h>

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
  ASSERT_EQ(ev.size(), 11u);
  EXPECT_EQ(ev[0].kind, Kind::KeyDown);
  EXPECT_EQ(ev[0].key, eng::Key::Left);
  EXPECT_EQ(ev[0].frame, 10);
  EXPECT_EQ(ev[2].kind, Kind::Press);
  EXPECT_DOUBLE_EQ(ev[2].y, 200.5);
  EXPECT_EQ(ev[5].type, "MenuPlay");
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
  };
  for (const auto& [text, where] : cases) {
    std::vector<tb::ScriptEvent> ev;
    const std::string err = tb::ParseScript(text, ev);
    EXPECT_EQ(err.rfind(where, 0), 0u) << text << " -> " << err;
  }
}

}  // namespace

/*
 * Checks text layout and drawing by what reaches the renderer. A fake renderer with fixed metrics
 * records the lines that eng::Draw sends it, and the tests compare their positions, colours and
 * order. A new renderer and Draw are built in each drawing test, so no lines carry over. The UTF-8
 * helpers are called directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/utf8.h"
#include "engine/gfx/draw.h"

namespace {

// Every character is 10 pixels wide, so layouts are easy to read.
class FixedWidth : public eng::NullRenderer {
 public:
  // Code points are counted, not bytes, so an accented letter of two bytes is still 10 wide.
  double text_width(int, std::string_view s) override { return 10.0 * eng::utf8_length(s); }
  double line_height(int) override { return 20; }
  struct Line {
    double x, y;
    std::string text;
    eng::Color c;
  };
  std::vector<Line> lines;
  bool draws() const override { return true; }  // it keeps the lines
  void text_line(int, double x, double y, std::string_view s, eng::Color c, double,
                 double) override {
    lines.push_back({x, y, std::string(s), c});
  }
};

TEST(Text, HashBreaksLinesAndWrappingKeepsWordsWhole) {
  FixedWidth r;
  eng::Draw d(r);
  EXPECT_EQ(d.layout("one#two", -1), (std::vector<std::string>{"one", "two"}));
  // "aaa bbb" is 70 wide and fits in 75; with " ccc" it would be 110. The space at the break is
  // dropped.
  EXPECT_EQ(d.layout("aaa bbb ccc", 75), (std::vector<std::string>{"aaa bbb", "ccc"}));
  // A word is not cut even when it is too wide: 11 letters take 110 against a limit of 30.
  EXPECT_EQ(d.layout("toolongword x", 30), (std::vector<std::string>{"toolongword", "x"}));
  EXPECT_EQ(d.layout("", -1), (std::vector<std::string>{""}));
}

TEST(Text, AlignmentAndLineSpacing) {
  FixedWidth r;
  eng::Draw d(r);
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Middle);
  d.text(100, 100, "ab#abcd", 30);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(r.lines[0].x, 90);   // 20 wide, centred on 100
  EXPECT_DOUBLE_EQ(r.lines[1].x, 80);
  // The last line counts its own height, not the spacing: 30 + 20 = 50, so the top is 100 - 25.
  EXPECT_DOUBLE_EQ(r.lines[0].y, 75);   // 50 tall block centred on 100
  EXPECT_DOUBLE_EQ(r.lines[1].y, 105);
}

TEST(Text, OutlinedTextIsFourDarkCopiesThenWhite) {
  FixedWidth r;
  eng::Draw d(r);
  d.text_outlined(50, 50, "x", 2, eng::Color{129, 66, 56});
  ASSERT_EQ(r.lines.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.lines[i].c, (eng::Color{129, 66, 56}));
    EXPECT_DOUBLE_EQ(std::abs(r.lines[i].x - 50), 2);
    EXPECT_DOUBLE_EQ(std::abs(r.lines[i].y - 50), 2);
  }
  // White comes last so that it lies on top of the dark copies.
  EXPECT_EQ(r.lines[4].c, eng::kWhite);
  EXPECT_DOUBLE_EQ(r.lines[4].x, 50);
}

TEST(Text, BorderedTextIsEightDarkCopiesRoundItThenWhite) {
  FixedWidth r;
  eng::Draw d(r);
  d.text_bordered(50, 50, "x", 3, eng::Color{40, 16, 14});
  ASSERT_EQ(r.lines.size(), 9u);
  std::set<std::pair<double, double>> offsets;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(r.lines[i].c, (eng::Color{40, 16, 14}));
    offsets.insert({r.lines[i].x - 50, r.lines[i].y - 50});
  }
  // Across, down and the diagonals, in whole pixels, so no side is left open.
  const std::set<std::pair<double, double>> ring = {{-3, 0}, {3, 0},  {0, -3}, {0, 3},
                                                    {-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
  // The diagonals are 3 / sqrt(2), about 2.12, rounded to 2. A set drops duplicates, so matching
  // it also proves the eight offsets differ.
  EXPECT_EQ(offsets, ring);
  EXPECT_EQ(r.lines[8].c, eng::kWhite);
  EXPECT_DOUBLE_EQ(r.lines[8].x, 50);
  EXPECT_DOUBLE_EQ(r.lines[8].y, 50);
}

TEST(Utf8, CountsCodePointsAndRepairsBadBytes) {
  EXPECT_EQ(eng::utf8_length("caff\xC3\xA8"), 5u);          // caffè
  EXPECT_EQ(eng::utf8_prefix("\xC3\xA8\xC3\xA8\xC3\xA8", 2), "\xC3\xA8\xC3\xA8");
  // The literal is split because a hex escape would otherwise take the b as another digit.
  EXPECT_EQ(eng::utf8_sanitize("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(eng::utf8_sanitize("\xC3"), "\xEF\xBF\xBD");   // cut short
  // These bytes would encode a surrogate, which UTF-8 forbids; each of the three is replaced on
  // its own.
  EXPECT_EQ(eng::utf8_sanitize("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace

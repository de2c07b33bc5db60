/*
 * Checks how a high-score list orders, limits and returns its entries. Tests add names and scores,
 * read the list back from rank 1 down to its size, and compare the result with rows built by small
 * helpers. Those helpers start from a full table of ten, so a case can state just the entry that
 * is added and the place where it should land. Adding a table again in its own order must give the
 * same table, which depends on equal scores going below earlier ones.
 */
#include "engine/services/highscores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

using Entries = std::vector<std::pair<std::string, double>>;

Entries listed(const HighScoreList& list) {
  Entries out;
  // Ranks count from 1, so the loop includes size() itself.
  for (int rank = 1; rank <= list.size(); ++rank)
    out.emplace_back(list.name(rank), list.score(rank));
  return out;
}

// The ten rows a new player's table starts with.
Entries default_table() {
  Entries rows;
  // Row 0 scores 100000, row 5 scores 50000 and row 9 scores 10000; the cases below rely on these
  // values.
  for (int r = 0; r < 10; ++r) rows.emplace_back("KDX", 100000 - 10000 * r);
  return rows;
}

// The rows with one more entry at a place, cut to ten.
Entries with(Entries rows, size_t at, std::pair<std::string, double> entry) {
  // The place counts from 0 and may not be past the end. At 9, the old last row moves to 10 and
  // the resize drops it.
  rows.insert(rows.begin() + static_cast<long>(at), std::move(entry));
  rows.resize(std::min<size_t>(rows.size(), 10));
  return rows;
}

// Unlike with(), this leaves eleven rows: they are the entries to add, and the list under test
// must do the cutting.
Entries plus(Entries rows, std::pair<std::string, double> entry) {
  rows.push_back(std::move(entry));
  return rows;
}

TEST(HighScoreList, KeepsTheTenBestSortedAndTiesBelow) {
  struct Case {
    std::string what;
    Entries adds, expected;
  };
  const Entries full = default_table();
  // In the tie case 50000 already stands at index 5, so the new entry belongs at index 6 and the
  // row with 10000 falls out.
  const std::vector<Case> cases = {
      {"sorted best first", {{"a", 50}, {"b", 200}, {"c", 100}},
       {{"b", 200}, {"c", 100}, {"a", 50}}},
      {"an equal score goes below every equal one",
       {{"a", 100}, {"b", 100}, {"c", 150}, {"d", 100}},
       {{"c", 150}, {"a", 100}, {"b", 100}, {"d", 100}}},
      {"negative and fractional scores", {{"a", -5}, {"b", 0.5}, {"c", 0}},
       {{"b", 0.5}, {"c", 0}, {"a", -5}}},
      {"equal to the last of a full list: not entered", plus(full, {"new", 10000}), full},
      {"one above the last: enters last, the old last drops out",
       plus(full, {"new", 10001}), with(full, 9, {"new", 10001})},
      {"a new best pushes everyone down", plus(full, {"new", 1e6}), with(full, 0, {"new", 1e6})},
      {"a tie in the middle goes below it", plus(full, {"new", 50000}),
       with(full, 6, {"new", 50000})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HighScoreList list;
    for (const auto& [name, score] : c.adds) list.add(name, score);
    EXPECT_EQ(listed(list), c.expected);
  }
}

TEST(HighScoreList, AScoreThatIsNotANumberRanksLast) {
  HighScoreList list;
  // Added first on purpose: every ordered comparison with NaN is false, so later scores rise above
  // it only if the list treats it specially.
  list.add("nan", NAN);
  list.add("a", 1);
  list.add("b", -1e300);
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list.name(1), "a");
  EXPECT_EQ(list.name(2), "b");
  EXPECT_EQ(list.name(3), "nan");
  // NaN does not equal itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(list.score(3)));
}

TEST(HighScoreList, RebuildingFromATableKeepsItsOrder) {
  const Entries table = {{"ann", 500}, {"bob", 500}, {"cy", 500}, {"di", 400}};
  HighScoreList list;
  // This score would take rank 1 if clear() left it behind.
  list.add("stale", 9999);
  list.clear();
  EXPECT_EQ(list.size(), 0);
  for (const auto& [name, score] : table) list.add(name, score);
  EXPECT_EQ(listed(list), table);
}

TEST(HighScoreList, RanksOutsideTheListReadEmpty) {
  HighScoreList list;
  EXPECT_EQ(list.name(1), "");
  EXPECT_EQ(list.score(1), 0);
  for (const auto& [name, score] : default_table()) list.add(name, score);
  // 5 is below the tenth score of 10000, so the full list must turn it away.
  list.add("eleventh", 5);
  ASSERT_EQ(list.size(), 10);
  EXPECT_EQ(list.score(10), 10000);
  EXPECT_EQ(list.name(10), "KDX");
  for (const int rank : {0, -1, 11, 1000}) {
    EXPECT_EQ(list.name(rank), "") << rank;
    EXPECT_EQ(list.score(rank), 0) << rank;
  }
  list.clear();
  list.add("only", 7);
  // Rank 2 was filled before clear(), so this would show an old row still being readable.
  EXPECT_EQ(list.name(2), "");
  EXPECT_EQ(list.score(2), 0);
}

}  // namespace
}  // namespace eng

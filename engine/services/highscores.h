// The high-score list: the ten best (name, score) entries, best first. The
// game's table on file is a mirror of it, rebuilt by clearing the list and
// adding the rows in order.
#pragma once

#include <string>
#include <vector>

namespace eng {

class HighScoreList {
 public:
  static constexpr int kCapacity = 10;

  void clear() { entries_.clear(); }
  // Places the entry by its score and keeps the ten best. An entry whose
  // score equals one already listed goes below it, so rebuilding the list
  // from a table keeps the table's order, and a newcomer must beat a score
  // to pass it.
  void add(std::string name, double score);

  // Rank 1 is the best. Out of range or not yet filled: "" and 0.
  std::string name(int rank) const;
  double score(int rank) const;
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    std::string name;
    double score = 0;
  };
  const Entry* at(int rank) const;

  std::vector<Entry> entries_;
};

}  // namespace eng

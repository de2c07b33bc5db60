#include "engine/services/highscores.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// A score that is not a number ranks below every other, so one bad entry
// cannot break the order of the rest.
double rank_key(double score) {
  return std::isnan(score) ? -std::numeric_limits<double>::infinity() : score;
}

}  // namespace

void HighScoreList::add(std::string name, double score) {
  // The first entry scoring strictly less: equal scores stay above.
  const double key = rank_key(score);
  const auto pos = std::find_if(entries_.begin(), entries_.end(),
                                [key](const Entry& e) { return rank_key(e.score) < key; });
  entries_.insert(pos, Entry{std::move(name), score});
  if (size() > kCapacity) entries_.pop_back();
}

const HighScoreList::Entry* HighScoreList::at(int rank) const {
  if (rank < 1 || rank > size()) return nullptr;
  return &entries_[static_cast<size_t>(rank - 1)];
}

std::string HighScoreList::name(int rank) const {
  const Entry* e = at(rank);
  return e ? e->name : std::string();
}

double HighScoreList::score(int rank) const {
  const Entry* e = at(rank);
  return e ? e->score : 0;
}

}  // namespace eng

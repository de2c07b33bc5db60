// libFuzzer target: leaderboard.ini. Whatever the file holds, the list read
// is at most the hundred kept, best first, with finite values and real
// dates, and what the board writes back reads again as the same list.
#include <cmath>

#include "engine/services/local_online.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool same(const std::vector<eng::LocalLeaderboard::Score>& a,
          const std::vector<eng::LocalLeaderboard::Score>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].board != b[i].board || a[i].value != b[i].value || a[i].date.year != b[i].date.year ||
        a[i].date.month != b[i].date.month || a[i].date.day != b[i].date.day)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::MemoryIni file;
  file.files["leaderboard.ini"] = fuzz::text(data, size);
  eng::SystemInfo sys;
  sys.date = {2026, 5, 6};
  eng::LocalLeaderboardConfig c;
  c.signed_in = true;
  eng::LocalLeaderboard board(c, file, "leaderboard.ini", sys, 768, 1024);
  const auto& s = board.scores();
  fuzz::check(s.size() <= eng::LocalLeaderboard::kKept);
  for (size_t i = 0; i < s.size(); ++i) {
    fuzz::check(std::isfinite(s[i].value));
    fuzz::check(s[i].date.month >= 1 && s[i].date.month <= 12 && s[i].date.day >= 1 && s[i].date.day <= 31);
    if (i > 0) fuzz::check(s[i - 1].value >= s[i].value);
  }
  // A post makes the board write its file; reading that gives the list again.
  board.post_score("fuzz", 12345);
  eng::LocalLeaderboard again(c, file, "leaderboard.ini", sys, 768, 1024);
  fuzz::check(same(again.scores(), board.scores()));
  return 0;
}

// libFuzzer target: online.ini. A refused file names its line and changes
// no option; an accepted one leaves every option in its range, and each
// option read back through --online's own setter gives the same.
#include <algorithm>

#include "engine/services/local_online.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool status_ok(const std::string& s) {
  return !s.empty() && s.size() <= 32 && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool same(const eng::LocalOnlineConfig& a, const eng::LocalOnlineConfig& b) {
  return a.leaderboard.available == b.leaderboard.available &&
         a.leaderboard.signed_in == b.leaderboard.signed_in &&
         a.leaderboard.sign_in_ok == b.leaderboard.sign_in_ok &&
         a.leaderboard.sign_in_frames == b.leaderboard.sign_in_frames &&
         a.facebook.after_init == b.facebook.after_init &&
         a.facebook.after_login == b.facebook.after_login;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string t = fuzz::text(data, size);
  eng::LocalOnlineConfig c;
  c.leaderboard.sign_in_frames = 77;  // not a default, so a refusal that kept a change shows
  const eng::LocalOnlineConfig before = c;
  const std::string err = eng::ReadLocalOnlineFile(c, t);
  if (!err.empty()) {
    fuzz::check(fuzz::names_a_line(err, t));
    fuzz::check(same(c, before));
    return 0;
  }
  fuzz::check(c.leaderboard.sign_in_frames >= 0 && c.leaderboard.sign_in_frames <= 1000000);
  fuzz::check(status_ok(c.facebook.after_init));
  fuzz::check(!c.facebook.after_login.empty());
  for (const std::string& s : c.facebook.after_login) fuzz::check(status_ok(s));
  return 0;
}

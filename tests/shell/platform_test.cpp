#include <gtest/gtest.h>

#include <string>

#include "shell/platform.h"

namespace {

// Each kind the command line offers has a row of its own; a kind without one
// would quietly play by the fallback's rules.
TEST(PlatformRules, EveryOfferedKindHasItsOwnRow) {
  const struct {
    int kind;
    const char* config;
    std::string name;
  } cases[] = {
      {eng::kPlatformWindows, eng::kBuildDefault, "Windows"},
      {eng::kPlatformMacOs, eng::kBuildDefault, "macOS"},
      {eng::kPlatformIos, eng::kBuildDefault, "iOS"},
      {eng::kPlatformAndroid, eng::kBuildDefault, "Android"},
      {eng::kPlatformAndroid, eng::kBuildAmazon, "Android (Amazon)"},
      {eng::kPlatformTizen, eng::kBuildDefault, "Tizen"},
      // "Amazon" is a build of Android only.
      {eng::kPlatformIos, eng::kBuildAmazon, "iOS"},
      {eng::kPlatformTizen, eng::kBuildAmazon, "Tizen"},
      {2, eng::kBuildDefault, "other"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tb::RulesFor(c.kind, c.config).name, c.name) << c.kind << " " << c.config;
}

// What tells the platforms apart, one column at a time.
TEST(PlatformRules, RowsDifferWhereThePlatformsDo) {
  using tb::RulesFor;
  using tb::ScoreService;
  const auto& win = RulesFor(eng::kPlatformWindows, eng::kBuildDefault);
  const auto& ios = RulesFor(eng::kPlatformIos, eng::kBuildDefault);
  const auto& play = RulesFor(eng::kPlatformAndroid, eng::kBuildDefault);
  const auto& amazon = RulesFor(eng::kPlatformAndroid, eng::kBuildAmazon);
  const auto& tizen = RulesFor(eng::kPlatformTizen, eng::kBuildDefault);
  EXPECT_TRUE(win.desktop && !win.phone && !win.leaderboard_button && !win.facebook);
  EXPECT_EQ(ios.scores, ScoreService::GameCenter);
  EXPECT_EQ(play.scores, ScoreService::GooglePlay);
  EXPECT_EQ(amazon.scores, ScoreService::None);
  EXPECT_TRUE(amazon.phone && amazon.facebook && !amazon.post_button);
  EXPECT_EQ(tizen.starting_balance, 5000);
  EXPECT_EQ(win.starting_balance, 1000);
  EXPECT_FALSE(tizen.publish_permission);
}

}  // namespace

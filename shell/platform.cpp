#include "shell/platform.h"

namespace tb {
namespace {

using S = ScoreService;

struct Row {
  int kind;
  bool amazon;  // Android's build configuration "Amazon"
  PlatformRules rules;
};

// name, phone, desktop, scores, leaderboard button, Game Center's mark, post
// button, Facebook, publish permission, starting balance, store link, store page
constexpr Row kRows[] = {
    {eng::kPlatformWindows, false,
     {"Windows", false, true, S::None, false, false, false, false, true, 1000,
      "zorbel_google_play", ""}},
    {eng::kPlatformMacOs, false,
     {"macOS", false, true, S::None, true, false, false, false, false, 1000,
      "zorbel_google_play", ""}},
    {eng::kPlatformIos, false,
     {"iOS", true, false, S::GameCenter, true, true, true, true, true, 1000, "zorbel_ios",
      "app_store_page"}},
    {eng::kPlatformAndroid, false,
     {"Android", true, false, S::GooglePlay, true, false, true, true, true, 1000,
      "zorbel_android", "google_play_page"}},
    {eng::kPlatformAndroid, true,
     {"Android (Amazon)", true, false, S::None, false, false, false, true, true, 1000,
      "zorbel_amazon", ""}},
    {eng::kPlatformTizen, false,
     {"Tizen", false, false, S::None, true, false, false, false, false, 5000,
      "zorbel_google_play", ""}},
};

// A kind the table does not know plays by the rules no row switches off.
constexpr PlatformRules kOther = {
    "other", false, false, S::None, true, false, false, true, true, 1000, "zorbel_google_play", ""};

}  // namespace

const PlatformRules& RulesFor(int platform_kind, const std::string& build_config) {
  const bool amazon = build_config == eng::kBuildAmazon;
  for (const Row& r : kRows)
    if (r.kind == platform_kind && (r.amazon == amazon || r.kind != eng::kPlatformAndroid))
      return r.rules;
  return kOther;
}

const PlatformRules& Rules(eng::World& w) {
  const eng::SystemInfo& s = w.system();
  return RulesFor(s.platform_kind, s.build_config);
}

}  // namespace tb

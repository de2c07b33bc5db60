// Which rules a platform gets: the platform kind and build configuration of
// eng::SystemInfo, read as the game's rules name them.
#pragma once

#include "engine/core/world.h"

namespace tb {

// Android or iOS.
inline bool IsPhoneBuild(eng::World& w) {
  const int kind = w.system().platform_kind;
  return kind == eng::kPlatformIos || kind == eng::kPlatformAndroid;
}
// Android with a build configuration other than "Amazon".
inline bool IsGooglePlayBuild(eng::World& w) {
  const eng::SystemInfo& s = w.system();
  return s.platform_kind == eng::kPlatformAndroid && s.build_config != eng::kBuildAmazon;
}
inline bool IsAmazonBuild(eng::World& w) {
  const eng::SystemInfo& s = w.system();
  return s.platform_kind == eng::kPlatformAndroid && s.build_config == eng::kBuildAmazon;
}
// Windows and macOS: a mouse, no touch screen.
inline bool IsDesktopBuild(eng::World& w) {
  const int kind = w.system().platform_kind;
  return kind == eng::kPlatformWindows || kind == eng::kPlatformMacOs;
}

}  // namespace tb

// System facts and services that the rules read: device language, platform
// kind, build configuration, suspension, the game's identifier, the date,
// a clock seed, ending the application. The app fills it from SDL or from
// the command line; tests set the fields directly.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

// The runtime's system type numbers.
enum PlatformKind : int {
  kPlatformWindows = 0,
  kPlatformMacOs = 1,
  kPlatformIos = 3,
  kPlatformAndroid = 4,
  kPlatformTizen = 8,
};

// Build configuration names (Android builds tell the stores apart by them).
inline constexpr const char* kBuildDefault = "Default";
inline constexpr const char* kBuildAmazon = "Amazon";

struct Date {
  int year = 2026, month = 1, day = 1;
};

struct SystemInfo {
  std::string language = "en";     // two-letter code, may be empty
  int platform_kind = kPlatformWindows;  // a PlatformKind
  std::string build_config = kBuildDefault;
  bool suspended = false;          // the system has suspended the application
  double game_id = 0;              // the game's numeric identifier
  Date date;
  uint64_t clock_seed = 1;         // what "seed from the clock" gets
  bool end_requested = false;      // ending the application was asked for
};

}  // namespace eng

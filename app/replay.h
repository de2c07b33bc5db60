// Replays: an input script headed by what else makes a run the same (seed,
// platform, language, date, start-up settings), written by --record and
// read by --replay.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "engine/services/system.h"

namespace tb {

inline constexpr std::string_view kReplayMagic = "# Tibbo Bonkle replay";

struct ReplayHead {
  std::string version;
  uint64_t seed = 0;
  int platform_kind = 0;
  std::string build_config = "Default";
  std::string language = "en";
  eng::Date date;
  int scene = -1;
  std::vector<std::pair<std::string, std::string>> sets;
  int64_t end = -1;  // the last frame, when the recording ended cleanly
};

// The head's lines, each ending in a newline.
std::string FormatReplayHead(const ReplayHead& h);

// Reads a whole replay; "" or "line N: ..." for the first fault.
std::string ParseReplay(std::string_view text, ReplayHead& head, std::vector<ScriptEvent>& events);

// What a replay's head decides for the run, over the command line's choices.
void ApplyReplayHead(const ReplayHead& h, Options& o);

}  // namespace tb

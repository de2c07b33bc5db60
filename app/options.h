// The command line: what players use and what the tests and benchmarks use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/system.h"

namespace tb {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool fullscreen = false;
  bool windowed = false;
  bool no_vsync = false;
  int64_t frames = -1;
  std::optional<uint64_t> seed;
  int scene = -1;
  int box = -1;  // the message box's content to open at the start, or none
  std::vector<std::pair<std::string, std::string>> sets;  // NAME or NAME[i], VALUE
  std::vector<std::pair<std::string, std::string>> online;  // the local services' options
  std::vector<std::pair<std::string, std::string>> links;  // setting, URL
  std::string input_file;
  std::string record_file;
  std::string replay_file;
  bool autoplay = false;
  bool bench_field = false;
  std::string dump_file;
  std::vector<std::pair<int64_t, std::string>> screenshots;  // frame, path
  std::string save_dir;
  std::optional<std::string> lang;
  std::optional<int> platform_kind;
  std::optional<std::string> build_config;
  std::optional<eng::Date> date;  // the day the run takes for today (--date, a replay's head)
  bool log_sounds = false;
  bool log_frames = false;
  std::string data_dir;
  bool stats = false;
  std::string draw;          // --draw: "auto", "gpu", "cpu"; empty: TB_DRAW, else auto
  int size_w = 0, size_h = 0;  // --size: headless pictures' size (0: the scene's)
};

// Parses argv; returns "" or a one-line error naming the option.
std::string ParseOptions(int argc, const char* const* argv, Options& out);
std::string Usage();

// "YYYY-MM-DD" to a date; false if the text is not one.
bool ParseDate(const std::string& text, eng::Date& out);

}  // namespace tb

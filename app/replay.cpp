/*
 * Turns a replay's head into "# key value" lines and back, and lays the result over the run's
 * Options. ParseReplay goes through the text twice: its own loop takes the settings from the "# "
 * lines, then ParseScript reads the same text for the events, with the head's lines as comments.
 * The loop stops at the first fault, so a refused replay may leave head partly filled while events
 * is still untouched.
 */
#include "app/replay.h"

#include "app/global_ranges.h"
#include "shell/scenes.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace tb {
namespace {

// from_chars stops at the first character it can't use, so the test of p is what refuses "12x"; a
// number too large for T is reported in ec.
template <class T>
bool whole(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string FormatReplayHead(const ReplayHead& h) {
  std::ostringstream o;
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", h.date.year, h.date.month, h.date.day);
  o << kReplayMagic << "\n"
    << "# version " << h.version << "\n"
    << "# seed " << h.seed << "\n"
    << "# platform-kind " << h.platform_kind << "\n"
    << "# build-config " << h.build_config << "\n"
    << "# lang " << h.language << "\n"
    << "# date " << date << "\n";
  if (h.scene >= 0) o << "# scene " << h.scene << "\n";
  for (const auto& [name, value] : h.sets) o << "# set " << name << "=" << value << "\n";
  return o.str();
}

std::string ParseReplay(std::string_view text, ReplayHead& head, std::vector<ScriptEvent>& events) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  bool seen_seed = false, in_head = true;
  // Takes the settings on trial; the pairs kept in head.sets are what a run applies later.
  Globals probe;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto fail = [&](const std::string& why) { return "line " + std::to_string(number) + ": " + why; };
    if (number == 1) {
      if (line != kReplayMagic) return fail("not a replay (it must begin with \"" + std::string(kReplayMagic) + "\")");
      continue;
    }
    // The first line without "# ", a blank one too, ends the head for good.
    if (line.rfind("# ", 0) != 0) {
      in_head = false;
      continue;
    }
    std::istringstream words(line.substr(2));
    std::string key, value;
    words >> key;
    std::getline(words >> std::ws, value);
    // Tested before in_head, because this line is written after the last event.
    if (key == "end") {
      if (!whole(value, head.end) || head.end < 0) return fail("end needs a frame number");
      continue;
    }
    if (!in_head) continue;  // a comment among the events
    if (key == "version") {
      head.version = value;
    } else if (key == "seed") {
      if (!whole(value, head.seed)) return fail("seed needs a whole number");
      seen_seed = true;
    } else if (key == "platform-kind") {
      if (!whole(value, head.platform_kind) || head.platform_kind < 0) return fail("platform-kind needs a number");
    } else if (key == "build-config") {
      head.build_config = value;
    } else if (key == "lang") {
      head.language = value;
    } else if (key == "date") {
      eng::Date d;
      // For YYYY-MM-DD, m is 4 and dd is 7, so the parts start at 0, 5 and 8. With no first dash,
      // the second search starts at npos and finds nothing.
      const size_t m = value.find('-'), dd = value.find('-', m == std::string::npos ? m : m + 1);
      if (m == std::string::npos || dd == std::string::npos || !whole(value.substr(0, m), d.year) ||
          !whole(value.substr(m + 1, dd - m - 1), d.month) || !whole(value.substr(dd + 1), d.day) ||
          d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        return fail("date needs YYYY-MM-DD");
      head.date = d;
    } else if (key == "scene") {
      if (!whole(value, head.scene) || !CanBeFirstScene(head.scene))
        return fail("scene needs " + std::to_string(kFirstSceneMin) + " to " +
                    std::to_string(kRoomCount - 1));
    } else if (key == "set") {
      const auto eq = value.find('=');
      if (eq == std::string::npos || eq == 0) return fail("set needs NAME=VALUE");
      // Held to the global's range: a replay comes from anyone.
      if (std::string err = SetGlobalInRange(probe, value.substr(0, eq), value.substr(eq + 1));
          !err.empty())
        return fail("set " + err);
      head.sets.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    } else {
      return fail("unknown replay setting '" + key + "'");
    }
  }
  if (number == 0) return "line 1: not a replay (the file is empty)";
  if (!seen_seed) return "line 2: the replay names no seed";
  // The whole text goes in, head included, so ParseScript's line numbers match the file's.
  return ParseScript(text, events, true);
}

void ApplyReplayHead(const ReplayHead& h, Options& o) {
  o.seed = h.seed;
  o.platform_kind = h.platform_kind;
  o.build_config = h.build_config;
  o.lang = h.language;
  o.scene = h.scene;
  o.sets = h.sets;
  o.date = h.date;
  // A frame count already set wins: with end 600, frames -1 becomes 600 and frames 100 stays.
  if (h.end >= 0 && o.frames < 0) o.frames = h.end;
}

}  // namespace tb

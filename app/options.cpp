/*
 * Reads the command line into Options and holds the help text and the date parser. ParseOptions
 * walks argv once, left to right: a chain of comparisons picks the option, the local value() takes
 * its argument, and parse_number or ParseDate turns text into values. The first error ends the
 * walk and comes back as one line, while o keeps what was stored until then, so callers must not
 * run with o after an error. Named files and the pairs of --set and --link are not looked into
 * here; ReadLaunch does that.
 */
#include "app/options.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/scenes.h"

#include "engine/services/local_online.h"

namespace tb {
namespace {

// The whole text must be the number: "12x" stops before the end and is refused, as are leading
// blanks and a plus sign. A number too large for T comes back as an error from from_chars, not
// wrapped round, and an unsigned T refuses a minus sign.
template <class T>
bool parse_number(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

bool ParseDate(const std::string& text, eng::Date& out) {
  char dash1 = 0, dash2 = 0;
  int consumed = 0;
  eng::Date d;
  // %n stores how many characters were read but does not count as a conversion, so a full match
  // returns 5. Comparing consumed with the length refuses trailing text: "2024-03-15" reads 10 of
  // 10, "2024-03-15x" 10 of 11. The widths are upper limits, so "2024-3-5" passes too. The fields
  // of d are tested only after all five conversions succeeded.
  if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d%n", &d.year, &dash1, &d.month, &dash2, &d.day,
                  &consumed) != 5 ||
      dash1 != '-' || dash2 != '-' || consumed != static_cast<int>(text.size()) || d.month < 1 ||
      d.month > 12 || d.day < 1 || d.day > 31)
    return false;
  // Written only on success, so a refused text leaves the caller's date alone.
  out = d;
  return true;
}

// Kept by hand beside ParseOptions: a new option needs a branch there and its lines here.
std::string Usage() {
  // The raw string ends at the first closing parenthesis directly followed by a double quote, so
  // the help text must not contain that pair. The list of build configuration names has the two in
  // the other order, which is fine.
  return R"(Usage: tibbo-bonkle [options]

Tibbo Bonkle, an endless brick-breaker.

Player options:
  --help                 show this text and exit
  --version              show the version and exit
  --fullscreen           start in full screen (F11 or Alt+Enter toggles)
  --windowed             start in a window (the default)
  --no-vsync             present frames without waiting for the display
  --save-dir DIR         keep the save file in DIR instead of the per-user data folder
                         (a --headless run without it keeps the save in memory only)
  --lang CODE            use this two-letter language code instead of the system's
                         (it: Italian, es: Spanish, anything else: English)
  --link NAME=URL        the link the game opens for NAME, for this run (repeatable);
                         links.ini beside the save file keeps them ([links] NAME=URL).
                         Only http, https, market and itms-apps links are opened.
                         NAME: website, more_games, zorbel_android, zorbel_amazon,
                         zorbel_google_play, zorbel_ios, promo_picture,
                         google_play_page, app_store_page, facebook_page; and the
                         texts google_play_leaderboard, website_caption, twitter_user_id
  --draw auto|gpu|cpu    how frames are drawn: gpu (SDL's accelerated renderer), cpu (the
                         path made for machines without a GPU), or auto (the default: cpu
                         when OpenGL would run on a software rasteriser); the setting
                         TB_DRAW=auto|gpu|cpu in the environment does the same

Test and development options:
  --headless             no window and no audio device; frames run as fast as possible
  --frames N             stop after N frames (exit code 0)
  --seed N               seed of the random generator
  --scene N              after start-up, go straight to scene N instead of the logo
  --box N                once the first scene has started, open the message box on
                         content N (1 to 3 the confirmations, 4 to 8 the help pages)
  --set NAME=VALUE       after start-up, set a global (repeatable; NAME[i]=VALUE for arrays)
  --input FILE           scripted input, one event a line: FRAME EVENT ARGS
                         (key_down KEY, key_up KEY, press X Y, move X Y, release X Y,
                          wheel N, pad_down BUTTON, pad_up BUTTON, pad_axis AXIS VALUE,
                          tap TYPE [INDEX], suspend on|off, answer ok TEXT, answer cancel)
  --autoplay             a simple player keeps the bat under the ball and launches it
  --record FILE          write everything the player does as an input script with the
                         seed, platform and language in its head: a replay of the run
  --replay FILE          play a recorded run again (headless with --headless); without
                         --save-dir it plays on a save in memory, never on yours
  --dump-state FILE      at exit, write the state as JSON
  --screenshot F:PATH    write a PNG of frame F (repeatable)
  --platform-kind N      platform kind: 0 Windows, 1 macOS, 3 iOS, 4 Android, 8 Tizen
  --build-config NAME    build configuration name ("Default", "Amazon")
  --date YYYY-MM-DD      the day the run takes for today (the save file's check date,
                         the local leaderboard's scores)
  --online NAME=VALUE    set an option of the local online services for this run
                         (repeatable; the names of online.ini beside the save file):
                         leaderboard.available 0|1, leaderboard.signed_in 0|1,
                         leaderboard.sign_in ok|fail, leaderboard.sign_in_frames N,
                         facebook.after_init STATUS, facebook.after_login STATUS,...
  --log-sounds           print each sound started or stopped, with its frame, to stderr
  --log-frames           print the number of each logic frame as it ends, to stderr
  --data-dir DIR         where the built data lives (default: data/ beside the binary,
                         else the data installed with it)
  --stats                print start-up and per-frame timings to stderr at exit
  --size WxH             size of --headless screenshots (default: the scene's 768x1024)
  --bench-field          in a game scene, keep the field full for benchmarks: 16 rows,
                         three balls, the heavy ball's stream, drops and enemies
)";
}

std::string ParseOptions(int argc, const char* const* argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as it stands and moves i onto it, so the loop's own step then goes
    // past it. A leading dash does not matter: "--frames -1" gets -1 as its value and fails on the
    // range, not as a missing value.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    auto missing = [&] { return a + ": missing value"; };
    // Plain flags take no value, and repeating one changes nothing. --fullscreen and --windowed
    // clear each other, so the later one wins.
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--fullscreen") o.fullscreen = true, o.windowed = false;
    else if (a == "--windowed") o.windowed = true, o.fullscreen = false;
    else if (a == "--no-vsync") o.no_vsync = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--bench-field") o.bench_field = true;
    else if (a == "--log-sounds") o.log_sounds = true;
    else if (a == "--log-frames") o.log_frames = true;
    else if (a == "--stats") o.stats = true;
    else if (a == "--frames") {
      if (!value(v)) return missing();
      // Zero is accepted; negative counts are refused, which keeps the default of -1 distinct from
      // any count given.
      if (!parse_number(v, o.frames) || o.frames < 0) return a + ": not a frame count: " + v;
    } else if (a == "--seed") {
      // Read into a local first, because the seed is optional: 0 is a valid seed, and SystemOf
      // turns to the clock only when none was given.
      uint64_t s;
      if (!value(v)) return missing();
      if (!parse_number(v, s)) return a + ": not a seed: " + v;
      o.seed = s;
    } else if (a == "--scene") {
      if (!value(v)) return missing();
      if (!parse_number(v, o.scene) || !CanBeFirstScene(o.scene))
        return a + ": not a scene number (" + std::to_string(kFirstSceneMin) + " to " +
               std::to_string(kRoomCount - 1) + "): " + v;
    } else if (a == "--set") {
      if (!value(v)) return missing();
      const auto eq = v.find('=');
      // An empty name is refused but an empty value is not. Only the first equals sign splits, so
      // "A=b=c" gives the name A and the value "b=c".
      if (eq == std::string::npos || eq == 0) return a + ": expected NAME=VALUE: " + v;
      o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--online") {
      if (!value(v)) return missing();
      const auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return a + ": expected NAME=VALUE: " + v;
      // The pair is tried on a throwaway config to report a bad one at once, but stored as text:
      // ReadLaunch applies it after online.ini has been read.
      eng::LocalOnlineConfig probe;
      const std::string err = eng::SetLocalOnlineOption(probe, v.substr(0, eq), v.substr(eq + 1));
      if (!err.empty()) return a + ": " + err;
      o.online.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--box") {
      if (!value(v)) return missing();
      if (!parse_number(v, o.box) || o.box < 0 || o.box > 8)
        return a + ": not a message box content (0 to 8): " + v;
    } else if (a == "--link") {
      if (!value(v)) return missing();
      const auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return a + ": expected NAME=URL: " + v;
      o.links.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--input") {
      if (!value(o.input_file)) return missing();
    } else if (a == "--record") {
      // An empty path is refused because an empty string in Options means the option was not
      // given.
      if (!value(o.record_file) || o.record_file.empty()) return missing();
    } else if (a == "--replay") {
      if (!value(o.replay_file) || o.replay_file.empty()) return missing();
    } else if (a == "--dump-state") {
      if (!value(o.dump_file)) return missing();
    } else if (a == "--screenshot") {
      if (!value(v)) return missing();
      // The first colon splits, so the path may hold more of them: "60:C:/a.png" is frame 60 and
      // the path "C:/a.png".
      const auto colon = v.find(':');
      int64_t f;
      if (colon == std::string::npos || !parse_number(v.substr(0, colon), f) || f < 0 ||
          colon + 1 == v.size())
        return a + ": expected FRAME:PATH: " + v;
      o.screenshots.emplace_back(f, v.substr(colon + 1));
    } else if (a == "--save-dir") {
      if (!value(o.save_dir) || o.save_dir.empty()) return missing();
    } else if (a == "--lang") {
      if (!value(v)) return missing();
      o.lang = v;
    } else if (a == "--platform-kind") {
      int k;
      if (!value(v)) return missing();
      if (!parse_number(v, k) || k < 0) return a + ": not a platform kind: " + v;
      o.platform_kind = k;
    } else if (a == "--build-config") {
      if (!value(v)) return missing();
      o.build_config = v;
    } else if (a == "--date") {
      if (!value(v)) return missing();
      eng::Date d;
      if (!ParseDate(v, d)) return a + ": expected YYYY-MM-DD: " + v;
      o.date = d;
    } else if (a == "--draw") {
      if (!value(v)) return missing();
      // A wrong word is an error here, unlike one in TB_DRAW, which DrawAskOf logs before falling
      // back to auto.
      if (v != "auto" && v != "gpu" && v != "cpu") return a + ": expected auto, gpu or cpu: " + v;
      o.draw = v;
    } else if (a == "--size") {
      if (!value(v)) return missing();
      // "800x600" splits at index 3 into 800 and 600. A missing side, as in "800x", leaves an
      // empty text that parse_number refuses, and each side must lie from 16 to 8192.
      const auto x = v.find('x');
      if (x == std::string::npos || !parse_number(v.substr(0, x), o.size_w) ||
          !parse_number(v.substr(x + 1), o.size_h) || o.size_w < 16 || o.size_h < 16 ||
          o.size_w > 8192 || o.size_h > 8192)
        return a + ": expected WIDTHxHEIGHT: " + v;
    } else if (a == "--data-dir") {
      if (!value(o.data_dir) || o.data_dir.empty()) return missing();
    } else {
      return "unknown option: " + a + " (see --help)";
    }
  }
  // Tested after the loop so that the order of the options does not matter. ReadLaunch parses a
  // replay and an input script into the same list of events.
  if (!o.replay_file.empty() && (!o.input_file.empty() || o.autoplay))
    return "--replay: a replay holds all the input; --input and --autoplay would add to it";
  return {};
}

}  // namespace tb

/*
 * Turns parsed options into what a run needs, stopping at the first error. ReadLaunch reads the
 * replay first, because its head changes the options that the later steps read: the save folder,
 * the online options, the sets and the links. SystemOf reads those same options, so it belongs
 * after ReadLaunch, and RecordingHead takes a SystemInfo such as SystemOf returns.
 */
#include "app/launch.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/replay.h"
#include "app/state_io.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/services/folder_storage.h"
#include "game/build.h"

namespace tb {
namespace {

constexpr const char* kOnlineFile = "online.ini";

// The flag ok says whether the file could be opened. An empty file gives "" with ok true, so
// callers must test ok and not the text.
std::string read_file(const std::string& path, bool& ok) {
  std::ifstream f(path, std::ios::binary);
  ok = static_cast<bool>(f);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The save file's folder: --save-dir, else the player's own data folder. A
// headless run or a replay without --save-dir has none and keeps the save in
// memory, so that tests, benchmarks and replays from others never read or
// change a player's save.
std::string save_folder(const Options& o) {
  if (!o.save_dir.empty()) return o.save_dir;
  if (!o.headless && o.replay_file.empty()) return eng::sdl_pref_path("KDX", "TibboBonkle");
  return {};
}

// The local online services' options: online.ini beside the save, if there
// is one, then the command line's --online. Returns "" or what is wrong.
std::string online_options(const Options& o, const std::string& folder,
                           eng::LocalOnlineConfig& out) {
  // Without a folder, as when the save lives in memory, no online.ini is looked for. A folder
  // without the file is no error, but a file that cannot be opened is.
  if (!folder.empty()) {
    const std::string path = (std::filesystem::path(folder) / kOnlineFile).string();
    if (std::filesystem::exists(path)) {
      bool ok;
      const std::string text = read_file(path, ok);
      if (!ok) return "cannot read " + path;
      if (std::string err = eng::ReadLocalOnlineFile(out, text); !err.empty())
        return path + ": " + err;
    }
  }
  for (const auto& [name, value] : o.online)
    if (std::string err = eng::SetLocalOnlineOption(out, name, value); !err.empty())
      return "--online: " + err;
  return {};
}

eng::Date today() {
  const std::time_t t = std::time(nullptr);
  // std::localtime rather than localtime_r, which Windows lacks: the game
  // asks for the day once, from one thread.
  const std::tm* tm = std::localtime(&t);
  if (!tm) return {1970, 1, 1};
  // tm_year counts from 1900 and tm_mon from 0: 124 and 2 mean March 2024.
  return {tm->tm_year + 1900, tm->tm_mon + 1, tm->tm_mday};
}

}  // namespace

std::unique_ptr<eng::IniStorage> StorageIn(const std::string& folder, eng::SaveSync& sync) {
  if (!folder.empty()) return std::make_unique<eng::SyncedIni>(eng::FolderStorage(folder), sync);
  return std::make_unique<eng::MemoryIni>();
}

std::string ReadLaunch(Options& o, Launch& out, int& code) {
  // 2 stands for a bad command line or a file it names. It becomes 1 before the game data is
  // loaded and stays so on success, so the returned text, not code, tells whether the launch
  // worked.
  code = 2;
  if (!o.replay_file.empty()) {
    bool ok;
    const std::string text = read_file(o.replay_file, ok);
    if (!ok) return "--replay: cannot read " + o.replay_file;
    ReplayHead head;
    const std::string err = ParseReplay(text, head, out.script);
    if (!err.empty()) return "--replay: " + o.replay_file + ": " + err;
    ApplyReplayHead(head, o);
  }
  if (!o.record_file.empty()) {
    // Opening empties the file. The replay was read whole before this, so both options may name
    // the same file.
    out.record.open(o.record_file, std::ios::binary | std::ios::trunc);
    if (!out.record) return "--record: cannot write " + o.record_file;
  }
  if (!o.input_file.empty()) {
    bool ok;
    const std::string text = read_file(o.input_file, ok);
    if (!ok) return "--input: cannot read " + o.input_file;
    const std::string err = ParseScript(text, out.script);
    if (!err.empty()) return "--input: " + o.input_file + ": " + err;
  }
  out.folder = save_folder(o);
  if (std::string err = online_options(o, out.folder, out.online); !err.empty()) return err;
  // Sets and links are only tried on throwaway objects, so that a wrong one stops the launch here;
  // the results are dropped.
  Globals probe;
  for (const auto& [name, value] : o.sets)
    if (std::string err = SetGlobal(probe, name, value); !err.empty()) return "--set: " + err;
  std::map<std::string, std::string> links;
  for (const auto& [name, url] : o.links)
    if (std::string err = SetLinkSetting(links, name, url); !err.empty()) return "--link: " + err;

  code = 1;
  out.data_dir = o.data_dir;
  if (out.data_dir.empty()) {
    // Beside the binary in a build folder; under share/ once installed.
    const std::string base = eng::sdl_base_path();
    // The base path must end in a separator. sprites.tbl marks a data folder; if neither place has
    // it, base + "data" stays the choice.
    out.data_dir = base + "data";
    if (!std::filesystem::exists(out.data_dir + "/sprites.tbl") &&
        std::filesystem::exists(base + "../share/tibbo-bonkle/data/sprites.tbl"))
      out.data_dir = base + "../share/tibbo-bonkle/data";
  }
  return LoadGameData(out.data_dir, out.data);
}

eng::SystemInfo SystemOf(const Options& o) {
  eng::SystemInfo sys;
  sys.language = o.lang ? *o.lang : (o.headless ? std::string("en") : eng::sdl_language_code());
  sys.platform_kind = o.platform_kind.value_or(eng::kPlatformWindows);
  sys.build_config = o.build_config.value_or(eng::kBuildDefault);
  sys.game_id = TB_GAME_ID;
  // A conditional rather than value_or, which would call today() even when the date is given.
  sys.date = o.date ? *o.date : today();
  sys.clock_seed = o.seed ? *o.seed
                          : static_cast<uint64_t>(
                                std::chrono::system_clock::now().time_since_epoch().count());
  return sys;
}

eng::DrawAsk DrawAskOf(const Options& o, eng::Log& log) {
  const char* env = std::getenv("TB_DRAW");
  // An empty TB_DRAW counts as unset. ParseOptions has already checked --draw, so a bad value
  // there never gets this far, while one from the environment only costs a log line.
  const std::string asked = !o.draw.empty() ? o.draw : env ? env : "";
  if (asked.empty()) return eng::DrawAsk::Auto;
  if (auto a = eng::parse_draw_ask(asked)) return *a;
  log.line("TB_DRAW=" + asked + ": expected auto, gpu or cpu; drawing as with auto");
  return eng::DrawAsk::Auto;
}

std::string RecordingHead(const Options& o, const eng::SystemInfo& sys) {
  // The seed, language and date come from sys, not o: options left out were filled in there, and a
  // replay needs the values really used.
  ReplayHead head;
  head.version = TB_VERSION;
  head.seed = sys.clock_seed;
  head.platform_kind = sys.platform_kind;
  head.build_config = sys.build_config;
  head.language = sys.language;
  head.date = sys.date;
  head.scene = o.scene;
  head.sets = o.sets;
  return FormatReplayHead(head);
}

}  // namespace tb

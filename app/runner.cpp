#include "app/runner.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define TB_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TB_LEAK_CHECKED 1
#endif
#endif
#if TB_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include "app/drivers.h"
#include "app/launch.h"
#include "app/platform.h"
#include "app/session.h"
#include "app/state_io.h"
#include "app/window_place.h"
#include "game/game.h"

namespace tb {
namespace {

// Shuts SDL and its picture and font libraries down when RunGame returns,
// by whatever path: declared first, it goes last, after every window,
// renderer, font and sound made with them. Under the leak checker, the
// check runs just before: closing the display unloads the GL driver, whose
// own leaks would then show in no module that tests/lsan.supp could name.
struct SdlShutdown {
  ~SdlShutdown() {
#if TB_LEAK_CHECKED
    __lsan_do_leak_check();
#endif
    eng::sdl_stop_media();
  }
};

int fail(const std::string& message, int code) {
  std::fprintf(stderr, "tibbo-bonkle: %s\n", message.c_str());
  return code;
}

// Files beside the save: real ones in its folder, else in memory.
std::unique_ptr<eng::IniStorage> storage_in(const std::string& folder) {
  if (!folder.empty()) return std::make_unique<eng::FileIni>(folder);
  return std::make_unique<eng::MemoryIni>();
}

}  // namespace

int RunGame(const Options& given) {
  const SdlShutdown shutdown_at_exit;
  const auto launched = std::chrono::steady_clock::now();
  Options o = given;

  // Everything the command line names is checked before anything starts.
  Launch l;
  int code = 0;
  if (std::string err = ReadLaunch(o, l, code); !err.empty()) return fail(err, code);

  eng::StderrLog log;
  if (l.folder.empty() && !o.headless)
    log.line("no folder for the save file: nothing is kept after this run");
  const std::unique_ptr<eng::IniStorage> save = storage_in(l.folder);
  const std::unique_ptr<eng::IniStorage> board_file = storage_in(l.folder);
  Session* session = nullptr;
  Platform platform;
  if (std::string err = platform.open(o, l.data, l.data_dir, *save, log,
                                      [&session] { return session ? session->frames().frame_now() : 0; });
      !err.empty())
    return fail(err, 1);

  SessionConfig c;
  c.system = SystemOf(o);
  c.data = &l.data;
  c.renderer = platform.renderer();
  c.audio = platform.audio();
  c.log = &log;
  c.dialogs = platform.dialogs();
  c.save = save.get();
  c.board_file = board_file.get();
  // Links open in the desktop's browser from a window only: a headless run
  // records them (the dump's "online" list) and opens nothing.
  c.urls = platform.urls();
  c.online = l.online;
  c.first_scene = o.scene;
  c.after_init = [&o](eng::World& w) {
    for (const auto& [name, value] : o.sets) SetGlobal(G(w), name, value);
    // The command line's links over those of links.ini.
    for (const auto& [name, url] : o.links) SetLinkSetting(tb::game(w).links, name, url);
  };
  if (l.record.is_open()) {
    l.record << RecordingHead(o, c.system);
    c.record = [&l](const std::string& line) { l.record << line << '\n'; };
  }
  Session s(std::move(c));
  session = &s;
  s.start(o.box);
  s.frames().add_source(ScriptPlayer(std::move(l.script), &s.dialogs()));
  if (o.autoplay) s.autoplay();
  if (o.bench_field) s.keep_bench_field();

  const LoadCheck check = [&platform] { return platform.load_error(); };
  Photos photos{o.screenshots, [&platform](const std::string& path) { return platform.save_png(path); }};
  const std::clock_t cpu_start = std::clock();
  double first_frame_ms = -1;
  std::unique_ptr<WindowDriver> window;
  int exit_code = 0;
  if (!o.headless) {
    WindowDriver::Config wc{&platform, platform.renderer(), eng::sdl_seconds, o.frames, check, photos, {}};
    wc.first_shown = [&] {
      first_frame_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                 launched).count();
    };
    window = std::make_unique<WindowDriver>(s, std::move(wc));
    exit_code = window->run();
    write_window_place(*save, platform.window()->place(), log);
  } else if (!o.screenshots.empty()) {
    exit_code = OffscreenDriver(o.frames, check, photos).run(s);
  } else {
    exit_code = HeadlessDriver(o.frames, check).run(s);
  }

  eng::World& w = s.world();
  if (l.record.is_open()) {
    l.record << "# end " << w.frame() << "\n";
    l.record.flush();
    if (!l.record) exit_code = exit_code ? exit_code : fail("cannot write " + o.record_file, 1);
  }
  if (!o.dump_file.empty()) {
    std::ofstream out(o.dump_file, std::ios::binary);
    out << DumpState(w, s.game().g, s.dialogs().shown(), s.game().online.entries());
    if (!out) exit_code = exit_code ? exit_code : fail("cannot write " + o.dump_file, 1);
  }
  if (o.stats) PrintStats(w.frame(), window ? &window->stats() : nullptr, first_frame_ms, cpu_start, platform);
  return exit_code;
}

}  // namespace tb

#include "app/runner.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>

#include "app/driver.h"
#include "app/drivers.h"
#include "app/launch.h"
#include "app/devices.h"
#include "app/session.h"
#include "app/state_io.h"
#include "app/window_place.h"
#include "game/build.h"

namespace tb {
namespace {

int fail(const std::string& message, int code) {
  std::fprintf(stderr, "tibbo-bonkle: %s\n", message.c_str());
  return code;
}

}  // namespace

int RunGame(const Options& given) {
  const MediaShutdown shutdown_at_exit;
  const auto launched = std::chrono::steady_clock::now();
  Options o = given;

  // Everything the command line names is checked before anything starts.
  Launch l;
  int code = 0;
  if (std::string err = ReadLaunch(o, l, code); !err.empty()) return fail(err, code);

  eng::StderrLog log;
  if (l.folder.empty() && !o.headless)
    log.line("no folder for the save file: nothing is kept after this run");
  // Each write of a file beside the save is made durable before the game
  // goes on (at once on the desktop; in the browser, a copy to IndexedDB).
  const std::unique_ptr<eng::SaveSync> save_sync = MakeSaveSync(l.folder, log);
  const std::unique_ptr<eng::IniStorage> save = StorageIn(l.folder, *save_sync);
  const std::unique_ptr<eng::IniStorage> board_file = StorageIn(l.folder, *save_sync);
  Session* session = nullptr;
  Devices devices;
  if (std::string err = devices.open(o, l.data, l.data_dir, *save, log,
                                      [&session] { return session ? session->frames().frame_now() : 0; });
      !err.empty())
    return fail(err, 1);

  SessionConfig c;
  c.system = SystemOf(o);
  c.data = &l.data;
  c.renderer = devices.renderer();
  c.audio = devices.audio();
  c.log = &log;
  c.dialogs = devices.dialogs();
  c.save = save.get();
  c.board_file = board_file.get();
  // Links open in the desktop's browser from a window only: a headless run
  // records them (the dump's "online" list) and opens nothing.
  c.urls = devices.urls();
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
  // Tests of the window wait on logic frames, which a busy machine runs
  // later than the wall clock says.
  if (o.log_frames)
    s.frames().add_after_frame(
        [](eng::World& w) { w.log().line("frame " + std::to_string(w.frame())); });

  const LoadCheck check = [&devices] { return devices.load_error(); };
  Photos photos{o.screenshots, [&devices](const std::string& path) { return devices.save_png(path); }};
  const std::clock_t cpu_start = std::clock();
  double first_frame_ms = -1;
  std::unique_ptr<WindowDriver> window;
  int exit_code = 0;
  if (!o.headless) {
    auto first_shown = [&] {
      first_frame_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                 launched).count();
      FirstFrameShown(first_frame_ms);
    };
    WindowDriver::Config wc{&EditionScreen(devices), devices.renderer(), eng::sdl_seconds, o.frames, check,
                            photos, first_shown, [&save_sync] { return save_sync->pending(); }};
    window = std::make_unique<WindowDriver>(s, std::move(wc));
    SetStateProbe([&s] {
      return DumpState(s.world(), s.game().g, s.dialogs().shown(), s.game().online.entries());
    });
    exit_code = DriveWindow(*window);
    write_window_place(*save, devices.window()->place(), log);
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
  if (o.stats) PrintStats(w.frame(), window ? &window->stats() : nullptr, first_frame_ms, cpu_start, devices);
  return exit_code;
}

}  // namespace tb

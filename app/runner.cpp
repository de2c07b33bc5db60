#include "app/runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/data.h"
#include "app/frame.h"
#include "app/script.h"
#include "app/state_io.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_cpu_renderer.h"
#include "engine/sdl/sdl_dialogs.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/services/highscores.h"
#include "engine/services/ini.h"
#include "online/services.h"
#include "play/benchfield.h"
#include "play/control.h"
#include "shell/game.h"

namespace tb {
namespace {

constexpr int kSceneW = 768;
constexpr int kSceneH = 1024;
constexpr double kStep = 1.0 / 60.0;
constexpr int kMaxCatchUp = 5;

int fail(const std::string& message, int code) {
  std::fprintf(stderr, "tibbo-bonkle: %s\n", message.c_str());
  return code;
}

std::string read_file(const std::string& path, bool& ok) {
  std::ifstream f(path, std::ios::binary);
  ok = static_cast<bool>(f);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The save file's storage: --save-dir, else the player's own data folder. A
// headless run without --save-dir keeps it in memory, so that tests and
// benchmarks never read or change a player's save.
std::unique_ptr<eng::IniStorage> save_storage(const Options& o, eng::Log& log) {
  if (!o.save_dir.empty()) return std::make_unique<eng::FileIni>(o.save_dir);
  if (!o.headless) {
    const std::string dir = eng::sdl_pref_path("KDX", "TibboBonkle");
    if (!dir.empty()) return std::make_unique<eng::FileIni>(dir);
    log.line("no folder for the save file: nothing is kept after this run");
  }
  return std::make_unique<eng::MemoryIni>();
}

// --draw, else the setting TB_DRAW, else auto.
eng::DrawAsk DrawAskOf(const Options& o, eng::Log& log) {
  const char* env = std::getenv("TB_DRAW");
  const std::string asked = !o.draw.empty() ? o.draw : env ? env : "";
  if (asked.empty()) return eng::DrawAsk::Auto;
  if (auto a = eng::parse_draw_ask(asked)) return *a;
  log.line("TB_DRAW=" + asked + ": expected auto, gpu or cpu; drawing as with auto");
  return eng::DrawAsk::Auto;
}

eng::Date today() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace

int RunGame(const Options& o) {
  const auto launch = std::chrono::steady_clock::now();

  // Everything the command line names is checked before anything starts.
  std::vector<ScriptEvent> script;
  if (!o.input_file.empty()) {
    bool ok;
    const std::string text = read_file(o.input_file, ok);
    if (!ok) return fail("--input: cannot read " + o.input_file, 2);
    const std::string err = ParseScript(text, script);
    if (!err.empty()) return fail("--input: " + o.input_file + ": " + err, 2);
  }
  {
    Globals probe;
    for (const auto& [name, value] : o.sets) {
      const std::string err = SetGlobal(probe, name, value);
      if (!err.empty()) return fail("--set: " + err, 2);
    }
  }

  std::string data_dir = o.data_dir;
  if (data_dir.empty()) {
    // Beside the binary in a build folder; under share/ once installed.
    const std::string base = eng::sdl_base_path();
    data_dir = base + "data";
    if (!std::filesystem::exists(data_dir + "/sprites.tbl") &&
        std::filesystem::exists(base + "../share/tibbo-bonkle/data/sprites.tbl"))
      data_dir = base + "../share/tibbo-bonkle/data";
  }
  GameData data;
  if (std::string err = LoadGameData(data_dir, data); !err.empty()) return fail(err, 1);

  std::string error;
  const bool want_pictures = !o.headless || !o.screenshots.empty();
  if (want_pictures && !eng::sdl_start_media(&error)) return fail(error, 1);

  eng::SystemInfo sys;
  sys.language = o.lang ? *o.lang : (o.headless ? std::string("en") : eng::sdl_language_code());
  sys.platform_kind = o.platform_kind.value_or(0);
  sys.build_config = o.build_config.value_or("Default");
  sys.game_id = TB_GAME_ID;
  sys.date = today();
  sys.clock_seed = o.seed ? *o.seed
                          : static_cast<uint64_t>(
                                std::chrono::system_clock::now().time_since_epoch().count());

  // Drawing: a window, an off-screen surface for headless pictures, or nothing;
  // on the GPU path through SDL_Renderer, on the CPU path (machines without
  // a GPU, or when asked) through the CPU renderer.
  eng::StderrLog log;
  const eng::DrawAsk draw_ask = DrawAskOf(o, log);
  std::unique_ptr<eng::SdlWindow> window;
  std::unique_ptr<eng::SdlOffscreen> offscreen;
  std::unique_ptr<eng::PictureRenderer> sdl_renderer;
  eng::NullRenderer null_renderer;
  eng::Renderer* renderer = &null_renderer;
  auto cpu_renderer = [&] {
    return std::make_unique<eng::CpuRenderer>(data_dir + "/sprites", data.fonts, kSceneW, kSceneH);
  };
  if (!o.headless) {
    window = std::make_unique<eng::SdlWindow>();
    if (!window->open("Tibbo Bonkle", kSceneW, kSceneH, o.fullscreen, !o.no_vsync, &error, draw_ask))
      return fail(error, 1);
    log.line(std::string("drawing: ") + eng::draw_path_name(window->path()) + " path (" +
             window->path_reason() + ")");
    if (window->path() == eng::DrawPath::Cpu) {
      auto cpu = cpu_renderer();
      window->attach(cpu.get());
      sdl_renderer = std::move(cpu);
    } else {
      sdl_renderer = std::make_unique<eng::SdlRenderer>(window->renderer(), data_dir + "/sprites", data.fonts);
    }
  } else if (!o.screenshots.empty()) {
    const bool cpu = draw_ask == eng::DrawAsk::Cpu;
    offscreen = std::make_unique<eng::SdlOffscreen>();
    if (!offscreen->open(o.size_w ? o.size_w : kSceneW, o.size_h ? o.size_h : kSceneH, &error,
                         kSceneW, kSceneH, !cpu))
      return fail(error, 1);
    if (cpu) {
      auto c = cpu_renderer();
      c->set_target([s = offscreen->surface()] { return s; });
      sdl_renderer = std::move(c);
    } else {
      sdl_renderer = std::make_unique<eng::SdlRenderer>(offscreen->renderer(), data_dir + "/sprites", data.fonts);
    }
  }
  if (sdl_renderer) {
    if (!sdl_renderer->init(&error)) return fail(error, 1);
    renderer = sdl_renderer.get();
  }

  // Audio: the device, or silence that still keeps time.
  eng::HeadlessAudio silent(data.sound_frames);
  std::unique_ptr<eng::SdlAudio> device;
  eng::Audio* audio = &silent;
  if (!o.headless) {
    device = std::make_unique<eng::SdlAudio>(data_dir + "/sounds", data_dir + "/music");
    if (device->open(&error)) audio = device.get();
    else log.line(error);
  }
  int64_t frame_now = 0;
  std::unique_ptr<eng::LoggingAudio> logged;
  if (o.log_sounds) {
    logged = std::make_unique<eng::LoggingAudio>(
        *audio, [&frame_now] { return frame_now; },
        [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    audio = logged.get();
  }

  // Dialogs: drawn over the game in a window, answered by the script headless.
  eng::ScriptedDialogs scripted_dialogs;
  std::unique_ptr<eng::SdlDialogs> sdl_dialogs;
  eng::Dialogs* dialogs = &scripted_dialogs;
  if (window) {
    sdl_dialogs = std::make_unique<eng::SdlDialogs>(window->window(), kSceneW, kSceneH,
                                                    eng::SdlDialogs::Style{"Tibbo Bonkle", 0, 2});
    dialogs = sdl_dialogs.get();
    window->set_event_hook([d = sdl_dialogs.get()](const SDL_Event& e) { return d->handle(e); });
  }

  // The save file, the high-score list and the online services (none on a
  // desktop: the local ones stay unavailable and only keep what is sent).
  std::unique_ptr<eng::IniStorage> save = save_storage(o, log);
  eng::HighScoreList high_scores;
  LocalLeaderboard leaderboard;
  LocalFacebook facebook;

  eng::TypeRegistry types;
  register_types(types);
  types.finalize();

  eng::Services services;
  services.renderer = renderer;
  services.audio = audio;
  services.log = &log;
  services.dialogs = dialogs;
  services.system = &sys;
  eng::World world(types, data.sprites, services);
  world.set_overlay_size(kSceneW, kSceneH);

  Game game;
  game.ini = save.get();
  game.high_scores = &high_scores;
  game.leaderboard = &leaderboard;
  game.facebook = &facebook;
  world.set_user(&game);
  if (o.scene >= 0) game.first_scene = o.scene;
  game.after_init = [&o](eng::World& w) {
    for (const auto& [name, value] : o.sets) SetGlobal(G(w), name, value);
  };
  add_scenes(world);
  world.start(0);

  FrameRunner frames(std::move(script));
  frames.set_dialogs(dialogs);
  frames.set_autoplay(o.autoplay);
  const bool bench_field = o.bench_field && TheControl(world);
  if (bench_field) StartBenchField(world);
  frames.set_bench_field(bench_field);
  auto screenshot_due = [&](int64_t f) {
    for (const auto& [sf, path] : o.screenshots) {
      if (sf != f || !sdl_renderer) continue;
      if (!sdl_renderer->save_png(path, &error)) log.line(error);
    }
  };
  auto asset_error = [&]() -> std::string {
    if (sdl_renderer && !sdl_renderer->load_error().empty()) return sdl_renderer->load_error();
    if (device && !device->load_error().empty()) return device->load_error();
    return {};
  };

  double first_frame_ms = -1;
  const std::clock_t cpu_start = std::clock();
  double busy_seconds = 0;
  int64_t busy_frames = 0;
  int64_t passes = 0;
  int64_t dropped = 0;  // logic frames given up by the catch-up limit
  double loop_start = 0;
  int exit_code = 0;

  if (o.headless) {
    while (o.frames < 0 || world.frame() < o.frames) {
      frame_now = world.frame() + 1;
      frames.run(world);
      screenshot_due(world.frame());
      if (std::string err = asset_error(); !err.empty()) {
        exit_code = fail(err, 1);
        break;
      }
      if (world.quit_requested()) break;
    }
  } else {
    // What the window delivered waits in the frame runner's queue until a
    // logic step takes it: a pass with no step to run (a fast display, or
    // presenting that does not wait) loses nothing.
    double last = eng::sdl_seconds();
    loop_start = last;
    double acc = kStep;  // draw the first frame at once
    bool running = true;
    while (running && (o.frames < 0 || world.frame() < o.frames)) {
      running = window->pump(frames.queue(), sys);
      if (dialogs->blocking()) {
        // A message holds the game: no frame runs and the box is drawn alone.
        renderer->begin_frame(eng::kBlack);
        dialogs->draw(world.draw());
        renderer->end_frame();
        window->present();
        eng::sdl_sleep_ms(8);
        last = eng::sdl_seconds();
        acc = 0;
        continue;
      }
      const double now = eng::sdl_seconds();
      acc += now - last;
      last = now;
      if (acc > kStep * kMaxCatchUp) {  // slow down, don't spiral
        dropped += static_cast<int64_t>((acc - kStep * kMaxCatchUp) / kStep);
        acc = kStep * kMaxCatchUp;
      }
      int due = static_cast<int>(acc / kStep);
      if (o.frames >= 0) due = static_cast<int>(std::min<int64_t>(due, o.frames - world.frame()));
      // A pass ends on a frame that is to be photographed, so it is drawn.
      for (const auto& [sf, path] : o.screenshots)
        if (sf > world.frame()) due = static_cast<int>(std::min<int64_t>(due, sf - world.frame()));
      const double work_start = eng::sdl_seconds();
      int steps = 0;
      while (running && steps < due) {
        if (steps > 0) running = window->pump(frames.queue(), sys);
        frame_now = world.frame() + 1;
        // Only the last step of a pass is drawn: the others' pictures would
        // be replaced before anyone saw them.
        frames.run(world, steps == due - 1);
        acc -= kStep;
        ++steps;
        if (world.quit_requested()) running = false;
      }
      if (steps > 0) {
        busy_seconds += eng::sdl_seconds() - work_start;
        busy_frames += steps;
        screenshot_due(world.frame());
        window->present();
        ++passes;
        if (first_frame_ms < 0)
          first_frame_ms = std::chrono::duration<double, std::milli>(
                               std::chrono::steady_clock::now() - launch).count();
      } else {
        // Nothing to do before the next logic step: sleep until it is due or
        // input arrives (a still scene on the CPU path draws nothing).
        window->wait(kStep - acc);
      }
      if (std::string err = asset_error(); !err.empty()) {
        exit_code = fail(err, 1);
        break;
      }
    }
  }

  if (!o.dump_file.empty()) {
    std::ofstream out(o.dump_file, std::ios::binary);
    out << DumpState(world, game.g, dialogs->shown());
    if (!out) exit_code = exit_code ? exit_code : fail("cannot write " + o.dump_file, 1);
  }
  if (o.stats) {
    std::fprintf(stderr, "stats: frames %lld\n", static_cast<long long>(world.frame()));
    if (first_frame_ms >= 0) std::fprintf(stderr, "stats: first frame shown after %.1f ms\n", first_frame_ms);
    if (busy_frames > 0)
      std::fprintf(stderr, "stats: update and drawing %.3f ms per frame\n",
                   1000.0 * busy_seconds / static_cast<double>(busy_frames));
    if (sdl_renderer) std::fputs(sdl_renderer->stats().c_str(), stderr);
    if (window) {
      const double wall = eng::sdl_seconds() - loop_start;
      std::fprintf(stderr,
                   "stats: logic frames %lld in %.3f s of wall time (%.3f a second), %lld dropped\n",
                   static_cast<long long>(world.frame()), wall,
                   wall > 0 ? static_cast<double>(world.frame()) / wall : 0.0,
                   static_cast<long long>(dropped));
      std::fprintf(stderr, "stats: drawing path %s\n", eng::draw_path_name(window->path()));
      if (passes > 0)
        std::fprintf(stderr, "stats: presenting %.3f ms per frame shown (%lld shown)\n",
                     1000.0 * window->present_seconds() / static_cast<double>(passes),
                     static_cast<long long>(passes));
      std::string libs;
      for (const std::string& l : eng::gl_libraries_mapped()) libs += " " + l;
      std::fprintf(stderr, "stats: GL libraries mapped:%s\n", libs.empty() ? " none" : libs.c_str());
    }
    if (world.frame() > 0)
      std::fprintf(stderr, "stats: process CPU time %.3f ms per frame (all threads, presenting included)\n",
                   1000.0 * static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC /
                       static_cast<double>(world.frame()));
  }
  return exit_code;
}

}  // namespace tb

#include "app/runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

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

#include "app/data.h"
#include "app/frame.h"
#include "app/replay.h"
#include "app/window_place.h"
#include "app/script.h"
#include "app/state_io.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_cpu_renderer.h"
#include "engine/sdl/sdl_dialogs.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_urls.h"
#include "engine/services/folder_storage.h"
#include "engine/services/highscores.h"
#include "engine/services/ini.h"
#include "engine/services/local_online.h"
#include "engine/services/online_record.h"
#include "game/game.h"
#include "menus/links.h"
#include "menus/message_box.h"
#include "play/benchfield.h"
#include "play/control.h"
#include "shell/game.h"
#include "shell/scenes.h"

namespace tb {
namespace {

constexpr int kSceneW = static_cast<int>(kSceneWidth);
constexpr int kSceneH = static_cast<int>(kSceneHeight);
constexpr double kStep = 1.0 / 60.0;
constexpr int kMaxCatchUp = 5;
constexpr const char* kOnlineFile = "online.ini";
constexpr const char* kLeaderboardFile = "leaderboard.ini";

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

std::string read_file(const std::string& path, bool& ok) {
  std::ifstream f(path, std::ios::binary);
  ok = static_cast<bool>(f);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The save file's folder: --save-dir, else the player's own data folder. A
// headless run without --save-dir has none and keeps the save in memory, so
// that tests and benchmarks never read or change a player's save.
std::string save_folder(const Options& o) {
  if (!o.save_dir.empty()) return o.save_dir;
  if (!o.headless) return eng::sdl_pref_path("KDX", "TibboBonkle");
  return {};
}

// Files beside the save: real ones in its folder, else in memory.
std::unique_ptr<eng::IniStorage> storage_in(const std::string& folder) {
  if (!folder.empty()) return eng::FolderStorage(folder);
  return std::make_unique<eng::MemoryIni>();
}

// The local online services' options: online.ini beside the save, if there
// is one, then the command line's --online. Returns "" or what is wrong.
std::string online_options(const Options& o, const std::string& folder,
                           eng::LocalOnlineConfig& out) {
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
#ifdef _WIN32
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// Passes every call on, and writes each answer the game takes into the
// recording at the frame that takes it.
class RecordedDialogs : public eng::Dialogs {
 public:
  RecordedDialogs(eng::Dialogs& inner, FrameRunner& frames) : inner_(inner), frames_(frames) {}
  void set_world(const eng::World* w) { world_ = w; }
  int get_string_async(const std::string& p, const std::string& i) override { return inner_.get_string_async(p, i); }
  void show_message(const std::string& text) override { inner_.show_message(text); }
  std::optional<eng::DialogAnswer> poll() override {
    auto a = inner_.poll();
    if (a && world_) {
      std::string text = a->text;
      for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
      frames_.record(world_->frame(), a->ok ? "answer ok " + text : "answer cancel");
    }
    return a;
  }
  bool answer(bool ok, const std::string& text) override { return inner_.answer(ok, text); }
  bool blocking() const override { return inner_.blocking(); }
  void draw(eng::Draw& d) override { inner_.draw(d); }
  void feed(eng::Input& in) override { inner_.feed(in); }
  bool open() const override { return inner_.open(); }
  const std::vector<std::string>& shown() const override { return inner_.shown(); }

 private:
  eng::Dialogs& inner_;
  FrameRunner& frames_;
  const eng::World* world_ = nullptr;
};

}  // namespace

int RunGame(const Options& given) {
  const SdlShutdown shutdown_at_exit;
  const auto launch = std::chrono::steady_clock::now();
  Options o = given;

  // Everything the command line names is checked before anything starts.
  std::vector<ScriptEvent> script;
  if (!o.replay_file.empty()) {
    bool ok;
    const std::string text = read_file(o.replay_file, ok);
    if (!ok) return fail("--replay: cannot read " + o.replay_file, 2);
    ReplayHead head;
    const std::string err = ParseReplay(text, head, script);
    if (!err.empty()) return fail("--replay: " + o.replay_file + ": " + err, 2);
    ApplyReplayHead(head, o);
  }
  std::ofstream record;
  if (!o.record_file.empty()) {
    record.open(o.record_file, std::ios::binary | std::ios::trunc);
    if (!record) return fail("--record: cannot write " + o.record_file, 2);
  }
  if (!o.input_file.empty()) {
    bool ok;
    const std::string text = read_file(o.input_file, ok);
    if (!ok) return fail("--input: cannot read " + o.input_file, 2);
    const std::string err = ParseScript(text, script);
    if (!err.empty()) return fail("--input: " + o.input_file + ": " + err, 2);
  }
  const std::string folder = save_folder(o);
  eng::LocalOnlineConfig online;
  if (std::string err = online_options(o, folder, online); !err.empty()) return fail(err, 2);
  {
    Globals probe;
    for (const auto& [name, value] : o.sets) {
      const std::string err = SetGlobal(probe, name, value);
      if (!err.empty()) return fail("--set: " + err, 2);
    }
    std::map<std::string, std::string> links;
    for (const auto& [name, url] : o.links) {
      const std::string err = SetLink(links, name, url);
      if (!err.empty()) return fail("--link: " + err, 2);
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
  sys.platform_kind = o.platform_kind.value_or(eng::kPlatformWindows);
  sys.build_config = o.build_config.value_or(eng::kBuildDefault);
  sys.game_id = TB_GAME_ID;
  sys.date = o.date ? *o.date : today();
  sys.clock_seed = o.seed ? *o.seed
                          : static_cast<uint64_t>(
                                std::chrono::system_clock::now().time_since_epoch().count());

  eng::StderrLog log;
  // The save file's storage, also the home of the window's place.
  if (folder.empty() && !o.headless)
    log.line("no folder for the save file: nothing is kept after this run");
  std::unique_ptr<eng::IniStorage> save = storage_in(folder);

  // Drawing: a window, an off-screen surface for headless pictures, or nothing;
  // on the GPU path through SDL_Renderer, on the CPU path (machines without
  // a GPU, or when asked) through the CPU renderer.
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
    const std::optional<eng::WindowPlace> place = read_window_place(*save, log);
    std::optional<bool> full;
    if (o.fullscreen || o.windowed) full = o.fullscreen;
    if (!window->open("Tibbo Bonkle", kSceneW, kSceneH, full, !o.no_vsync, &error,
                      place ? &*place : nullptr, draw_ask))
      return fail(error, 1);
    if (place && !window->place_taken())
      log.line(std::string(kWindowFile) + ": display " + std::to_string(place->display) +
               " is gone, the window opens at its default size");
    log.line(std::string("drawing: ") + eng::draw_path_name(window->path()) + " path (" +
             window->path_reason() + ")");
    if (window->path() == eng::DrawPath::Cpu) {
      auto cpu = cpu_renderer();
      window->attach(cpu.get());
      cpu->set_prepare_between_frames(true);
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

  // The high-score list and the online services: the local ones, with
  // every operation the game makes recorded on the way to them.
  eng::HighScoreList high_scores;
  std::unique_ptr<eng::IniStorage> board_file = storage_in(folder);
  eng::LocalLeaderboard local_board(online.leaderboard, *board_file, kLeaderboardFile, sys, kSceneW,
                                    kSceneH);
  eng::LocalFacebook local_facebook(online.facebook);
  Game game;
  const eng::World* recorded_world = nullptr;
  game.online.attach([&recorded_world] { return recorded_world ? recorded_world->frame() : 0; },
                     &log);
  eng::RecordedLeaderboard leaderboard(local_board, game.online);
  eng::RecordedFacebook facebook(local_facebook, game.online);

  eng::TypeRegistry types;
  GameSetup setup(types);
  BuildGame(setup);

  eng::Services services;
  services.renderer = renderer;
  services.audio = audio;
  services.log = &log;
  // A recording notes each answer at the frame that takes it.
  FrameRunner frames(std::move(script));
  std::unique_ptr<RecordedDialogs> recorded_dialogs;
  if (record.is_open()) {
    recorded_dialogs = std::make_unique<RecordedDialogs>(*dialogs, frames);
    dialogs = recorded_dialogs.get();
  }
  services.dialogs = dialogs;
  services.system = &sys;
  services.leaderboard = &leaderboard;
  services.facebook = &facebook;
  // Links open in the desktop's browser from a window only: a headless run
  // records them (the dump's "online" list) and opens nothing.
  eng::SdlUrls browser;
  if (window) services.urls = &browser;
  eng::World world(types, data.sprites, services);
  world.set_overlay_size(kSceneW, kSceneH);
  recorded_world = &world;

  game.ini = save.get();
  game.high_scores = &high_scores;
  world.set_user(&game);
  if (o.scene >= 0) game.first_scene = o.scene;
  game.after_init = [&o](eng::World& w) {
    for (const auto& [name, value] : o.sets) SetGlobal(G(w), name, value);
    // The command line's links over those of links.ini.
    for (const auto& [name, url] : o.links) SetLink(tb::game(w).links, name, url);
  };
  InstallGame(world, setup);
  if (recorded_dialogs) recorded_dialogs->set_world(&world);
  world.start(0);
  if (o.box >= 0) OpenMessageBox(world, o.box);

  frames.set_dialogs(dialogs);
  if (record.is_open()) {
    ReplayHead head;
    head.version = TB_VERSION;
    head.seed = sys.clock_seed;
    head.platform_kind = sys.platform_kind;
    head.build_config = sys.build_config;
    head.language = sys.language;
    head.date = sys.date;
    head.scene = o.scene;
    head.sets = o.sets;
    record << FormatReplayHead(head);
    frames.set_recorder([&record](const std::string& line) { record << line << '\n'; });
  }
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
  // Each scene after the first: how long its first drawn step took, and the
  // slowest of its first ten, where a scene would stall to load pictures.
  struct SceneStart {
    int scene;
    double first_ms, slowest_ms;
    int drawn;
  };
  std::vector<SceneStart> scene_starts;
  int drawn_scene = -1;
  double longest_step_ms = 0;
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
      if (device) device->set_paused(window->minimized());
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
        const bool drawn = steps == due - 1;
        const int scene = world.scene();
        const double step_start = eng::sdl_seconds();
        frames.run(world, drawn);
        const double step_ms = 1000.0 * (eng::sdl_seconds() - step_start);
        longest_step_ms = std::max(longest_step_ms, step_ms);
        if (drawn && scene != drawn_scene) {
          if (drawn_scene >= 0) scene_starts.push_back({scene, step_ms, 0, 0});
          drawn_scene = scene;
        }
        if (drawn && !scene_starts.empty() && scene_starts.back().drawn < 10) {
          scene_starts.back().slowest_ms = std::max(scene_starts.back().slowest_ms, step_ms);
          ++scene_starts.back().drawn;
        }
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
        sdl_renderer->prepare_waiting();
        window->wait(kStep - eng::sdl_seconds() + last - acc);
      }
      if (std::string err = asset_error(); !err.empty()) {
        exit_code = fail(err, 1);
        break;
      }
    }
  }

  if (window) write_window_place(*save, window->place(), log);
  if (record.is_open()) {
    record << "# end " << world.frame() << "\n";
    record.flush();
    if (!record) exit_code = exit_code ? exit_code : fail("cannot write " + o.record_file, 1);
  }
  if (!o.dump_file.empty()) {
    std::ofstream out(o.dump_file, std::ios::binary);
    out << DumpState(world, game.g, dialogs->shown(), game.online.entries());
    if (!out) exit_code = exit_code ? exit_code : fail("cannot write " + o.dump_file, 1);
  }
  if (o.stats) {
    std::fprintf(stderr, "stats: frames %lld\n", static_cast<long long>(world.frame()));
    if (first_frame_ms >= 0) std::fprintf(stderr, "stats: first frame shown after %.1f ms\n", first_frame_ms);
    if (busy_frames > 0)
      std::fprintf(stderr, "stats: update and drawing %.3f ms per frame\n",
                   1000.0 * busy_seconds / static_cast<double>(busy_frames));
    if (busy_frames > 0) std::fprintf(stderr, "stats: longest step %.3f ms\n", longest_step_ms);
    for (const SceneStart& st : scene_starts)
      std::fprintf(stderr,
                   "stats: scene %d: first drawn frame %.3f ms, slowest of its first ten %.3f ms\n",
                   st.scene, st.first_ms, st.slowest_ms);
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

/*
 * Builds the devices a run's options call for and serves the window driver as its Screen. open()
 * goes from pictures to audio to dialogs, each built on what came before, and stops at the first
 * error. Afterwards pump() feeds events in and opens the real sound device once a picture is up,
 * present() shows a frame, and idle() spends spare time on waiting pictures. pump(), present() and
 * idle() use the window without checking for it, so they are for windowed runs only. PrintStats
 * reports on the same devices when the run ends.
 */
#include "app/devices.h"

#include <algorithm>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature, so both are
// asked.
#define TB_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TB_LEAK_CHECKED 1
#endif
#endif
#if TB_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include "app/driver.h"
#include "app/launch.h"
#include "app/window_place.h"
#include "engine/sdl/picture_fetch.h"
#include "engine/sdl/sdl_cpu_renderer.h"
#include "engine/sdl/sdl_renderer.h"
#include "shell/scenes.h"

namespace tb {
namespace {

constexpr int kSceneW = static_cast<int>(kSceneWidth);
constexpr int kSceneH = static_cast<int>(kSceneHeight);

}  // namespace

MediaShutdown::~MediaShutdown() {
#if TB_LEAK_CHECKED
  // Runs the leak check now; the one at process exit is then not made.
  __lsan_do_leak_check();
#endif
  eng::sdl_stop_media();
}

std::string Devices::open(const Options& o, const GameData& data, const std::string& data_dir,
                           eng::IniStorage& save, eng::Log& log, std::function<int64_t()> frame) {
  std::string error;
  stats_ = o.stats;
  // A headless run without screenshots skips the picture side altogether: fetch_, window_,
  // offscreen_ and pictures_ stay null, and renderer() returns null.
  const bool want_pictures = !o.headless || !o.screenshots.empty();
  if (want_pictures && !eng::sdl_start_media(&error)) return error;
  const std::vector<std::string> first_pictures =
      FirstFramePictures(o.scene >= 0 ? o.scene : kDefaultFirstScene);
  // The fetch is made before the window so its work overlaps the opening. It needs the scene's
  // picture names up front, from the scene asked for or the default first one.
  if (want_pictures) fetch_ = std::make_unique<eng::PictureFetch>(data_dir + "/sprites", first_pictures);
  eng::CpuRenderer* window_cpu = nullptr;

  const eng::DrawAsk draw_ask = DrawAskOf(o, log);
  auto cpu_renderer = [&] {
    return std::make_unique<eng::CpuRenderer>(data_dir + "/sprites", data.fonts, kSceneW, kSceneH);
  };
  if (!o.headless) {
    window_ = std::make_unique<eng::SdlWindow>();
    const std::optional<eng::WindowPlace> place = read_window_place(save, log);
    std::optional<bool> full;
    // Three cases: with neither option `full` stays empty and the window decides; --fullscreen
    // gives true, even beside --windowed; --windowed alone gives false.
    if (o.fullscreen || o.windowed) full = o.fullscreen;
    if (!window_->open("Tibbo Bonkle", kSceneW, kSceneH, full, !o.no_vsync, &error,
                       place ? &*place : nullptr, draw_ask))
      return error;
    if (place && !window_->place_taken())
      log.line(std::string(kWindowFile) + ": display " + std::to_string(place->display) +
               " is gone, the window opens at its default size");
    log.line(std::string("drawing: ") + eng::draw_path_name(window_->path()) + " path (" +
             window_->path_reason() + ")");
    // The path is known only after open(), which may settle on another than the one asked for, so
    // the renderer is chosen from the window's answer.
    if (window_->path() == eng::DrawPath::Cpu) {
      auto cpu = cpu_renderer();
      cpu->set_presenter(EditionPresenter());
      window_->attach(cpu.get());
      // A plain pointer kept for prepare_ahead() below. It stays good after the move into
      // pictures_, which hands over ownership but leaves the object in place.
      window_cpu = cpu.get();
      // Pictures wait for the time between frames only once the first frame
      // is shown (present()): before it nothing is on screen to stall, and
      // the first frame shows its scene whole instead of a blank window.
      defer_after_first_ = true;
      pictures_ = std::move(cpu);
    } else {
      pictures_ = std::make_unique<eng::SdlRenderer>(window_->renderer(), data_dir + "/sprites", data.fonts);
    }
  } else if (!o.screenshots.empty()) {
    const bool cpu = draw_ask == eng::DrawAsk::Cpu;
    offscreen_ = std::make_unique<eng::SdlOffscreen>();
    // Width and height fall back separately: a size of 0 takes the scene's own. The last argument
    // asks for a renderer only when the CPU path is not used.
    if (!offscreen_->open(o.size_w ? o.size_w : kSceneW, o.size_h ? o.size_h : kSceneH, &error,
                          kSceneW, kSceneH, !cpu))
      return error;
    if (cpu) {
      auto c = cpu_renderer();
      c->set_target([s = offscreen_->surface()] { return s; });
      pictures_ = std::move(c);
    } else {
      pictures_ = std::make_unique<eng::SdlRenderer>(offscreen_->renderer(), data_dir + "/sprites", data.fonts);
    }
  }
  // The fetch is handed over before init(), so the renderer has it from the start. Wherever
  // pictures_ exists, fetch_ does too, since both need want_pictures.
  if (pictures_) pictures_->set_fetch(fetch_.get());
  if (window_cpu) {
    // The window has its size: the fetch's thread scales the first frame's
    // pictures to it while the game starts.
    std::vector<const eng::SpriteInfo*> ahead;
    ahead.reserve(first_pictures.size());
    for (const std::string& name : first_pictures) ahead.push_back(data.sprites.find(name));
    window_cpu->prepare_ahead(ahead);
  }
  if (pictures_ && !pictures_->init(&error)) return error;

  // Audio: the device, or silence that still keeps time.
  silent_ = std::make_unique<eng::HeadlessAudio>(data.sound_frames);
  // audio_ points at the outermost layer so far: silence, then LateAudio over it in a window, then
  // the logger over either. Each layer refers to the one below, so all stay members.
  audio_ = silent_.get();
  if (!o.headless) {
    device_ = std::make_unique<eng::SdlAudio>(data_dir + "/sounds", data_dir + "/music");
    late_ = std::make_unique<eng::LateAudio>(*silent_);
    audio_ = late_.get();
    log_ = &log;
  }
  if (o.log_sounds) {
    // The logger wraps whatever audio_ is at this point, so it must come last to see each sound.
    // `frame` is moved from here and is not used again.
    logged_ = std::make_unique<eng::LoggingAudio>(
        *audio_, std::move(frame),
        [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    audio_ = logged_.get();
  }

  // Dialogs drawn over the game in a window; headless, the input script
  // answers them.
  if (window_) {
    dialogs_ = std::make_unique<eng::SdlDialogs>(window_->window(), kSceneW, kSceneH,
                                                 eng::SdlDialogs::Style{"Tibbo Bonkle", 0, 2});
    window_->set_event_hook([d = dialogs_.get()](const SDL_Event& e) { return d->handle(e); });
  }
  return {};
}

std::string Devices::load_error() const {
  // Pictures are asked first, so when both a picture and a sound have failed, the picture is the
  // one named.
  if (pictures_ && !pictures_->load_error().empty()) return pictures_->load_error();
  if (device_ && !device_->load_error().empty()) return device_->load_error();
  return {};
}

std::string Devices::save_png(const std::string& path) {
  std::string error;
  // Without a renderer there is nothing to write, and that counts as success, the same "" as a
  // written file.
  if (!pictures_ || pictures_->save_png(path, &error)) return {};
  return error;
}

bool Devices::pump(eng::EventQueue& queue, eng::SystemInfo& system) {
  // Waits for the first present(), then tries once. The flag is set before the attempt, so a
  // failure is logged a single time and silence stays. log_ is set together with late_, so it is
  // not null here.
  if (window_->shown() && late_ && !audio_tried_) {
    audio_tried_ = true;
    std::string error;
    if (device_->open(&error)) late_->use(*device_);
    else log_->line(error);
  }
  // Events are taken before the minimised state is read, so a minimise delivered in this call
  // holds the sound at once.
  const bool open = window_->pump(queue, system);
  // While minimised the music and sounds are held too.
  if (device_) device_->set_paused(window_->minimized());
  return open;
}

void Devices::present() {
  // Read before presenting, since showing the frame is what changes the answer.
  const bool first = !window_->shown();
  window_->present();
  if (defer_after_first_) {
    defer_after_first_ = false;
    // Done once, after the first present(); from then on idle() gives the waiting pictures their
    // time.
    pictures_->set_prepare_between_frames(true);
  }
  if (first && stats_) libs_at_first_ = eng::shared_libraries_mapped();
}

// A still scene on the CPU path draws nothing while it waits: the time goes
// to pictures waiting to be made ready.
void Devices::idle(double seconds) {
  pictures_->prepare_waiting();
  window_->wait(seconds);
}

// Each group of lines appears only when its numbers exist, which also keeps the divisions from a
// zero count. Only frames, stats of the renderer and CPU time can show without a loop or a first
// frame.
void PrintStats(int64_t frames, const LoopStats* loop, double first_frame_ms,
                std::clock_t cpu_start, Devices& devices) {
  std::fprintf(stderr, "stats: frames %lld\n", static_cast<long long>(frames));
  if (first_frame_ms >= 0) std::fprintf(stderr, "stats: first frame shown after %.1f ms\n", first_frame_ms);
  if (loop && loop->busy_frames > 0) {
    // 0.5 busy seconds over 250 steps print as 2.000 ms. Steps that were not drawn count too, so
    // this is no measure of drawing alone.
    std::fprintf(stderr, "stats: update and drawing %.3f ms per frame\n",
                 1000.0 * loop->busy_seconds / static_cast<double>(loop->busy_frames));
    std::fprintf(stderr, "stats: longest step %.3f ms\n", loop->longest_step_ms);
  }
  if (loop)
    for (const LoopStats::SceneStart& st : loop->scene_starts)
      std::fprintf(stderr,
                   "stats: scene %d: first drawn frame %.3f ms, slowest of its first ten %.3f ms\n",
                   st.scene, st.first_ms, st.slowest_ms);
  if (devices.pictures()) std::fputs(devices.pictures()->stats().c_str(), stderr);
  if (eng::SdlWindow* window = devices.window(); window && loop) {
    // Wall time runs from the driver's construction to this call: 600 logic frames in 10 s print
    // as 60.000 a second.
    const double wall = eng::sdl_seconds() - loop->start;
    std::fprintf(stderr,
                 "stats: logic frames %lld in %.3f s of wall time (%.3f a second), %lld dropped, "
                 "%lld run early for input\n",
                 static_cast<long long>(frames), wall,
                 wall > 0 ? static_cast<double>(frames) / wall : 0.0,
                 static_cast<long long>(loop->dropped), static_cast<long long>(loop->early));
    std::fprintf(stderr, "stats: drawing path %s\n", eng::draw_path_name(window->path()));
    if (loop->passes > 0)
      std::fprintf(stderr, "stats: presenting %.3f ms per frame shown (%lld shown)\n",
                   1000.0 * window->present_seconds() / static_cast<double>(loop->passes),
                   static_cast<long long>(loop->passes));
    std::string libs;
    for (const std::string& l : eng::gl_libraries_mapped()) libs += " " + l;
    std::fprintf(stderr, "stats: GL libraries mapped:%s\n", libs.empty() ? " none" : libs.c_str());
    // What the first frame waited to have mapped, and what came after it
    // (the mixer and its decoders with the audio device).
    auto mixer = [](const std::vector<std::string>& v) {
      // Looks for the name anywhere in the path, so the folder and a version suffix do not matter.
      return std::any_of(v.begin(), v.end(), [](const std::string& p) {
        return p.find("libSDL2_mixer") != std::string::npos;
      });
    };
    const std::vector<std::string>& first = devices.libraries_at_first_frame();
    const std::vector<std::string> end = eng::shared_libraries_mapped();
    // The list is filled only with --stats and once a frame was shown; empty means there is
    // nothing to compare.
    if (!first.empty())
      std::fprintf(stderr,
                   "stats: shared libraries mapped at the first frame %zu (the mixer %s), "
                   "at the end %zu (the mixer %s)\n",
                   first.size(), mixer(first) ? "in" : "not in", end.size(),
                   mixer(end) ? "in" : "not in");
  }
  // 3 s of CPU time over 600 frames print as 5.000 ms. Start-up since cpu_start is included, so a
  // short run shows a higher figure.
  if (frames > 0)
    std::fprintf(stderr, "stats: process CPU time %.3f ms per frame (all threads, presenting included)\n",
                 1000.0 * static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC /
                     static_cast<double>(frames));
}

}  // namespace tb

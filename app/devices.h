// The devices of a run, made with SDL: the window or the off-screen
// surface of headless pictures, the renderer on it (the GPU path through
// SDL_Renderer, or the CPU path for machines without a GPU), the audio
// device, the dialogs drawn in a window and the desktop's link opener. A
// headless run without pictures opens none of them.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/data.h"
#include "app/drivers.h"
#include "app/options.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/sdl/picture_fetch.h"
#include "engine/sdl/picture_renderer.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_dialogs.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_urls.h"
#include "engine/services/ini.h"

namespace tb {

// Shuts SDL and its picture and font libraries down when it goes, by
// whatever path the run ends: declared first in a run, it goes last, after
// every window, renderer, font and sound made with them. Under the leak
// checker, the check runs just before: closing the display unloads the GL
// driver, whose own leaks would then show in no module that tests/lsan.supp
// could name.
struct MediaShutdown {
  MediaShutdown() = default;
  MediaShutdown(const MediaShutdown&) = delete;
  MediaShutdown& operator=(const MediaShutdown&) = delete;
  ~MediaShutdown();
};

class Devices : public Screen {
 public:
  // Opens what the options ask for; "" or what went wrong. `save` holds the
  // window's place; `frame` tells the frame of each sound for --log-sounds.
  std::string open(const Options& o, const GameData& data, const std::string& data_dir,
                   eng::IniStorage& save, eng::Log& log, std::function<int64_t()> frame);

  // What the session takes; null where the headless one serves.
  eng::Renderer* renderer() { return pictures_.get(); }
  eng::Audio* audio() { return audio_; }
  eng::Dialogs* dialogs() { return dialogs_.get(); }
  eng::UrlOpener* urls() { return window_ ? &browser_ : nullptr; }
  eng::SdlWindow* window() { return window_.get(); }
  eng::PictureRenderer* pictures() { return pictures_.get(); }
  // "" or the first picture or sound that failed to load.
  std::string load_error() const;
  // With --stats: the shared libraries mapped when the first frame was shown.
  const std::vector<std::string>& libraries_at_first_frame() const { return libs_at_first_; }
  // Writes what has been drawn to a PNG; "" or what went wrong.
  std::string save_png(const std::string& path);

  bool pump(eng::EventQueue& queue, eng::SystemInfo& system) override;
  void present() override;
  void idle(double seconds) override;
  void hold() override { eng::sdl_sleep_ms(8); }

 private:
  // The first frame's pictures, decoded while the window opens.
  std::unique_ptr<eng::PictureFetch> fetch_;
  std::unique_ptr<eng::SdlWindow> window_;
  std::unique_ptr<eng::SdlOffscreen> offscreen_;
  std::unique_ptr<eng::PictureRenderer> pictures_;
  bool defer_after_first_ = false;
  std::unique_ptr<eng::HeadlessAudio> silent_;
  std::unique_ptr<eng::SdlAudio> device_;
  // In a window the device opens once the first frame is shown (opening it
  // and loading the mixer take several milliseconds the first frame need not
  // wait for); until then, and for good where it cannot open, `silent_`.
  std::unique_ptr<eng::LateAudio> late_;
  eng::Log* log_ = nullptr;
  bool audio_tried_ = false;
  bool stats_ = false;
  std::vector<std::string> libs_at_first_;
  std::unique_ptr<eng::LoggingAudio> logged_;
  eng::Audio* audio_ = nullptr;
  std::unique_ptr<eng::SdlDialogs> dialogs_;
  eng::SdlUrls browser_;
};

// --stats: what the run measured, to standard error. `loop` is the window
// driver's, or null; `first_frame_ms` < 0: no frame was shown.
void PrintStats(int64_t frames, const LoopStats* loop, double first_frame_ms,
                std::clock_t cpu_start, Devices& devices);

}  // namespace tb

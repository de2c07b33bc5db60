// The SDL window (or an off-screen surface), its events turned into the
// game's own input events, and the system facts that SDL knows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/sdl/sdl_draw_path.h"
#include "engine/services/system.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace eng {

class CpuRenderer;

// Starts the SDL libraries a renderer needs even without a window.
bool sdl_start_media(std::string* error);
void sdl_stop_media();

// Where a window stands on the desktop, kept between runs. Sizes and
// positions are the windowed ones, also while full screen.
struct WindowPlace {
  int x = 0, y = 0, w = 0, h = 0;
  bool fullscreen = false;
  int display = 0;
};

class SdlWindow {
 public:
  ~SdlWindow();
  SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  // Opens a resizable window showing a logical_w x logical_h scene with
  // letterboxing, sized to fit the desktop. False with a message when there
  // is no display.
  // Without vsync, presenting never waits for the display (tests use it to
  // run passes that have no logic step to do).
  // `place`, when given, is where the window stood last time; it is kept
  // within the displays there are now. `fullscreen` wins over it.
  // `ask` chooses the drawing path (see sdl_draw_path.h): on the GPU path
  // the window has an SDL_Renderer; on the CPU path it has none (and loads
  // no GL library) and frames go to its surface through attach().
  bool open(const std::string& title, int logical_w, int logical_h, std::optional<bool> fullscreen,
            bool vsync, std::string* error, const WindowPlace* place = nullptr,
            DrawAsk ask = DrawAsk::Gpu);
  // Where the window stands now, to restore at the next start.
  WindowPlace place();
  // The place given to open() was on a display that exists.
  bool place_taken() const { return place_taken_; }
  DrawPath path() const { return path_; }
  // Why the path was chosen, for the debug log.
  const std::string& path_reason() const { return path_reason_; }
  // The CPU path: the renderer that draws into this window's surface.
  void attach(CpuRenderer* cpu);
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }

  // Appends what the window delivered to `out`, in order; updates
  // suspension. Losing the focus releases every key and button held, so
  // nothing stays held that was let go in another window. False once the
  // window was closed.
  bool pump(EventQueue& out, SystemInfo& sys);
  // Sees each event first (pointer positions already in scene coordinates);
  // an event it returns true for goes no further. The in-game dialogs take
  // the keys and presses meant for them this way.
  void set_event_hook(std::function<bool(const SDL_Event&)> hook) { hook_ = std::move(hook); }
  void present();
  // Whether a frame has been presented yet.
  bool shown() const { return presented_; }
  // Sleeps until an event arrives or `seconds` have passed.
  void wait(double seconds);
  // Time spent presenting, summed.
  double present_seconds() const { return present_seconds_; }
  void toggle_fullscreen();
  // Minimised, or hidden (a browser tab in the background).
  bool minimized() const;

 private:
  bool to_logical(float wx, float wy, double& lx, double& ly) const;
  void to_scene(SDL_Event& e) const;
  void release_all(EventQueue& out);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  CpuRenderer* cpu_ = nullptr;
  DrawPath path_ = DrawPath::Gpu;
  std::string path_reason_;
  bool exposed_ = false;
  double present_seconds_ = 0;
  std::function<bool(const SDL_Event&)> hook_;
  int logical_w_ = 0, logical_h_ = 0;
  static constexpr int kFingers = 10;
  static constexpr long long kNoFinger = -1;
  long long fingers_[kFingers] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  bool keys_down_[static_cast<int>(Key::Count)] = {};
  // Game controllers by slot: SDL's instance id, or -1.
  static constexpr int kPads = 4;
  int pad_ids_[kPads] = {-1, -1, -1, -1};
  void* pads_[kPads] = {};
  bool presented_ = false, pads_started_ = false;
  bool pad_buttons_[kPads][static_cast<int>(PadButton::Count)] = {};
  int pad_zone_[kPads][2] = {};  // the stick's side per axis: -1, 0 or 1
  void release_pad(int slot, EventQueue& out);
  bool mouse_down_ = false;
  WindowPlace windowed_;  // the last place seen while not full screen
  bool place_taken_ = false;
  void note_place();
  double mouse_x_ = 0, mouse_y_ = 0;
};

// A software renderer over a surface: pictures of frames with no window.
class SdlOffscreen {
 public:
  ~SdlOffscreen();
  // A w x h picture showing a logical_w x logical_h scene letterboxed (0:
  // the picture's own size); without `renderer` only the surface is made
  // (the CPU path draws into it itself).
  bool open(int w, int h, std::string* error, int logical_w = 0, int logical_h = 0,
            bool renderer = true);
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// The system's preferred language as a two-letter code ("" if unknown).
std::string sdl_language_code();
// SDL's per-user folder for the game's data ("" if none).
std::string sdl_pref_path(const char* org, const char* app);
// The folder of the running binary ("" if unknown).
std::string sdl_base_path();
// Seconds since an arbitrary start, for the frame pacing.
double sdl_seconds();
void sdl_sleep_ms(int ms);
// The shared libraries mapped into this process, by path (none where the
// system does not tell).
std::vector<std::string> shared_libraries_mapped();
// The GL stack's libraries (libGL, libEGL, libLLVM, Mesa's drivers) mapped
// into this process, by file name; empty when none is.
std::vector<std::string> gl_libraries_mapped();

}  // namespace eng

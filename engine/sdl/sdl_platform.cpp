/*
 * Opens the game's window and carries input and frames between it and the engine, on either of two
 * drawing paths. open() settles the path: with an SDL_Renderer SDL scales the scene itself,
 * without one the frames go to the window's surface through the CpuRenderer given to attach().
 * pump() drains SDL's queue, brings points into scene coordinates, and uses its record of what is
 * held to send a press or release only when the state changes. present() shows the frame and sets
 * the flag that lets the next pump() start the game controllers. The rest draws without a window
 * or asks the system for facts such as libraries, folders and time.
 */
#include "engine/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/sdl/letterbox.h"
#include "engine/sdl/quiet_stderr.h"
#include "engine/sdl/sdl_cpu_renderer.h"

namespace eng {

// IMG_Init returns the formats it has ready, so the PNG bit is tested rather than the whole value.
// TTF_Init counts its calls; starting it only when it is not running lets the single TTF_Quit in
// sdl_stop_media balance it.
bool sdl_start_media(std::string* error) {
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    *error = std::string("cannot start the picture library: ") + IMG_GetError();
    return false;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    *error = std::string("cannot start the font library: ") + TTF_GetError();
    return false;
  }
  return true;
}

// SDL goes last because the other two libraries stand on it. Fonts, textures and windows must be
// gone before this is called.
void sdl_stop_media() {
  if (TTF_WasInit()) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

// The renderer belongs to the window, so it is destroyed first. The attached CpuRenderer is not
// owned and is left alone.
SdlWindow::~SdlWindow() {
  for (void* pad : pads_)
    if (pad) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

// Works in four steps: start video, choose size and place, create the window, then settle the
// drawing path. A false return can leave a window behind; the destructor frees it.
bool SdlWindow::open(const std::string& title, int logical_w, int logical_h,
                     std::optional<bool> fullscreen, bool vsync, std::string* error,
                     const WindowPlace* place, DrawAsk ask) {
  logical_w_ = logical_w;
  logical_h_ = logical_h;
  int init;
  {
    // Probing the display drivers prints the libraries' own complaints.
    QuietStderr quiet;
    init = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  // SDL falls back to drivers that show nothing; only take them when asked.
  const char* driver = init == 0 ? SDL_GetCurrentVideoDriver() : nullptr;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (init != 0 || invisible) {
    // A driver that shows nothing passes only if the environment names that very driver: with
    // SDL_VIDEODRIVER=dummy the dummy driver is accepted, while the same driver reached as a
    // fallback is refused.
    if (!(invisible && asked && std::strcmp(asked, driver) == 0)) {
      *error = "no display to open a window on (use --headless to run without one)";
      return false;
    }
  }
  // SDL reads this hint when a texture is created, so it has to be set before the first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Fit the portrait scene in the desktop, leaving room for panels.
  int w = logical_w, h = logical_h;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    // The 1.0 keeps the scene from opening larger than its own size. A 480 x 800 scene on a usable
    // 1366 x 768 area gets 768 * 0.92 / 800 = 0.883, so the window becomes 423 x 706.
    const double scale = std::min({1.0, usable.h * 0.92 / logical_h, usable.w * 0.92 / logical_w});
    w = std::max(240, static_cast<int>(logical_w * scale));
    h = std::max(320, static_cast<int>(logical_h * scale));
  }
  bool full = false;
  // The index is checked before SDL is asked about it, since a monitor may have been unplugged
  // between runs. If a test fails, the centred defaults above stand.
  if (place && place->display >= 0 && place->display < SDL_GetNumVideoDisplays() &&
      SDL_GetDisplayUsableBounds(place->display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // Last time's place, kept on a display that exists now and inside it.
    w = std::clamp(place->w, 240, std::max(240, usable.w));
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow; a display under 320 high still gets a 320 high window.
    h = std::clamp(place->h, 320, std::max(320, usable.h));
    // On a usable area 1920 wide, an 800 wide window saved at x = 1500 moves to 1120, its right
    // edge on the border. A window wider than the area is put at the left edge.
    x = std::clamp(place->x, usable.x, std::max(usable.x, usable.x + usable.w - w));
    y = std::clamp(place->y, usable.y, std::max(usable.y, usable.y + usable.h - h));
    full = place->fullscreen;
    place_taken_ = true;
  }
  // An empty option leaves the saved state, or windowed when there is none.
  if (fullscreen) full = *fullscreen;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (full) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
  if (!window_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  if (!full) {
    note_place();
  } else {
    // Started full screen: the windowed place is the one it would have had.
    const int display = place ? place->display : 0;
    // Starts as the window's own size at the origin, so a failed bounds query makes the centring
    // below give 0, 0.
    SDL_Rect b{0, 0, w, h};
    SDL_GetDisplayUsableBounds(display, &b);
    // SDL_WINDOWPOS_CENTERED is a marker and not a coordinate, so it is worked out here before the
    // place can be saved.
    windowed_ = {x == SDL_WINDOWPOS_CENTERED ? b.x + (b.w - w) / 2 : x,
                 y == SDL_WINDOWPOS_CENTERED ? b.y + (b.h - h) / 2 : y, w, h, true, display};
  }
  // The drawing path: decided from what the machine shows without loading
  // GL where that is enough, else by opening the accelerated renderer and
  // looking at what it is.
  const DrawDecision decision = decide_draw_path(ask, gather_draw_facts());
  // An empty path means undecided: the GPU is tried first and the block below may still turn to
  // the CPU.
  path_ = decision.path.value_or(DrawPath::Gpu);
  path_reason_ = decision.reason;
  if (path_ == DrawPath::Gpu) {
    renderer_ = SDL_CreateRenderer(window_, -1,
                                   SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    // Only an undecided choice is judged by the renderer it got. When the GPU path was decided
    // outright, a software rasteriser is kept.
    if (!decision.path) {
      std::string name;
      if (!renderer_) {
        path_ = DrawPath::Cpu;
        path_reason_ += "; no accelerated renderer (" + std::string(SDL_GetError()) + ")";
      } else if (renderer_is_software(renderer_, &name)) {
        path_ = DrawPath::Cpu;
        path_reason_ += "; the accelerated renderer is " + name + ", a software rasteriser";
      } else {
        path_reason_ += "; the accelerated renderer is " + name;
      }
      if (path_ == DrawPath::Cpu && renderer_) {
        // SDL does not allow a window's surface and a renderer on the same window, so the rejected
        // renderer has to go before SDL_GetWindowSurface below.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
      }
    }
  }
  if (path_ == DrawPath::Gpu) {
    // Reached without a renderer only when the GPU path was decided outright and acceleration
    // failed; the undecided case has turned to the CPU by now.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      *error = std::string("cannot draw in the window: ") + SDL_GetError();
      return false;
    }
    // From here SDL letterboxes the scene and also converts mouse events to scene points, which is
    // why to_scene() leaves them alone when there is a renderer.
    SDL_RenderSetLogicalSize(renderer_, logical_w, logical_h);
    return true;
  }
  // The CPU path: the window's own surface, shared with the X server (or the
  // system's equivalent), never a GL texture standing in for it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Fetched now so that a failure is reported by open() rather than at the first frame. The hint
  // above has to come first, as SDL reads it when it sets the surface up.
  if (!SDL_GetWindowSurface(window_)) {
    *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  return true;
}

// Hands over a function rather than a surface because SDL replaces the surface when the window
// changes size. The function holds the raw window pointer, so the renderer must not use it after
// this object is gone.
void SdlWindow::attach(CpuRenderer* cpu) {
  cpu_ = cpu;
  if (cpu_) cpu_->set_target([w = window_] { return SDL_GetWindowSurface(w); });
}

// Rewrites the event in place, so the hook and pump() both see scene points. Finger events pass
// unchanged; pump() turns their fractions itself.
void SdlWindow::to_scene(SDL_Event& e) const {
  // Without an SDL_Renderer nobody has turned window points into scene ones.
  if (renderer_) return;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Letterbox b = Letterbox::fit(ww, wh, logical_w_, logical_h_);
  auto conv = [&b](Sint32& x, Sint32& y) {
    // Floor keeps points in the left and top bars outside the scene: -0.4 becomes -1, where a
    // plain cast would give 0, the first column.
    x = static_cast<Sint32>(std::floor(b.to_scene_x(x)));
    y = static_cast<Sint32>(std::floor(b.to_scene_y(y)));
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: conv(e.button.x, e.button.y); break;
    case SDL_MOUSEMOTION:
      conv(e.motion.x, e.motion.y);
      // A movement has no origin, so the bars do not count and only the scale applies: at scale
      // 0.5, 3 window points are 6 scene units.
      e.motion.xrel = static_cast<Sint32>(e.motion.xrel / b.scale);
      e.motion.yrel = static_cast<Sint32>(e.motion.yrel / b.scale);
      break;
    default: break;
  }
}

// Keeps the fractions that to_scene() drops. SDL's own conversion takes whole window points, hence
// the casts in the renderer case.
bool SdlWindow::to_logical(float wx, float wy, double& lx, double& ly) const {
  if (!renderer_) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Letterbox b = Letterbox::fit(ww, wh, logical_w_, logical_h_);
    lx = b.to_scene_x(wx);
    ly = b.to_scene_y(wy);
    return true;
  }
  float fx = 0, fy = 0;
  SDL_RenderWindowToLogical(renderer_, static_cast<int>(wx), static_cast<int>(wy), &fx, &fy);
  lx = fx;
  ly = fy;
  return true;
}

namespace {

// Several keys share one Key, and pump() records what is held by Key. With Escape down, Backspace
// sends no second press, and the first of the two let go sends the release. `out` is untouched
// when the result is false.
bool map_key(SDL_Keycode k, Key& out) {
  switch (k) {
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: out = Key::Back; return true;
    case SDLK_p: out = Key::P; return true;
    case SDLK_1: case SDLK_KP_1: out = Key::Num1; return true;
    case SDLK_2: case SDLK_KP_2: out = Key::Num2; return true;
    case SDLK_3: case SDLK_KP_3: out = Key::Num3; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_RETURN: case SDLK_KP_ENTER: out = Key::Enter; return true;
    default: return false;
  }
}

}  // namespace

// Sends the releases that SDL may never deliver once the window has lost the input. Each record is
// cleared as its event is sent, so a second call, as when focus loss and minimising arrive
// together, sends nothing, and a late real release is dropped by pump().
void SdlWindow::release_all(EventQueue& out) {
  for (int i = 0; i < kPads; ++i) release_pad(i, out);
  for (int k = 0; k < static_cast<int>(Key::Count); ++k)
    if (keys_down_[k]) {
      keys_down_[k] = false;
      out.push({RawEvent::Kind::KeyUp, static_cast<Key>(k)});
    }
  if (mouse_down_) {
    mouse_down_ = false;
    out.push({RawEvent::Kind::PointerUp, Key::Left, 0, mouse_x_, mouse_y_});
  }
  for (int i = 0; i < kFingers; ++i)
    if (fingers_[i] != kNoFinger) {
      fingers_[i] = kNoFinger;
      // Fingers' own positions are not recorded, so the mouse's last point goes with the release.
      // Later motion from this finger finds no slot and is ignored until it touches again.
      out.push({RawEvent::Kind::PointerUp, Key::Left, i, mouse_x_, mouse_y_});
    }
}

// Works on the slot's records alone and needs no open controller. Buttons held get a PadUp and an
// axis off centre gets one PadAxis; a pad at rest sends nothing.
void SdlWindow::release_pad(int slot, EventQueue& out) {
  for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
    if (pad_buttons_[slot][b]) {
      pad_buttons_[slot][b] = false;
      RawEvent e{RawEvent::Kind::PadUp, Key::Left, slot};
      e.button = static_cast<PadButton>(b);
      out.push(e);
    }
  for (int a = 0; a < 2; ++a)
    if (pad_zone_[slot][a] != 0) {
      pad_zone_[slot][a] = 0;
      RawEvent e{RawEvent::Kind::PadAxis, Key::Left, slot};
      e.axis = static_cast<PadAxis>(a);
      out.push(e);
    }
}

namespace {

// Buttons not listed, such as the stick clicks and the guide button, give false and pump() drops
// them.
bool map_pad_button(Uint8 b, PadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DpadRight; return true;
    default: return false;
  }
}

}  // namespace

// Each event is converted, offered to the hook, then handled here. The queue is emptied even after
// a quit, so releases that follow it still reach `out`.
bool SdlWindow::pump(EventQueue& out, SystemInfo& sys) {
  if (presented_ && !pads_started_) {
    // Pads are a comfort, looked for once the first frame is shown: a
    // machine without them plays on. SDL reads extra mappings from
    // SDL_GAMECONTROLLERCONFIG; pads already plugged in arrive now as added
    // devices.
    pads_started_ = true;
    QuietStderr quiet;
    // The flag is set before the result is known, so a machine where this fails is not asked again
    // at each pump.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    to_scene(e);
    // A quit bypasses the hook, so an open dialog cannot keep the window from closing. A press the
    // hook takes is never recorded as held, so its release sends nothing even if it arrives here.
    if (hook_ && e.type != SDL_QUIT && hook_(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_KEYDOWN: {
        // A key held down repeats; the game wants the first press only.
        if (e.key.repeat) break;
        const SDL_Keycode k = e.key.keysym.sym;
        // Tested before map_key(), which would turn Alt+Enter into a plain Enter. Since the key is
        // not recorded as held, its release is dropped too.
        if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
          toggle_fullscreen();
          break;
        }
        Key key;
        // A key still recorded as held sends no second KeyDown; presses and releases alternate for
        // each Key.
        if (map_key(k, key) && !keys_down_[static_cast<int>(key)]) {
          keys_down_[static_cast<int>(key)] = true;
          out.push({RawEvent::Kind::KeyDown, key});
        }
        break;
      }
      case SDL_KEYUP: {
        Key key;
        if (map_key(e.key.keysym.sym, key) && keys_down_[static_cast<int>(key)]) {
          keys_down_[static_cast<int>(key)] = false;
          out.push({RawEvent::Kind::KeyUp, key});
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Touches arrive as finger events; their mouse echo would double them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // The position is taken even when the press turns out to be a duplicate, since
        // release_all() reports it later.
        mouse_x_ = e.button.x, mouse_y_ = e.button.y;
        // Drops the real release that follows one already sent by release_all().
        if (down == mouse_down_) break;
        mouse_down_ = down;
        // The mouse is pointer 0, the number the first finger also gets.
        out.push({down ? RawEvent::Kind::PointerDown : RawEvent::Kind::PointerUp, Key::Left, 0,
                  mouse_x_, mouse_y_});
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        mouse_x_ = e.motion.x, mouse_y_ = e.motion.y;
        out.push({RawEvent::Kind::PointerMove, Key::Left, 0, mouse_x_, mouse_y_});
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
        // With natural scrolling SDL gives the amount reversed and marks it so; turning it back
        // makes positive mean away from the user on every system.
        const int dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        // The amount travels in the event's last field, where pointer events carry y.
        out.push({RawEvent::Kind::Wheel, Key::Left, 0, 0, static_cast<double>(dy)});
        break;
      }
      case SDL_CONTROLLERDEVICEADDED: {
        // Takes the lowest free slot, so a pad plugged back in gets its old number if no lower
        // slot has come free. With all slots taken the new pad is left unopened.
        int slot = -1;
        for (int i = 0; i < kPads && slot < 0; ++i)
          if (pad_ids_[i] < 0) slot = i;
        if (slot < 0) break;
        // In this event `which` is a device index; in the removal, button and axis events it is
        // the instance id. That is why the id is fetched and stored below.
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) break;
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        bool known = false;
        for (int i = 0; i < kPads; ++i) known |= pad_ids_[i] == id;
        // SDL can announce a pad that is already open. Opening it again gave the same controller
        // with one more reference, and the close gives that one back.
        if (known) {
          SDL_GameControllerClose(pad);
          break;
        }
        pad_ids_[slot] = id;
        pads_[slot] = pad;
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED:
        // A pad pulled out lets go of whatever it held, and nothing else.
        for (int i = 0; i < kPads; ++i)
          if (pad_ids_[i] == e.cdevice.which) {
            // Letting go comes before the slot is freed, so the next pad to take it starts with
            // nothing held.
            release_pad(i, out);
            SDL_GameControllerClose(static_cast<SDL_GameController*>(pads_[i]));
            pads_[i] = nullptr;
            pad_ids_[i] = -1;
          }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        PadButton b;
        if (!map_pad_button(e.cbutton.button, b)) break;
        for (int i = 0; i < kPads; ++i) {
          if (pad_ids_[i] != e.cbutton.which) continue;
          const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
          bool& held = pad_buttons_[i][static_cast<int>(b)];
          // Instance ids are unique among the slots, so leaving the loop here misses no other pad.
          if (held == down) break;
          held = down;
          RawEvent r{down ? RawEvent::Kind::PadDown : RawEvent::Kind::PadUp, Key::Left, i};
          r.button = b;
          out.push(r);
        }
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
        const int a = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
        // The raw range is lopsided: -32768 / 32767 is just below -1, which the clamp cuts off.
        const double v = std::clamp(e.caxis.value / 32767.0, -1.0, 1.0);
        // Only the stick's crossings of its dead zone matter to the game;
        // the tremble inside a side would only fill the queue.
        const int zone = v < -Input::kStickDeadZone ? -1 : v > Input::kStickDeadZone ? 1 : 0;
        for (int i = 0; i < kPads; ++i) {
          // A value exactly on the dead zone's edge counts as centre. A stick thrown from right to
          // left within one event goes from 1 straight to -1, with no 0 between, so a receiver
          // must take each value as the new state.
          if (pad_ids_[i] != e.caxis.which || pad_zone_[i][a] == zone) continue;
          pad_zone_[i][a] = zone;
          RawEvent r{RawEvent::Kind::PadAxis, Key::Left, i, zone * 1.0};
          r.axis = static_cast<PadAxis>(a);
          out.push(r);
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // SDL_Renderer's event watch has already put a finger into its
        // logical size (still as 0..1); without one the point is the window's.
        double lx, ly;
        if (renderer_) {
          // The fraction is already of the scene, so the logical size alone turns it into scene
          // units.
          lx = e.tfinger.x * logical_w_;
          ly = e.tfinger.y * logical_h_;
        } else {
          int ww = 0, wh = 0;
          SDL_GetWindowSize(window_, &ww, &wh);
          // Here the fraction is of the whole window, bars included, so it becomes a window point
          // first.
          to_logical(e.tfinger.x * ww, e.tfinger.y * wh, lx, ly);
        }
        // Finger ids are arbitrary numbers: each finger takes the first free
        // pointer slot, so the first finger down drives the main pointer.
        const long long id = static_cast<long long>(e.tfinger.fingerId);
        int slot = -1;
        for (int i = 0; i < kFingers; ++i)
          if (fingers_[i] == id) slot = i;
        // Only a touch going down may claim a slot. Motion or lifting from an unknown finger, such
        // as an eleventh one or one already let go by release_all(), ends at the test below.
        if (slot < 0 && e.type == SDL_FINGERDOWN)
          for (int i = 0; i < kFingers && slot < 0; ++i)
            if (fingers_[i] == kNoFinger) slot = i, fingers_[i] = id;
        if (slot < 0) break;
        const RawEvent::Kind kind = e.type == SDL_FINGERDOWN ? RawEvent::Kind::PointerDown
                                    : e.type == SDL_FINGERUP ? RawEvent::Kind::PointerUp
                                                             : RawEvent::Kind::PointerMove;
        // The slot is free for the next touch while the others keep theirs: with fingers in 0 and
        // 1, lifting the first and touching again gives 0 once more.
        if (e.type == SDL_FINGERUP) fingers_[slot] = kNoFinger;
        out.push({kind, Key::Left, slot, lx, ly});
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MOVED:
            note_place();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            release_all(out);
            sys.suspended = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            // Remembered until present(), which passes it to the CPU renderer and clears it.
            exposed_ = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The old surface is no longer valid after a size change, so the CPU renderer has to
            // be told before it draws again.
            if (cpu_) cpu_->invalidate();
            note_place();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            sys.suspended = false;
            break;
          default:
            break;
        }
        break;
      // Mobile systems announce the switch this way; held input is let go as on focus loss.
      case SDL_APP_WILLENTERBACKGROUND:
        release_all(out);
        sys.suspended = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        sys.suspended = false;
        break;
      default:
        break;
    }
  }
  return open;
}

// The time measured includes any wait for vsync. On the CPU path nothing is shown until attach()
// has been called, yet the flags still move on.
void SdlWindow::present() {
  const double t0 = sdl_seconds();
  if (cpu_) cpu_->present(window_, exposed_);
  else if (renderer_) SDL_RenderPresent(renderer_);
  exposed_ = false;
  present_seconds_ += sdl_seconds() - t0;
  presented_ = true;
}

// Rounding up matters: 0.0004 s becomes 1 ms, where 0 would make the caller's loop spin. The null
// pointer leaves the event in the queue for pump(); a negative time returns at once.
void SdlWindow::wait(double seconds) {
  const int ms = static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000));
  SDL_WaitEventTimeout(nullptr, std::max(0, ms));
}

// Full screen, minimised and maximised states are skipped, so windowed_ keeps the last normal size
// and place. The full screen constant also holds the plain full screen bit, so one test covers
// both kinds.
void SdlWindow::note_place() {
  if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED |
                                                   SDL_WINDOW_MAXIMIZED)))
    return;
  // SDL reports the client area's corner, but a window manager places the
  // frame's corner where the window is asked to open (the usual gravity):
  // keep the frame's corner, or each run opens a title bar lower.
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  int top = 0, left = 0;
  // A client corner at 105, 130 with a left border of 5 and a top one of 30 is kept as 100, 100.
  // Where SDL cannot tell the borders, the client corner stands.
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
    windowed_.x -= left;
    windowed_.y -= top;
  }
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  // A failed query gives a negative index, which would not be a usable display; it becomes 0.
  windowed_.display = std::max(0, SDL_GetWindowDisplayIndex(window_));
}

WindowPlace SdlWindow::place() {
  // The borders are known only once the window manager has framed the
  // window, which can be after the last move was seen.
  note_place();
  WindowPlace p = windowed_;
  // note_place() never writes this field, so it is read afresh into the copy. Without a window it
  // is false.
  p.fullscreen = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  return p;
}

// The place is noted before the switch because note_place() refuses to record once the window is
// full screen. Needs an open window.
void SdlWindow::toggle_fullscreen() {
  note_place();
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::minimized() const {
  // A browser tab put in the background hides the window (SDL's
  // SDL_WINDOWEVENT_HIDDEN): for the game, the same as minimising it.
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// The renderer draws into the surface, so it has to go first.
SdlOffscreen::~SdlOffscreen() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// The error branch below serves a missing surface and a missing renderer alike, since renderer_ is
// null in both cases. A surface left after a failure is freed by the destructor.
bool SdlOffscreen::open(int w, int h, std::string* error, int logical_w, int logical_h,
                        bool renderer) {
  // The CPU path's surface has the pixel format of a window's.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32,
                                            renderer ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888);
  if (surface_ && !renderer) return true;
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    *error = std::string("cannot draw off screen: ") + SDL_GetError();
    return false;
  }
  // With equal sizes no scaling is set up and scene units are the picture's pixels.
  if (logical_w > 0 && logical_h > 0 && (logical_w != w || logical_h != h)) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(renderer_, logical_w, logical_h);
  }
  return true;
}

// Reads the process's memory map, which Linux offers as a text file; where it cannot be opened the
// list is empty. A library is mapped in several pieces, one line each, hence the search for
// duplicates.
std::vector<std::string> shared_libraries_mapped() {
  std::vector<std::string> found;
  FILE* f = std::fopen("/proc/self/maps", "r");
  if (!f) return found;
  char line[4096];
  while (std::fgets(line, sizeof line, f)) {
    // The columns before the path hold addresses, flags and numbers but no slash, so the first
    // slash starts the path.
    const char* path = std::strchr(line, '/');
    if (!path) continue;
    std::string p(path);
    while (!p.empty() && (p.back() == '\n' || p.back() == ' ')) p.pop_back();
    // Matched anywhere, not just at the end, so versioned names such as libGL.so.1 count.
    if (p.find(".so") == std::string::npos) continue;
    if (std::find(found.begin(), found.end(), p) == found.end()) found.push_back(p);
  }
  std::fclose(f);
  return found;
}

std::vector<std::string> gl_libraries_mapped() {
  std::vector<std::string> found;
  for (const std::string& p : shared_libraries_mapped()) {
    const std::string name = p.substr(p.rfind('/') + 1);
    // rfind with position 0 tests for a prefix, so "libGL" also covers libGLX and libGLdispatch.
    // Drivers have no common prefix and are known by the _dri.so ending or by their dri folder.
    const bool gl = name.rfind("libGL", 0) == 0 || name.rfind("libEGL", 0) == 0 ||
                    name.rfind("libLLVM", 0) == 0 || name.rfind("libgallium", 0) == 0 ||
                    name.rfind("libglapi", 0) == 0 || name.find("_dri.so") != std::string::npos ||
                    p.find("/dri/") != std::string::npos || name.rfind("libvulkan", 0) == 0;
    if (gl && std::find(found.begin(), found.end(), name) == found.end()) found.push_back(name);
  }
  return found;
}

// SDL lists the locales by preference, so the first one decides. The list is one block, freed by a
// single SDL_free after the text has been copied.
std::string sdl_language_code() {
  std::string code;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) code = locales[0].language;
    SDL_free(locales);
  }
  if (code.size() > 2) code.resize(2);
  return code;
}

// SDL also creates the folder if it is missing, and the path ends in a separator, so a file name
// can be added directly.
std::string sdl_pref_path(const char* org, const char* app) {
  char* p = SDL_GetPrefPath(org, app);
  if (!p) return {};
  std::string s = p;
  SDL_free(p);
  return s;
}

// This path ends in a separator too. SDL's buffer is copied before it is freed.
std::string sdl_base_path() {
  char* p = SDL_GetBasePath();
  if (!p) return {};
  std::string s = p;
  SDL_free(p);
  return s;
}

// The counter's start means nothing by itself; only differences between two calls are of use.
double sdl_seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// `ms` must not be negative: as an unsigned number -1 would be a sleep of about 49 days.
void sdl_sleep_ms(int ms) { SDL_Delay(static_cast<Uint32>(ms)); }

}  // namespace eng

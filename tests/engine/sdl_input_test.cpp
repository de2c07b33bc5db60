// The window's events as the game sees them: repeats dropped, and nothing
// left held when the focus goes elsewhere.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/sdl/sdl_platform.h"

namespace {

using K = eng::RawEvent::Kind;

void push_key(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

void push_window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

std::vector<eng::RawEvent> drain(eng::SdlWindow& win, eng::SystemInfo& sys) {
  eng::EventQueue q;
  win.pump(q, sys);
  std::vector<eng::RawEvent> out, frame;
  while (q.size() > 0) {
    q.take_frame(frame);
    out.insert(out.end(), frame.begin(), frame.end());
  }
  return out;
}

TEST(SdlInput, RepeatsAreDroppedAndFocusLossReleasesWhatIsHeld) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test.sh provides one with Xvfb)";
  eng::SdlWindow win;
  std::string error;
  ASSERT_TRUE(win.open("input test", 768, 1024, false, false, &error)) << error;
  eng::SystemInfo sys;
  drain(win, sys);  // the window's own opening events

  push_key(SDL_KEYDOWN, SDLK_RIGHT);
  push_key(SDL_KEYDOWN, SDLK_RIGHT, true);
  push_key(SDL_KEYDOWN, SDLK_RIGHT, true);
  push_key(SDL_KEYDOWN, SDLK_UP);
  auto got = drain(win, sys);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, K::KeyDown);
  EXPECT_EQ(got[0].key, eng::Key::Right);
  EXPECT_EQ(got[1].key, eng::Key::Up);

  // The keys are let go in another window: this one only hears that it
  // lost the focus.
  push_window(SDL_WINDOWEVENT_FOCUS_LOST);
  got = drain(win, sys);
  EXPECT_TRUE(sys.suspended);
  ASSERT_EQ(got.size(), 2u);
  for (const auto& e : got) EXPECT_EQ(e.kind, K::KeyUp);

  // The real release arriving later adds nothing.
  push_window(SDL_WINDOWEVENT_FOCUS_GAINED);
  push_key(SDL_KEYUP, SDLK_RIGHT);
  EXPECT_TRUE(drain(win, sys).empty());
  EXPECT_FALSE(sys.suspended);
}

}  // namespace

namespace {

// A pad plugged in while the game runs plays at once; pulled out, it lets go
// of what it held and nothing else changes.
TEST(SdlInput, APadPluggedInAndPulledOutDuringTheGame) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test.sh provides one with Xvfb)";
  // SDL drops a pad's events while the window has no focus, which on a
  // test server without a window manager it may not have.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  eng::SdlWindow win;
  std::string error;
  ASSERT_TRUE(win.open("pad test", 768, 1024, false, false, &error)) << error;
  win.present();  // pads are looked for once the first frame is shown
  eng::SystemInfo sys;
  drain(win, sys);
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  drain(win, sys);  // the pad arrives
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  SDL_JoystickUpdate();
  // SDL reports the stick and the button in an order of its own.
  auto find = [](const std::vector<eng::RawEvent>& events, K kind) {
    for (const auto& e : events)
      if (e.kind == kind) return e;
    return eng::RawEvent{K::KeyUp};
  };
  auto got = drain(win, sys);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(find(got, K::PadDown).button, eng::PadButton::DpadRight);
  EXPECT_EQ(find(got, K::PadAxis).x, 1);

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  got = drain(win, sys);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(find(got, K::PadUp).button, eng::PadButton::DpadRight);
  EXPECT_EQ(find(got, K::PadAxis).kind, K::PadAxis);
  EXPECT_EQ(find(got, K::PadAxis).x, 0);
  EXPECT_FALSE(sys.suspended);
}

}  // namespace

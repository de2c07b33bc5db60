// A game controller plays the bat through the same input frame as the keys.
#include "tests/play/field.h"

namespace {

using test::Field;
using K = eng::RawEvent::Kind;

eng::RawEvent pad(K kind, eng::PadButton b, int which = 0) {
  eng::RawEvent e{kind, eng::Key::Left, which};
  e.button = b;
  return e;
}

eng::RawEvent stick(double x, int which = 0) {
  eng::RawEvent e{K::PadAxis, eng::Key::Left, which, x};
  e.axis = eng::PadAxis::LeftX;
  return e;
}

TEST(Pad, TheBatMovesInTheFrameOfThePadsEvent) {
  struct Case {
    const char* what;
    std::vector<eng::RawEvent> down, up;
    double dx;  // the bat's step in the frame of `down`
  } cases[] = {
      {"d-pad right", {pad(K::PadDown, eng::PadButton::DpadRight)}, {pad(K::PadUp, eng::PadButton::DpadRight)}, 6},
      {"d-pad left on the second pad", {pad(K::PadDown, eng::PadButton::DpadLeft, 1)},
       {pad(K::PadUp, eng::PadButton::DpadLeft, 1)}, -6},
      {"stick past the dead zone", {stick(0.6)}, {stick(0)}, 6},
      {"stick inside the dead zone", {stick(0.2)}, {stick(0)}, 0},
  };
  for (const Case& c : cases) {
    Field f;
    f.brick(96, 300, 0);
    const double x0 = f.bat().x;
    f.step(c.down);
    EXPECT_EQ(f.bat().x - x0, c.dx) << c.what;
    f.step(c.up);
    const double x1 = f.bat().x;
    f.step();
    EXPECT_EQ(f.bat().x, x1) << c.what << ": nothing stays held";
  }
}

TEST(Pad, TwoPadsHoldTheirButtonsApart) {
  Field f;
  f.brick(96, 300, 0);
  const double x0 = f.bat().x;
  f.step({pad(K::PadDown, eng::PadButton::DpadRight, 0), pad(K::PadDown, eng::PadButton::DpadRight, 1)});
  f.step({pad(K::PadUp, eng::PadButton::DpadRight, 1)});  // the first pad still holds it
  EXPECT_EQ(f.bat().x - x0, 12);
  f.step({pad(K::PadUp, eng::PadButton::DpadRight, 0)});
  EXPECT_EQ(f.bat().x - x0, 12);
}

// A pad pulled out mid-game lets go of what it held (the window sends its
// releases) and nothing else: the bat stops, the game goes on unpaused.
TEST(Pad, APadPulledOutDuringAGamePausesNothing) {
  Field f;
  f.brick(96, 300, 0);
  f.step({pad(K::PadDown, eng::PadButton::A)});
  f.step({pad(K::PadUp, eng::PadButton::A)});
  f.step({pad(K::PadDown, eng::PadButton::DpadRight), stick(0.9)});
  f.step({pad(K::PadUp, eng::PadButton::DpadRight), stick(0)});  // the pad is gone
  const double x = f.bat().x;
  f.steps(30);
  EXPECT_EQ(f.bat().x, x);
  EXPECT_EQ(f.g().g_PauseGame, 0);
  EXPECT_TRUE(f.w().exists("Ball"));
}

TEST(Pad, StartPausesAndResumesAndALaunchIsA) {
  Field f;
  f.brick(96, 300, 0);
  f.step({pad(K::PadDown, eng::PadButton::A)});
  f.step({pad(K::PadUp, eng::PadButton::A)});
  EXPECT_TRUE(f.w().exists("Ball")) << "A launches the resting ball as space does";
  f.step({pad(K::PadDown, eng::PadButton::Start)});
  f.step({pad(K::PadUp, eng::PadButton::Start)});
  EXPECT_EQ(f.g().g_PauseGame, 1);
  f.step({pad(K::PadDown, eng::PadButton::Start)});
  f.step({pad(K::PadUp, eng::PadButton::Start)});
  EXPECT_EQ(f.g().g_PauseGame, 0);
}

}  // namespace

// The window driver's pacing, on a clock of the test's own: logic steps
// keep to 60 a second, and input that arrives between two steps is stepped
// at once, never more than one step ahead of the schedule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/drivers.h"
#include "tests/support/harness.h"

namespace {

// A window whose time passes only while the driver waits; a pointer moves
// at the given times.
struct FakeScreen : tb::Screen {
  double now = 0;
  std::vector<double> moves;
  size_t next = 0;
  int presents = 0;
  bool pump(eng::EventQueue& q, eng::SystemInfo&) override {
    for (; next < moves.size() && moves[next] <= now; ++next)
      q.push({eng::RawEvent::Kind::PointerMove, eng::Key::Left, 0, 100.0 + static_cast<double>(next), 900});
    return true;
  }
  void present() override { ++presents; }
  // Sleeps until the time is over (in whole milliseconds, as the window's
  // wait does; some time always passes) or the next move arrives.
  void idle(double seconds) override {
    double until = now + std::max(1e-4, std::ceil(std::max(0.0, seconds) * 1000) / 1000);
    if (next < moves.size()) until = std::min(until, std::max(now, moves[next]));
    now = until;
  }
  void hold() override { now += 0.008; }
};

struct Paced {
  explicit Paced(std::vector<double> moves) {
    screen.moves = std::move(moves);
    tb::WindowDriver::Config c;
    c.screen = &screen;
    c.clock = [this] { return screen.now; };
    driver = std::make_unique<tb::WindowDriver>(h.session(), std::move(c));
  }
  // Passes until the clock reaches `t`; the largest lead of the steps run
  // over the steps due by then (the first is due at once).
  double until(double t) {
    double lead = 0;
    while (screen.now < t) {
      driver->pass();
      const double due = 1 + std::floor(screen.now / tb::kStep + 1e-9);
      lead = std::max(lead, static_cast<double>(h.w().frame()) - due);
    }
    return lead;
  }
  test::Harness h;
  FakeScreen screen;
  std::unique_ptr<tb::WindowDriver> driver;
};

TEST(WindowDriver, StepsKeepToTheirScheduleWithoutInput) {
  Paced r({});
  // (the waits are whole milliseconds: a step runs up to one late)
  EXPECT_LE(r.until(2.0 + 0.002), 0.0);
  EXPECT_EQ(r.h.w().frame(), 121);  // at once, then one every 1/60 s
  EXPECT_EQ(r.driver->stats().early, 0);
}

TEST(WindowDriver, InputBetweenStepsIsSteppedAtOnce) {
  // Halfway between the steps of frames 30 and 31 (the first runs at time 0).
  const double at = 29.5 * tb::kStep;
  Paced r({at});
  r.until(at - 1e-6);
  const int64_t before = r.h.w().frame();
  ASSERT_EQ(before, 30);
  const int presents = r.screen.presents;
  r.driver->pass();  // the pass that wakes for the move
  EXPECT_DOUBLE_EQ(r.screen.now, at);
  EXPECT_EQ(r.h.w().frame(), before + 1) << "stepped on arrival, not at the next step's turn";
  EXPECT_EQ(r.screen.presents, presents + 1) << "and shown";
  EXPECT_EQ(r.driver->stats().early, 1);
  // The step it took the place of does not run again: the next is on time.
  r.until(31 * tb::kStep - 1e-6);
  EXPECT_EQ(r.h.w().frame(), before + 1);
  r.until(31 * tb::kStep + 0.002);
  EXPECT_EQ(r.h.w().frame(), before + 2);
}

// Input all the time (a pointer moving every 3 ms): never more than one
// step ahead, and still 60 steps a second.
TEST(WindowDriver, ConstantInputRunsAtMostOneStepAheadAndAtTheSameRate) {
  std::vector<double> moves;
  for (double t = 0.001; t < 3.0; t += 0.003) moves.push_back(t);
  Paced r(moves);
  EXPECT_LE(r.until(3.0), 1.0);
  const int64_t due = 1 + static_cast<int64_t>(std::floor(3.0 / tb::kStep + 1e-9));
  EXPECT_GE(r.h.w().frame(), due);
  EXPECT_LE(r.h.w().frame(), due + 1);
  EXPECT_GT(r.driver->stats().early, 0);
}

}  // namespace

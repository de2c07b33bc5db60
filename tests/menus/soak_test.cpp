// Presses, keys and releases at random in each menu scene for a long time,
// checking after every frame that at most one message box exists and that
// its answer stays 0, 1 or 2. A run that leaves the menus is sent back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/random.h"
#include "menus/focus.h"
#include "tests/menus/menu_support.h"

namespace {

int soak_frames() {
  const char* env = std::getenv("TB_SOAK_FRAMES");
  return env ? std::atoi(env) : 50000;
}

bool menu_scene(int s) {
  return s == tb::room_MainMenu || s == tb::room_Options || s == tb::room_Maker ||
         s == tb::room_Extra || s == tb::room_Credits || s == tb::room_Tutorial;
}

class MenuSoak : public testing::TestWithParam<int> {};

TEST_P(MenuSoak, RandomPressesKeepOneBoxAndASaneAnswer) {
  const int scene = GetParam();
  menutest::Menu m(scene);
  eng::World& w = m.w();
  eng::Random noise(static_cast<uint64_t>(77 + scene));
  using K = eng::RawEvent::Kind;
  const eng::Key keys[] = {eng::Key::Back, eng::Key::Left, eng::Key::Right, eng::Key::Up,
                           eng::Key::Down, eng::Key::Space, eng::Key::Enter};
  int boxes = 0, endings = 0, returns = 0;
  bool box_before = false;
  const int frames = soak_frames();
  std::vector<eng::RawEvent> ev;
  for (int i = 0; i < frames; ++i) {
    ev.clear();
    // Now and then a key goes down or up.
    if (noise.irandom(6) == 0) {
      const eng::Key k = keys[static_cast<size_t>(noise.irandom(6))];
      ev.push_back({noise.irandom(1) ? K::KeyDown : K::KeyUp, k});
    }
    // Presses: on a button in view (boxes' included), or anywhere.
    if (noise.irandom(4) == 0) {
      auto buttons = tb::FocusablesInView(w);
      double x = noise.random(768), y = noise.random(1024);
      if (!buttons.empty() && noise.irandom(2) > 0) {
        const auto* b = buttons[static_cast<size_t>(noise.irandom(static_cast<double>(buttons.size() - 1)))];
        x = b->x - w.view_x, y = b->y - w.view_y;
      }
      ev.push_back({K::PointerDown, eng::Key::Left, 0, x, y});
      if (noise.irandom(1)) ev.push_back({K::PointerUp, eng::Key::Left, 0, x, y});
    } else if (noise.irandom(8) == 0) {
      ev.push_back({K::PointerUp, eng::Key::Left, 0, noise.random(768), noise.random(1024)});
    }
    if (noise.irandom(40) == 0) ev.push_back({K::Wheel, eng::Key::Left, 0, 0, noise.irandom(1) ? 1.0 : -1.0});
    m.h.step(ev);

    int alive_boxes = 0;
    for (const auto& e : w.entities()) alive_boxes += e->alive() && e->type_name() == "MessageBox";
    ASSERT_LE(alive_boxes, 1) << "frame " << i;
    const double r = m.g().g_MessageBoxResult;
    ASSERT_TRUE(r == 0 || r == 1 || r == 2) << "frame " << i << ": " << r;
    const bool box_now = alive_boxes == 1;
    if (box_now) {
      ASSERT_EQ(w.count("MessageBoxOk") + w.count("MessageBoxLT"), 1) << "frame " << i;
    } else {
      ASSERT_EQ(w.count("MessageBoxCancel"), 0) << "frame " << i << ": a button outlived its box";
    }
    boxes += box_now && !box_before;
    box_before = box_now;
    if (m.h.system().end_requested) {  // the exit box said OK: carry on playing
      ++endings;
      m.h.system().end_requested = false;
      m.g().g_MessageBoxResult = 0;
    }
    if (!menu_scene(w.scene())) {
      ++returns;
      w.goto_scene(scene);
      m.h.step();
    }
  }
  RecordProperty("boxes", boxes);
  RecordProperty("endings", endings);
  RecordProperty("returns", returns);
  if (scene == tb::room_MainMenu && frames >= 50000) {
    EXPECT_GT(boxes, 0) << "the soak never opened the exit box";
  }
}

INSTANTIATE_TEST_SUITE_P(EachMenuScene, MenuSoak,
                         testing::Values(tb::room_MainMenu, tb::room_Options, tb::room_Maker,
                                         tb::room_Extra, tb::room_Credits, tb::room_Tutorial));

}  // namespace

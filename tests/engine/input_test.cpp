#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace {

using K = eng::RawEvent::Kind;
using eng::Key;

TEST(Input, KeyPressHoldRelease) {
  eng::Input in;
  in.begin_frame({{K::KeyDown, Key::Left}});
  EXPECT_TRUE(in.pressed(Key::Left));
  EXPECT_TRUE(in.held(Key::Left));
  in.begin_frame({});
  EXPECT_FALSE(in.pressed(Key::Left));
  EXPECT_TRUE(in.held(Key::Left));
  in.begin_frame({{K::KeyUp, Key::Left}});
  EXPECT_TRUE(in.released(Key::Left));
  EXPECT_FALSE(in.held(Key::Left));
  in.begin_frame({});
  EXPECT_FALSE(in.released(Key::Left));
}

TEST(Input, TapWithinOneFrameCountsAsPressAndRelease) {
  eng::Input in;
  in.begin_frame({{K::KeyDown, Key::Space}, {K::KeyUp, Key::Space}});
  EXPECT_TRUE(in.pressed(Key::Space));
  EXPECT_TRUE(in.released(Key::Space));
  in.begin_frame({});
  EXPECT_FALSE(in.released(Key::Space));
  EXPECT_FALSE(in.pressed(Key::Space));
}

TEST(Input, TouchZonesActAsKeysWhileHeld) {
  eng::Input in;
  in.add_zone(0, 512, 384, 512, Key::Left);
  const int right = in.add_zone(384, 512, 384, 512, Key::Right);
  in.begin_frame({{K::PointerDown, Key::Left, 0, 100, 900}});
  EXPECT_TRUE(in.pressed(Key::Left));
  EXPECT_FALSE(in.held(Key::Right));
  // A second finger on the right half while the first stays.
  in.begin_frame({{K::PointerDown, Key::Left, 1, 600, 900}});
  EXPECT_TRUE(in.held(Key::Left));
  EXPECT_TRUE(in.pressed(Key::Right));
  // Sliding the first finger out of its zone releases that key.
  in.begin_frame({{K::PointerMove, Key::Left, 0, 100, 100}});
  EXPECT_TRUE(in.released(Key::Left));
  EXPECT_TRUE(in.held(Key::Right));
  in.remove_zone(right);
  in.begin_frame({});
  EXPECT_TRUE(in.released(Key::Right));
}

TEST(Input, KeyboardAndZoneTogetherReleaseOnlyWhenBothLetGo) {
  eng::Input in;
  in.add_zone(0, 0, 100, 100, Key::Space);
  in.begin_frame({{K::KeyDown, Key::Space}, {K::PointerDown, Key::Left, 0, 50, 50}});
  in.begin_frame({{K::KeyUp, Key::Space}});
  EXPECT_TRUE(in.held(Key::Space));
  EXPECT_FALSE(in.released(Key::Space));
  in.begin_frame({{K::PointerUp, Key::Left, 0, 50, 50}});
  EXPECT_TRUE(in.released(Key::Space));
}

}  // namespace

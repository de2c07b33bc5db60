/*
 * Feeds hand-written raw events to eng::Input and checks which keys count as pressed, held and
 * released in each frame. begin_frame takes one frame's events; pressed, released and the wheel
 * count last for that frame, while held carries over. Touch zones turn pointers into keys, so one
 * key can have two sources. The EventQueue tests cover the step before: push stores a delivered
 * batch and take_frame hands out what one frame may take, ready for begin_frame.
 */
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
  // A frame without events still has to be begun: that is what ends pressed, while held stays.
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
  // The key ends the frame as it began, up, so comparing held before and after would miss the tap;
  // both edges have to be noted as the events are read.
  in.begin_frame({{K::KeyDown, Key::Space}, {K::KeyUp, Key::Space}});
  EXPECT_TRUE(in.pressed(Key::Space));
  EXPECT_TRUE(in.released(Key::Space));
  in.begin_frame({});
  EXPECT_FALSE(in.released(Key::Space));
  EXPECT_FALSE(in.pressed(Key::Space));
}

TEST(Input, TouchZonesActAsKeysWhileHeld) {
  eng::Input in;
  // A zone is x, y, width, height: this one covers x 0 to 384 and y 512 to 1024, and the next
  // starts at x 384.
  in.add_zone(0, 512, 384, 512, Key::Left);
  const int right = in.add_zone(384, 512, 384, 512, Key::Right);
  // The key in a pointer event is only filler. The second finger's event also says Left, yet it
  // presses Right, because the zone decides.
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
  // Finger 1 is still down here. Its key is let go at the next begin_frame, without any pointer
  // event.
  in.remove_zone(right);
  in.begin_frame({});
  EXPECT_TRUE(in.released(Key::Right));
}

TEST(Input, KeyboardAndZoneTogetherReleaseOnlyWhenBothLetGo) {
  eng::Input in;
  in.add_zone(0, 0, 100, 100, Key::Space);
  in.begin_frame({{K::KeyDown, Key::Space}, {K::PointerDown, Key::Left, 0, 50, 50}});
  // The finger still holds the zone, so the key stays held and no release is reported yet.
  in.begin_frame({{K::KeyUp, Key::Space}});
  EXPECT_TRUE(in.held(Key::Space));
  EXPECT_FALSE(in.released(Key::Space));
  in.begin_frame({{K::PointerUp, Key::Left, 0, 50, 50}});
  EXPECT_TRUE(in.released(Key::Space));
}

}  // namespace

// How a queue of delivered events is shared out over frames: each key and
// pointer changes at most once a frame, order is kept, nothing is dropped.
TEST(EventQueue, SharesOutEventsSoEveryChangeIsSeen) {
  using E = eng::RawEvent;
  const E space_down{K::KeyDown, Key::Space}, space_up{K::KeyUp, Key::Space};
  const E left_down{K::KeyDown, Key::Left}, left_up{K::KeyUp, Key::Left};
  const E press{K::PointerDown, Key::Left, 0, 10, 20}, move{K::PointerMove, Key::Left, 0, 30, 40};
  const E release{K::PointerUp, Key::Left, 0, 30, 40};
  const E finger_down{K::PointerDown, Key::Left, 1, 5, 5}, finger_up{K::PointerUp, Key::Left, 1, 5, 5};
  const E wheel{K::Wheel, Key::Left, 0, 0, 1};
  // A second change of the same key or pointer ends the frame, and what follows waits too, to keep
  // the order: with two keys, space_up stops the first frame after 2 events. Moves, wheel notches
  // and releases of something not held are no change, so a drag gives 3 and then 1.
  struct Case {
    const char* what;
    std::vector<E> delivered;
    std::vector<size_t> per_frame;  // events each frame takes
  } cases[] = {
      {"a quick key tap", {space_down, space_up}, {1, 1, 0}},
      {"a quick click", {press, release}, {1, 1}},
      {"a drag in one go", {press, move, move, release}, {3, 1}},
      {"two keys at once", {space_down, left_down, space_up, left_up}, {2, 2}},
      {"a second finger apart from the mouse", {press, finger_down, release, finger_up}, {2, 2}},
      {"a double click", {press, release, press, release}, {1, 1, 1, 1}},
      {"a release with nothing held", {space_up, space_up, space_down}, {3}},
      {"wheel notches", {wheel, wheel, wheel}, {3}},
  };
  for (const Case& c : cases) {
    eng::EventQueue q;
    q.push(c.delivered);
    // got is reused, so take_frame has to replace its contents for the sizes to match.
    std::vector<E> got, all;
    for (size_t i = 0; i < c.per_frame.size(); ++i) {
      q.take_frame(got);
      EXPECT_EQ(got.size(), c.per_frame[i]) << c.what << ", frame " << i;
      all.insert(all.end(), got.begin(), got.end());
    }
    EXPECT_EQ(q.size(), 0u) << c.what;
    ASSERT_EQ(all.size(), c.delivered.size()) << c.what;
    for (size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(all[i].kind, c.delivered[i].kind) << c.what << ", event " << i;
      EXPECT_EQ(all[i].pointer, c.delivered[i].pointer) << c.what << ", event " << i;
    }
  }
}

// Given straight to begin_frame, these two events would fall in one frame; through the queue the
// key is held for a frame.
TEST(EventQueue, AQuickTapIsAPressInOneFrameAndAReleaseInTheNext) {
  eng::EventQueue q;
  eng::Input in;
  std::vector<eng::RawEvent> frame;
  q.push({{K::KeyDown, Key::Space}, {K::KeyUp, Key::Space}});
  q.take_frame(frame);
  in.begin_frame(frame);
  EXPECT_TRUE(in.pressed(Key::Space));
  EXPECT_TRUE(in.held(Key::Space));
  EXPECT_FALSE(in.released(Key::Space));
  q.take_frame(frame);
  in.begin_frame(frame);
  EXPECT_TRUE(in.released(Key::Space));
  EXPECT_FALSE(in.held(Key::Space));
}

TEST(Input, WheelNotchesHoldForOneFrame) {
  eng::Input in;
  // Notches in one frame add up, 1 + 2 = 3.
  in.begin_frame({{K::Wheel, Key::Left, 0, 0, 1}, {K::Wheel, Key::Left, 0, 0, 2}});
  EXPECT_EQ(in.wheel(), 3);
  in.begin_frame({});
  EXPECT_EQ(in.wheel(), 0);
}

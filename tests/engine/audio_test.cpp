// The audio that plays silently until the device opens after the first
// frame: handles from before the change never reach the device.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"

namespace {

TEST(LateAudio, PlaysThroughTheFirstUntilTheDeviceIsGiven) {
  eng::HeadlessAudio first({{"snd_a", 3}});
  eng::HeadlessAudio device({{"snd_a", 3}});
  eng::LateAudio late(first);
  const eng::SoundHandle h = late.play("snd_a", 0, false);
  EXPECT_TRUE(first.is_playing("snd_a"));
  EXPECT_TRUE(late.is_playing("snd_a"));
  late.set_volume(h, 0.5);
  EXPECT_EQ(first.voices().at(0).volume, 0.5);
  late.advance_frame();
  EXPECT_EQ(first.voices().at(0).frames_left, 2);
  late.use(device);
  EXPECT_FALSE(late.is_playing("snd_a")) << "what played before stays with the first";
  late.advance_frame();
  EXPECT_EQ(first.voices().at(0).frames_left, 2) << "the first no longer keeps time";
}

// The device numbers its sounds from 1 again: a handle kept from before the
// change must not stop or change the device's sound of the same number.
TEST(LateAudio, AHandleFromBeforeTheChangeNeverNamesADeviceSound) {
  eng::HeadlessAudio first, device;
  eng::LateAudio late(first);
  const eng::SoundHandle old1 = late.play("track1", 0, true);
  const eng::SoundHandle old2 = late.play("snd_b", 0, true);
  late.use(device);
  const eng::SoundHandle now1 = late.play("track2", 0, true);
  const eng::SoundHandle now2 = late.play("snd_c", 0, true);
  ASSERT_EQ(device.voices().size(), 2u);
  EXPECT_GT(now1, old2);
  EXPECT_GT(now2, now1);

  struct Case {
    const char* what;
    eng::SoundHandle handle;
    bool device_sound_stays;
  };
  for (const Case& c : {Case{"an old handle", old1, true}, Case{"the other old handle", old2, true},
                        Case{"a device handle", now1, false}}) {
    eng::HeadlessAudio d;
    eng::HeadlessAudio f;
    eng::LateAudio l(f);
    ASSERT_EQ(l.play("track1", 0, true), old1);
    ASSERT_EQ(l.play("snd_b", 0, true), old2);
    l.use(d);
    ASSERT_EQ(l.play("track2", 0, true), now1);
    l.set_volume(c.handle, 0.25);
    EXPECT_EQ(d.voices().at(0).volume == 1.0, c.device_sound_stays) << c.what;
    l.stop(c.handle);
    EXPECT_EQ(d.is_playing("track2"), c.device_sound_stays) << c.what;
  }
  late.stop(now2);
  EXPECT_FALSE(device.is_playing("snd_c"));
  EXPECT_TRUE(device.is_playing("track2"));
}

TEST(LateAudio, NothingPlayedBeforeTheChangeKeepsTheDevicesNumbers) {
  eng::HeadlessAudio first, device;
  eng::LateAudio late(first);
  late.use(device);
  const eng::SoundHandle h = late.play("snd_a", 0, true);
  EXPECT_EQ(h, device.voices().at(0).handle);
  late.stop(h);
  EXPECT_TRUE(device.voices().empty());
}

}  // namespace

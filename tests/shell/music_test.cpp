/*
 * Checks tb::MusicManager through the list of sounding voices that the harness exposes. All but
 * the last test boot into a silent scene and call the manager directly, so each voice comes from
 * the test's own calls. g_LastMusicIndex ties the two sides together: it is -1 until a track
 * starts, then holds that voice's handle.
 */
#include <gtest/gtest.h>

#include "shell/boot.h"
#include "shell/scenes.h"
#include "tests/support/harness.h"

namespace {

using test::Harness;

Harness in_options() {
  Harness::Config c;
  c.first_scene = tb::room_Options;  // a scene that plays no music
  return Harness(c);
}

// Counts duplicates too, so an expected 1 fails both for a stopped track and for a second copy.
int voices_named(Harness& h, const std::string& name) {
  int n = 0;
  for (const auto& v : h.audio().voices()) n += v.name == name;
  return n;
}

TEST(Music, StartsALoopingTrackAtVolumeSevenTenths) {
  Harness h = in_options();
  EXPECT_EQ(h.g().g_LastMusicIndex, -1);
  tb::MusicManager(h.w(), 3, 1, 1);
  ASSERT_EQ(h.audio().voices().size(), 1u);
  const auto& v = h.audio().voices()[0];
  EXPECT_EQ(v.name, "track3");
  EXPECT_TRUE(v.loop);
  EXPECT_DOUBLE_EQ(v.volume, 0.7);
  EXPECT_EQ(h.g().g_LastMusicIndex, v.handle);
}

TEST(Music, SameTrackAlreadySoundingIsNotRestarted) {
  Harness h = in_options();
  tb::MusicManager(h.w(), 3, 1, 1);
  const double handle = h.g().g_LastMusicIndex;
  h.steps(30);
  tb::MusicManager(h.w(), 3, 1, 1);
  EXPECT_EQ(h.g().g_LastMusicIndex, handle);
  EXPECT_EQ(voices_named(h, "track3"), 1);
}

TEST(Music, AnotherTrackReplacesTheGameTrack) {
  Harness h = in_options();
  tb::MusicManager(h.w(), 6, 1, 1);
  tb::MusicManager(h.w(), 3, 1, 1);
  EXPECT_EQ(voices_named(h, "track6"), 0);
  EXPECT_EQ(voices_named(h, "track3"), 1);
}

TEST(Music, StopKeepsTheHandleAndAStopBeforeAnyTrackDoesNothing) {
  Harness h = in_options();
  tb::MusicManager(h.w(), 0, 0, 0);
  EXPECT_EQ(h.g().g_LastMusicIndex, -1);
  tb::MusicManager(h.w(), 4, 1, 1);
  const double handle = h.g().g_LastMusicIndex;
  tb::MusicManager(h.w(), 0, 0, 0);
  EXPECT_TRUE(h.audio().voices().empty());
  // A handle other than -1 therefore does not prove that a track is still sounding.
  EXPECT_EQ(h.g().g_LastMusicIndex, handle);
}

TEST(Music, SwitchedOffNeitherPlaysNorStops) {
  Harness h = in_options();
  tb::MusicManager(h.w(), 3, 1, 1);
  h.g().g_MusicOnOff = 0;
  // The stop is ignored as well, so silencing a track has to come before clearing g_MusicOnOff.
  tb::MusicManager(h.w(), 0, 0, 0);
  EXPECT_EQ(voices_named(h, "track3"), 1);
  tb::MusicManager(h.w(), 5, 1, 1);
  EXPECT_EQ(voices_named(h, "track5"), 0);
}

TEST(Music, MenuMusicRunsOnFromTheHighScoreSceneToTheMainMenu) {
  Harness::Config c;
  c.first_scene = tb::room_HighScore;
  Harness h(c);
  ASSERT_EQ(voices_named(h, "track3"), 1);
  const double handle = h.g().g_LastMusicIndex;
  h.w().goto_scene(tb::room_MainMenu);
  h.step();
  EXPECT_EQ(h.w().scene(), tb::room_MainMenu);
  // A restart would also leave one voice; only the unchanged handle shows that the track ran on.
  EXPECT_EQ(h.g().g_LastMusicIndex, handle);
  EXPECT_EQ(voices_named(h, "track3"), 1);
}

}  // namespace

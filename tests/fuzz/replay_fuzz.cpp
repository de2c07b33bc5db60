// libFuzzer target: a replay file, as --replay reads it. A refused replay
// names its line; an accepted one is played, with what its head decides,
// for a few hundred frames on the real game (headless, its save in
// memory), and afterwards every global is in its range.
#include <cstdio>
#include <vector>

#include "app/global_ranges.h"
#include "app/replay.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/harness.h"

namespace {

constexpr int kFrames = 300;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string t = fuzz::text(data, size);
  tb::ReplayHead head;
  std::vector<tb::ScriptEvent> events;
  const std::string err = tb::ParseReplay(t, head, events);
  if (!err.empty()) {
    fuzz::check(fuzz::names_a_line(err, t));
    return 0;
  }
  test::Harness::Config c;
  c.seed = head.seed;
  c.platform_kind = head.platform_kind;
  c.build_config = head.build_config;
  c.language = head.language;
  c.date = head.date;
  if (head.scene >= 0) c.first_scene = head.scene;
  c.sets = head.sets;
  test::Harness h(c);
  h.play_script(std::move(events));
  for (int f = 0; f < kFrames && !h.w().quit_requested(); ++f) h.step();
  const std::vector<std::string> out = tb::GlobalsOutOfRange(h.g());
  for (const std::string& o : out) std::fprintf(stderr, "out of range: %s\n", o.c_str());
  fuzz::check(out.empty());
  return 0;
}

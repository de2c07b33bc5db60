// libFuzzer target: the input script of --input. A refused script names
// its line and adds no event; an accepted one gives only events whose
// numbers are in their ranges.
#include <cmath>
#include <vector>

#include "app/script.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string t = fuzz::text(data, size);
  std::vector<tb::ScriptEvent> events(1);  // one already there stays alone on a refusal
  const std::string err = tb::ParseScript(t, events);
  if (!err.empty()) {
    fuzz::check(fuzz::names_a_line(err, t));
    fuzz::check(events.size() == 1);
    return 0;
  }
  fuzz::check(events.size() <= 1 + fuzz::line_count(t));
  for (size_t i = 1; i < events.size(); ++i) {
    const tb::ScriptEvent& e = events[i];
    fuzz::check(e.frame >= 0 && e.frame <= 1000000000000);
    fuzz::check(std::isfinite(e.x) && std::fabs(e.x) <= 1e6 && std::isfinite(e.y) && std::fabs(e.y) <= 1e6);
    fuzz::check(e.pointer >= 0 && e.pointer <= 9);
    fuzz::check(e.index >= 0 && e.index <= 1000000);
    if (e.kind == tb::ScriptEvent::Kind::PadAxis) fuzz::check(e.x >= -1 && e.x <= 1);
  }
  return 0;
}

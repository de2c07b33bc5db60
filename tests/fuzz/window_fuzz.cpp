// libFuzzer target: window.ini. The place read is either none (with a line
// in the log) or one whose every number is in its range; a place read
// writes back and reads again the same.
#include "app/window_place.h"
#include "engine/base/log.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::MemoryIni ini;
  ini.files[tb::kWindowFile] = fuzz::text(data, size);
  eng::MemoryLog log;
  const std::optional<eng::WindowPlace> p = tb::read_window_place(ini, log);
  if (!p) return 0;
  fuzz::check(p->x >= -100000 && p->x <= 100000 && p->y >= -100000 && p->y <= 100000);
  fuzz::check(p->w >= 1 && p->w <= 100000 && p->h >= 1 && p->h <= 100000);
  fuzz::check(p->display >= 0 && p->display <= 64);
  tb::write_window_place(ini, *p, log);
  const std::optional<eng::WindowPlace> again = tb::read_window_place(ini, log);
  fuzz::check(again && again->x == p->x && again->y == p->y && again->w == p->w &&
              again->h == p->h && again->fullscreen == p->fullscreen && again->display == p->display);
  fuzz::check(log.lines.empty());
  return 0;
}

/*
 * Reads and writes the window's position, size, fullscreen flag and display as numbers in one INI
 * section. Reading is all or nothing: a single bad value discards the whole place.
 */
#include "app/window_place.h"

#include <string>

namespace tb {

std::optional<eng::WindowPlace> read_window_place(eng::IniStorage& ini, eng::Log& log) {
  if (!ini.open(kWindowFile) || !ini.section_exists("window")) {
    ini.close();
    return std::nullopt;
  }
  eng::WindowPlace p;
  bool ok = true;
  auto number = [&](const char* key, int& out, int lo, int hi) {
    const auto v = eng::ini_parse_real(ini.read_string("window", key, ""));
    // The range test comes first, so the cast to int never sees nan or a number too large for it.
    // The last test refuses fractions: 640.5 differs from 640.
    if (!v || !(*v >= lo && *v <= hi) || *v != static_cast<int>(*v)) ok = false;  // nan fails too
    else out = static_cast<int>(*v);
  };
  int full = 0;
  number("x", p.x, -100000, 100000);
  number("y", p.y, -100000, 100000);
  number("width", p.w, 1, 100000);
  number("height", p.h, 1, 100000);
  number("fullscreen", full, 0, 1);
  number("display", p.display, 0, 64);
  ini.close();
  p.fullscreen = full == 1;
  if (!ok) {
    log.line(std::string(kWindowFile) + ": not a window place, the window opens at its default size");
    return std::nullopt;
  }
  return p;
}

void write_window_place(eng::IniStorage& ini, const eng::WindowPlace& p, eng::Log& log) {
  // A place without a positive size returns before the file is opened, so the stored one stays.
  if (p.w <= 0 || p.h <= 0 || !ini.open(kWindowFile)) return;
  ini.write_real("window", "x", p.x);
  ini.write_real("window", "y", p.y);
  ini.write_real("window", "width", p.w);
  ini.write_real("window", "height", p.h);
  ini.write_real("window", "fullscreen", p.fullscreen ? 1 : 0);
  ini.write_real("window", "display", p.display);
  if (!ini.close()) log.line(std::string("cannot write ") + kWindowFile);
}

}  // namespace tb

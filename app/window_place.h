// The window's place between runs, in window.ini beside the save file (the
// save file's layout is fixed). Anything that is not a sensible place is
// ignored with one line, and the window opens at its default size.
#pragma once

#include <optional>

#include "engine/base/log.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/services/ini.h"

namespace tb {

inline constexpr const char* kWindowFile = "window.ini";

std::optional<eng::WindowPlace> read_window_place(eng::IniStorage& ini, eng::Log& log);
void write_window_place(eng::IniStorage& ini, const eng::WindowPlace& p, eng::Log& log);

}  // namespace tb

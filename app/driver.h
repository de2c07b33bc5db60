// What differs between the desktop and the browser in running a window:
// who calls the passes, how a written save is made durable, and what the
// page may ask of a running game. app/driver_desktop.cpp and
// app/driver_web.cpp implement it; each edition links one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/services/save_sync.h"

namespace tb {

// Runs passes until one returns false. `pass(may_rest)` may sleep when
// nothing is due only if `may_rest`: the desktop loops and lets it rest;
// the browser runs one pass from each animation callback of the page, and
// never returns (the page lives on).
void DrivePasses(const std::function<bool(bool may_rest)>& pass);

// How files written in the save folder `folder` are made durable.
std::unique_ptr<eng::SaveSync> MakeSaveSync(const std::string& folder, eng::Log& log);

// The game's state as the --dump-state file has it, on the page's demand
// (its tests read the bat's place there); the desktop has no use for it.
void SetStateProbe(std::function<std::string()> probe);

// The first picture was presented, `ms` after the run began.
void FirstFrameShown(double ms);

}  // namespace tb

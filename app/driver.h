// What differs between the desktop and the browser in running a window:
// who calls the passes, how the window is watched, how a written save is made
// durable, and what the page may ask of a running game. app/driver_desktop.cpp
// and app/driver_web.cpp implement it; each edition links one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/drivers.h"
#include "engine/base/log.h"
#include "engine/sdl/sdl_cpu_renderer.h"
#include "engine/services/save_sync.h"

namespace tb {

// Runs the window driver's passes until the run is over; returns its exit
// code. The desktop loops; the browser runs one pass from each animation
// callback of the page and never returns (the page lives on).
int DriveWindow(WindowDriver& driver);

// The window's side as this edition runs it: `inner` on the desktop; in the
// browser, `inner` without its rests, and a tab that was hidden reported as
// a suspension to the first step after it shows again (the page runs no
// step while hidden, so the hiding and the showing arrive together).
Screen& EditionScreen(Screen& inner);

// How files written in the save folder `folder` are made durable.
std::unique_ptr<eng::SaveSync> MakeSaveSync(const std::string& folder, eng::Log& log);

// How the CPU path's changed rectangles reach the screen: none here means
// SDL's window update (the desktop); the browser puts them into its canvas.
eng::CpuRenderer::Presenter EditionPresenter();

// The game's state as the --dump-state file has it, on the page's demand
// (its tests read the bat's place there); the desktop has no use for it.
void SetStateProbe(std::function<std::string()> probe);

// The first picture was presented, `ms` after the run began.
void FirstFrameShown(double ms);

}  // namespace tb

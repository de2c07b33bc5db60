// What differs between the desktop and the browser in running a window:
// who calls the passes, whether a pass may sleep, how a written save is made
// durable, and what the page may ask of a running game. app/driver_desktop.cpp
// and app/driver_web.cpp implement it; each edition links one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/drivers.h"
#include "engine/core/log.h"
#include "engine/services/save_sync.h"

namespace tb {

// Runs the window driver's passes until the run is over; returns its exit
// code. The desktop loops; the browser runs one pass from each animation
// callback of the page and never returns (the page lives on).
int DriveWindow(WindowDriver& driver);

// Whether a pass may sleep while nothing is due: not in a browser, whose
// page does the waiting between animation callbacks.
bool PassesMayRest();

// The window's side as this edition runs it: `inner`, except that its rests
// are skipped where passes may not rest.
class EditionScreen : public Screen {
 public:
  explicit EditionScreen(Screen& inner) : inner_(inner), rests_(PassesMayRest()) {}
  bool pump(eng::EventQueue& queue, eng::SystemInfo& system) override {
    return inner_.pump(queue, system);
  }
  void present() override { inner_.present(); }
  void idle(double seconds) override {
    if (rests_) inner_.idle(seconds);
  }
  void hold() override {
    if (rests_) inner_.hold();
  }

 private:
  Screen& inner_;
  bool rests_;
};

// How files written in the save folder `folder` are made durable.
std::unique_ptr<eng::SaveSync> MakeSaveSync(const std::string& folder, eng::Log& log);

// The game's state as the --dump-state file has it, on the page's demand
// (its tests read the bat's place there); the desktop has no use for it.
void SetStateProbe(std::function<std::string()> probe);

// The first picture was presented, `ms` after the run began.
void FirstFrameShown(double ms);

}  // namespace tb

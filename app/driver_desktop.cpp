/*
 * The desktop's answers to the edition hooks: the driver loops until its run ends, and the other
 * hooks pass their input through or do nothing.
 */
#include "app/driver.h"

namespace tb {

int DriveWindow(WindowDriver& driver) { return driver.run(); }

Screen& EditionScreen(Screen& inner) { return inner; }

std::unique_ptr<eng::SaveSync> MakeSaveSync(const std::string&, eng::Log&) {
  return std::make_unique<eng::NoSaveSync>();
}

eng::CpuRenderer::Presenter EditionPresenter() { return {}; }

// The desktop editions keep no probe.
void SetStateProbe(std::function<std::string()>) {}  // NOLINT(performance-unnecessary-value-param)

void FirstFrameShown(double) {}

}  // namespace tb

#include <emscripten.h>

#include "app/driver.h"
#include "engine/web/idb_sync.h"

namespace tb {
namespace {

WindowDriver* g_driver = nullptr;
std::function<std::string()> g_probe;
std::string g_probed;

void animation_frame() {
  if (!g_driver->pass()) emscripten_cancel_main_loop();
}

}  // namespace

int DriveWindow(WindowDriver& driver) {
  g_driver = &driver;
  // 0: the browser's animation callback. Simulating an infinite loop keeps
  // the caller's stack, and everything on it, alive for the passes.
  emscripten_set_main_loop(animation_frame, 0, 1);
  return driver.exit_code();
}

bool PassesMayRest() { return false; }

std::unique_ptr<eng::SaveSync> MakeSaveSync(const std::string& folder, eng::Log& log) {
  if (folder.empty()) return std::make_unique<eng::NoSaveSync>();
  return std::make_unique<eng::IdbSync>(log);
}

void SetStateProbe(std::function<std::string()> probe) { g_probe = std::move(probe); }

void FirstFrameShown(double ms) {
  EM_ASM({ if (Module.tbFirstFrame) Module.tbFirstFrame($0); }, ms);
}

}  // namespace tb

// For the page: the state dump of the running game, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tb_state() {
  tb::g_probed = tb::g_probe ? tb::g_probe() : std::string();
  return tb::g_probed.c_str();
}

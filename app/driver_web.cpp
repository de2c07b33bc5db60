#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/driver.h"
#include "engine/web/canvas_present.h"
#include "engine/web/idb_sync.h"

namespace tb {
namespace {

WindowDriver* g_driver = nullptr;
std::function<std::string()> g_probe;
std::string g_probed;

// The page runs no animation callback while its tab is hidden: the sound
// is held at once (the browser's audio would play on), and the game learns
// of it at its first step back.
bool g_was_hidden = false;

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (e->hidden) g_was_hidden = true;
  EM_ASM({
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx) ($0 ? ctx.suspend() : ctx.resume()).catch(function() {});
  }, e->hidden);
  return EM_FALSE;  // SDL's own handler sees it too
}

class PageScreen : public Screen {
 public:
  explicit PageScreen(Screen& inner) : inner_(inner) {}
  bool pump(eng::EventQueue& queue, eng::SystemInfo& system) override {
    const bool open = inner_.pump(queue, system);
    if (g_was_hidden) {
      g_was_hidden = false;
      system.suspended = true;
      release_ = true;
    } else if (release_) {
      release_ = false;
      system.suspended = false;
    }
    return open;
  }
  void present() override { inner_.present(); }
  // The page waits between animation callbacks: a pass never sleeps.
  void idle(double) override {}
  void hold() override {}

 private:
  Screen& inner_;
  bool release_ = false;
};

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

Screen& EditionScreen(Screen& inner) {
  static PageScreen screen(inner);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, on_visibility);
  return screen;
}

std::unique_ptr<eng::SaveSync> MakeSaveSync(const std::string& folder, eng::Log& log) {
  if (folder.empty()) return std::make_unique<eng::NoSaveSync>();
  return std::make_unique<eng::IdbSync>(log);
}

eng::CpuRenderer::Presenter EditionPresenter() { return eng::PutIntoCanvas; }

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

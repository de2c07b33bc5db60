/*
 * Chooses between GPU and CPU drawing in two stages. First, facts from the environment and /dev
 * are gathered and weighed without touching a graphics library, which gives a path or, when they
 * don't settle it, no path. The caller can then open a renderer and have its name and flags tested
 * for a software rasteriser.
 */
#include "engine/sdl/sdl_draw_path.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace eng {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// An unset variable and an empty one both come back as "".
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Only Unix-like systems name their GPUs under /dev.
[[maybe_unused]] bool any_gpu_device() {
  namespace fs = std::filesystem;
  // With an error code, a missing or unreadable directory ends its loop instead of throwing, and
  // the next directory is still tried.
  std::error_code ec;
  for (const char* dir : {"/dev/dri", "/dev"}) {
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string n = it->path().filename().string();
      if (std::string_view(dir) == "/dev/dri" &&
          (n.rfind("renderD", 0) == 0 || n.rfind("card", 0) == 0))
        return true;
      if (std::string_view(dir) == "/dev" && n.rfind("nvidia", 0) == 0) return true;
    }
  }
  return false;
}

}  // namespace

std::optional<DrawAsk> parse_draw_ask(std::string_view s) {
  const std::string l = lower(s);
  if (l == "auto") return DrawAsk::Auto;
  if (l == "gpu") return DrawAsk::Gpu;
  if (l == "cpu") return DrawAsk::Cpu;
  return std::nullopt;
}

const char* draw_path_name(DrawPath p) { return p == DrawPath::Gpu ? "gpu" : "cpu"; }

DrawFacts gather_draw_facts() {
  DrawFacts f;
#if defined(__linux__) || defined(__FreeBSD__)
  f.linux_like = true;
  f.gpu_device = any_gpu_device();
#endif
  f.libgl_always_software = env("LIBGL_ALWAYS_SOFTWARE");
  f.gallium_driver = env("GALLIUM_DRIVER");
  f.sdl_render_driver = env("SDL_RENDER_DRIVER");
  f.force_probe = env("TB_DRAW_PROBE") == "1";
  return f;
}

// The order of the tests is the precedence: an explicit ask beats the environment, the
// environment's software settings beat a forced probe, and that beats the device check.
DrawDecision decide_draw_path(DrawAsk ask, const DrawFacts& f) {
  if (ask == DrawAsk::Gpu) return {DrawPath::Gpu, "asked for (gpu)"};
  if (ask == DrawAsk::Cpu) return {DrawPath::Cpu, "asked for (cpu)"};
  // "0" counts as not set; any other non-empty value, such as "1", selects the CPU.
  if (!f.libgl_always_software.empty() && f.libgl_always_software != "0")
    return {DrawPath::Cpu, "LIBGL_ALWAYS_SOFTWARE is set: OpenGL would run on the CPU"};
  const std::string gallium = lower(f.gallium_driver);
  if (gallium == "llvmpipe" || gallium == "softpipe" || gallium == "swr")
    return {DrawPath::Cpu, "GALLIUM_DRIVER=" + f.gallium_driver + ": OpenGL would run on the CPU"};
  if (lower(f.sdl_render_driver) == "software")
    return {DrawPath::Cpu, "SDL_RENDER_DRIVER=software"};
  if (f.force_probe) return {std::nullopt, "TB_DRAW_PROBE=1"};
  // Elsewhere gpu_device stays false without anything having been looked at, so it counts only
  // together with linux_like.
  if (f.linux_like && !f.gpu_device)
    return {DrawPath::Cpu, "no GPU device in /dev/dri: OpenGL would run on the CPU"};
  return {std::nullopt, f.linux_like ? "a GPU device is present" : "this system"};
}

bool gl_renderer_is_software(std::string_view gl_renderer) {
  const std::string l = lower(gl_renderer);
  // These are searched for in lowered text, so new entries must be lower case. A match anywhere is
  // enough, as drivers add details after the name.
  for (const char* s : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader",
                        "microsoft basic render"})
    if (l.find(s) != std::string::npos) return true;
  return false;
}

bool renderer_is_software(SDL_Renderer* r, std::string* name) {
  SDL_RendererInfo info{};
  // A renderer that can't be queried counts as not software.
  if (SDL_GetRendererInfo(r, &info) != 0) {
    *name = "unknown";
    return false;
  }
  *name = info.name ? info.name : "unknown";
  if ((info.flags & SDL_RENDERER_SOFTWARE) || *name == "software") return true;
  // The prefix also matches "opengles2". glGetString answers for the current context, so without
  // one the string isn't asked for.
  if (name->rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext()) {
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    if (get) {
      if (const unsigned char* s = get(kGlRenderer)) {
        *name += std::string(" (") + reinterpret_cast<const char*>(s) + ")";
        return gl_renderer_is_software(reinterpret_cast<const char*>(s));
      }
    }
  }
  return false;
}

}  // namespace eng

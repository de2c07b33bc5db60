// Which way frames are drawn in a window: through SDL_Renderer on the GPU,
// or with the CPU path (CpuRenderer over the window's own surface), for
// machines whose only "accelerated" renderer is a software rasteriser.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace eng {

enum class DrawAsk { Auto, Gpu, Cpu };
enum class DrawPath { Gpu, Cpu };

// "auto", "gpu" or "cpu" (any case); nothing for anything else.
std::optional<DrawAsk> parse_draw_ask(std::string_view s);
const char* draw_path_name(DrawPath p);

// What is known about the machine without loading any graphics library.
struct DrawFacts {
  bool linux_like = false;         // devices can be looked at in /dev
  bool gpu_device = false;         // /dev/dri/renderD*, /dev/dri/card* or /dev/nvidia*
  std::string libgl_always_software;  // the environment's settings, as given
  std::string gallium_driver;
  std::string sdl_render_driver;
  bool force_probe = false;        // TB_DRAW_PROBE=1: ask the GL driver even so
};
DrawFacts gather_draw_facts();

// The decision before a window exists: a path, or "probe" (open the
// accelerated renderer and look at what it is).
struct DrawDecision {
  std::optional<DrawPath> path;  // none: probe
  std::string reason;
};
DrawDecision decide_draw_path(DrawAsk ask, const DrawFacts& facts);

// Whether an accelerated renderer is really a software rasteriser (Mesa's
// llvmpipe, softpipe or swrast, SwiftShader, SDL's own software renderer),
// with the name it goes by. Reads GL_RENDERER of the renderer's context.
bool renderer_is_software(SDL_Renderer* r, std::string* name);
// The same test on a GL_RENDERER string.
bool gl_renderer_is_software(std::string_view gl_renderer);

}  // namespace eng

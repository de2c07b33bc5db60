// What the runner needs of a renderer that makes real pictures, on either
// drawing path: fonts opened at start-up, the first picture that failed to
// load, and a PNG of the last frame.
#pragma once

#include <string>
#include <vector>

#include "engine/gfx/renderer.h"

namespace eng {

class PictureFetch;

struct FontSpec {
  std::string file;  // a path
  int size = 24;
};

class PictureRenderer : public Renderer {
 public:
  // Opens the fonts; false with a message naming the file on failure.
  virtual bool init(std::string* error) = 0;
  // Saves what has been drawn to a PNG.
  virtual bool save_png(const std::string& path, std::string* error) = 0;
  // The first picture that could not be loaded, if any.
  virtual const std::string& load_error() const = 0;
  // Lines for --stats ("" when there is nothing to say).
  virtual std::string stats() const { return {}; }
  // In a window, large new pictures may wait for the time between frames
  // instead of stalling the frame that first shows them (a scene's first
  // frame, under its fade-in); prepare_waiting() then makes them ready.
  virtual void set_prepare_between_frames(bool) {}
  virtual void prepare_waiting() {}
  // Pictures decoded ahead of the first frame are taken from `fetch` (which
  // outlives the renderer's first frames) instead of read from the disk.
  virtual void set_fetch(PictureFetch* fetch) = 0;
};

}  // namespace eng

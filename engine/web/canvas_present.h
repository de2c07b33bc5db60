// The CPU path's frames put into the page's canvas, only where they changed.
// SDL's web backend copies the whole window surface into the canvas on each
// update, whatever rectangles it is given; most frames of a game change a
// few small rectangles (the balls, the bat, a brick), and the copy and the
// browser's work for the whole canvas were most of what a played game cost
// the page.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// `pixels`: 32 bits a pixel, red first in memory, the fourth byte unset;
// `pitch` in pixels; `rects` as x, y, w, h, clipped here to w x h.
bool PutIntoCanvas(const uint32_t* pixels, int pitch, int w, int h, const std::vector<int>& rects);

}  // namespace eng

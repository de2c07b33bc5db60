#include "engine/web/canvas_present.h"

#include <emscripten.h>

namespace eng {
namespace {

// One ImageData the size of the canvas, kept between frames: each rectangle's
// rows are copied into it, made opaque, and put with putImageData's dirty
// rectangle, so only those pixels reach the canvas.
EM_JS(void, tb_put_rects, (const uint32_t* pixels, int pitch, int w, int h, const int* rects, int count), {
  var canvas = Module['canvas'];
  var T = Module['tbCanvas'] || (Module['tbCanvas'] = {});
  if (T.canvas !== canvas) {
    T.ctx = canvas.getContext('2d');
    T.canvas = canvas;
    T.image = null;
  }
  if (!T.image || T.image.width !== w || T.image.height !== h) {
    T.image = T.ctx.createImageData(w, h);
    T.data = new Uint32Array(T.image.data.buffer);
  }
  var dst = T.data;
  var src = HEAPU32;
  var base = pixels >> 2;
  for (var k = 0; k < count; ++k) {
    var r = (rects >> 2) + 4 * k;
    var x0 = Math.max(0, HEAP32[r]), y0 = Math.max(0, HEAP32[r + 1]);
    var x1 = Math.min(w, HEAP32[r] + HEAP32[r + 2]), y1 = Math.min(h, HEAP32[r + 1] + HEAP32[r + 3]);
    if (x1 <= x0 || y1 <= y0) continue;
    for (var y = y0; y < y1; ++y) {
      var s = base + y * pitch + x0, d = y * w + x0, e = y * w + x1;
      dst.set(src.subarray(s, s + (x1 - x0)), d);
      for (var i = d; i < e; ++i) dst[i] |= 0xff000000;
    }
    T.ctx.putImageData(T.image, 0, 0, x0, y0, x1 - x0, y1 - y0);
  }
});

}  // namespace

bool PutIntoCanvas(const uint32_t* pixels, int pitch, int w, int h, const std::vector<int>& rects) {
  tb_put_rects(pixels, pitch, w, h, rects.data(), static_cast<int>(rects.size() / 4));
  return true;
}

}  // namespace eng

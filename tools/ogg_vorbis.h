// Writes Ogg Vorbis files for the generators. The stream's serial number is
// the caller's and nothing depends on the clock, so the same samples and
// settings always give the same bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tools {

struct OggSettings {
  int channels = 2;
  long rate = 44100;
  float quality = 0.3f;  // Vorbis VBR quality, -0.1 to 1
  int serial = 0;
  std::vector<std::pair<std::string, std::string>> tags;  // in this order
};

// `fill(channels, from, n)` puts frames from..from+n-1 into channels[c][0..n-1]
// as floats in -1..1. Throws std::runtime_error on a refused setting or a
// failed write.
void WriteOggVorbis(const std::string& path, const OggSettings& settings, size_t frames,
                    const std::function<void(float** channels, size_t from, size_t n)>& fill);

}  // namespace tools

// Encodes a sound effect's 16-bit PCM WAV into Ogg Vorbis for the web's
// data, where a first visit downloads every sound: the same samples at a
// tenth of the bytes. The stream's serial number is fixed, so the same WAV
// always gives the same file.
//
//   wav_to_ogg INPUT.wav OUTPUT.ogg QUALITY      (QUALITY: Vorbis, -0.1 to 1)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/ogg_vorbis.h"

namespace {

// Assembles a little-endian value from the highest byte down: 44 AC (hex) gives 0xAC44, or 44100.
// The caller must have checked that all the bytes lie inside d; at most four fit the result.
uint32_t le(const std::vector<unsigned char>& d, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | d[at + static_cast<size_t>(i)];
  return v;
}

struct Pcm {
  int channels = 0;
  long rate = 0;
  std::vector<int16_t> samples;  // interleaved
};

Pcm read_wav(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read the file");
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), {});
  if (d.size() < 12 || std::string(d.begin(), d.begin() + 4) != "RIFF" ||
      std::string(d.begin() + 8, d.begin() + 12) != "WAVE")
    throw std::runtime_error("not a WAV file");
  Pcm pcm;
  // `at` stands on a chunk's id; the 8 header bytes must be present before the size is read.
  for (size_t at = 12; at + 8 <= d.size();) {
    const std::string id(d.begin() + static_cast<long>(at), d.begin() + static_cast<long>(at) + 4);
    const size_t size = le(d, at + 4, 4);
    // Must come before the field reads below, which rely on the whole chunk being in d.
    if (at + 8 + size > d.size()) throw std::runtime_error("a chunk runs past the end");
    if (id == "fmt " && size >= 16) {
      if (le(d, at + 8, 2) != 1 || le(d, at + 22, 2) != 16)
        throw std::runtime_error("not 16-bit PCM");
      pcm.channels = static_cast<int>(le(d, at + 10, 2));
      pcm.rate = static_cast<long>(le(d, at + 12, 4));
    } else if (id == "data" && pcm.channels > 0) {
      // An odd last byte is dropped.
      pcm.samples.resize(size / 2);
      for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = static_cast<int16_t>(le(d, at + 8 + 2 * i, 2));
      return pcm;
    }
    // Chunks are padded to even length: a size of 5 moves on by 14.
    at += 8 + size + (size & 1);
  }
  // Also reached when data comes before fmt, since data is skipped until the channel count is
  // known.
  throw std::runtime_error("no fmt and data chunks");
}

// Needs a nonzero channel count, which read_wav ensures. The division drops an incomplete last
// frame.
void write_ogg(const std::string& path, const Pcm& pcm, float quality) {
  const size_t ch = static_cast<size_t>(pcm.channels);
  tools::OggSettings settings{pcm.channels, pcm.rate, quality, 0x7B0C, {{"ENCODER", "Tibbo Bonkle wav_to_ogg"}}};
  tools::WriteOggVorbis(path, settings, pcm.samples.size() / ch, [&](float** buf, size_t from, size_t n) {
    for (size_t i = 0; i < n; ++i)
      for (size_t c = 0; c < ch; ++c)
        buf[c][i] = static_cast<float>(pcm.samples[(from + i) * ch + c]) / 32768.0f;
  });
}

}  // namespace

int main(int argc, char** argv) {
  char* end = nullptr;
  const double quality = argc == 4 ? std::strtod(argv[3], &end) : -2;
  // `end` is still null when the argument count is wrong, so argc has to be tested first.
  if (argc != 4 || *end != 0 || quality < -0.1 || quality > 1) {
    std::cerr << "usage: wav_to_ogg INPUT.wav OUTPUT.ogg QUALITY\n";
    return 2;
  }
  try {
    write_ogg(argv[2], read_wav(argv[1]), static_cast<float>(quality));
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    // A failed run leaves no partial output; an older file at that path goes too.
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}

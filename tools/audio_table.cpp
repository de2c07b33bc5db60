// Writes audio.tbl: each sound's and track's length in frames of the game
// (60 a second, rounded up), so the headless build knows how long it plays.
//
//   audio_table OUTPUT.tbl FILE.wav|FILE.ogg...
//
// A line is `NAME FRAMES`, NAME being the file name without its extension.
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Walks the RIFF chunks for "fmt " and "data"; returns frames and the rate.
std::pair<int64_t, long> wav_length(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), {});
  if (d.size() < 12 || std::string(d.begin(), d.begin() + 4) != "RIFF" ||
      std::string(d.begin() + 8, d.begin() + 12) != "WAVE")
    throw std::runtime_error("not a WAV file");
  long rate = 0, block = 0;
  for (size_t at = 12; at + 8 <= d.size();) {
    const std::string id(d.begin() + static_cast<long>(at), d.begin() + static_cast<long>(at) + 4);
    const uint32_t size = le32(&d[at + 4]);
    if (id == "fmt " && at + 24 <= d.size()) {
      rate = static_cast<long>(le32(&d[at + 12]));
      block = d[at + 20] | (d[at + 21] << 8);
    } else if (id == "data" && rate > 0 && block > 0) {
      return {static_cast<int64_t>(size) / block, rate};
    }
    at += 8 + size + (size & 1);
  }
  throw std::runtime_error("no fmt and data chunks");
}

std::pair<int64_t, long> ogg_length(const std::string& path) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) throw std::runtime_error("not an Ogg Vorbis file");
  const int64_t frames = ov_pcm_total(&vf, -1);
  const long rate = ov_info(&vf, -1)->rate;
  ov_clear(&vf);
  if (frames < 0) throw std::runtime_error("cannot tell its length");
  return {frames, rate};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: audio_table OUTPUT.tbl FILE...\n";
    return 2;
  }
  std::string table;
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    const auto slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string name = file.substr(0, file.rfind('.'));
    const std::string ext = file.substr(file.rfind('.') + 1);
    try {
      auto [frames, rate] = ext == "ogg" ? ogg_length(path) : wav_length(path);
      const int64_t game_frames = (frames * 60 + rate - 1) / rate;
      table += name + " " + std::to_string(game_frames) + "\n";
    } catch (const std::exception& e) {
      std::cerr << path << ": " << e.what() << "\n";
      return 1;
    }
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << table;
  if (!out.flush()) {
    std::cerr << argv[1] << ": cannot write\n";
    return 1;
  }
  return 0;
}

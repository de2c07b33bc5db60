/*
 * Loads the three tables of a data folder into GameData and vets each file they name before the
 * game starts. A table row becomes a list of words, the row's loader checks its shape and builds
 * the path, and a cheap format check reads a few bytes of the file. The first failure ends the
 * load with its message, so a caller must not use the half-filled result. FindDataDir picks the
 * folder to load from among the places DataDirCandidates lists.
 */
#include "app/data.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tb {
namespace fs = std::filesystem;

namespace {

// The whole word must be a number: "12" passes, while "12x", "+12", an empty word and a value too
// big for int all fail.
bool to_int(const std::string& s, int& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

bool read_lines(const std::string& path, std::vector<std::vector<std::string>>& rows) {
  std::ifstream f(path);
  if (!f) return false;
  std::string line;
  while (std::getline(f, line)) {
    // A '#' starts a comment anywhere in a line; a line left with no words gives no row, so
    // callers never see an empty one.
    if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
    std::istringstream in(line);
    std::vector<std::string> row;
    for (std::string w; in >> w;) row.push_back(w);
    if (!row.empty()) rows.push_back(std::move(row));
  }
  return true;
}

// Reads the first and last bytes of a file (fewer if it is short).
bool ends(const std::string& path, std::string& head, std::string& tail, size_t n, uintmax_t& size) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::error_code ec;
  size = fs::file_size(path, ec);
  if (ec) return false;
  head.assign(static_cast<size_t>(std::min<uintmax_t>(n, size)), '\0');
  f.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Head and tail overlap in a file shorter than 2n. A short read of either sets the stream's fail
  // state, which the final return reports.
  tail.assign(static_cast<size_t>(std::min<uintmax_t>(n, size)), '\0');
  f.seekg(static_cast<std::streamoff>(size - tail.size()));
  f.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  return static_cast<bool>(f);
}

// Cheap checks that a file is whole: its signature and how it ends. A file
// cut short or emptied is caught at start-up, not when first drawn or heard.
bool whole_png(const std::string& path) {
  std::string head, tail;
  uintmax_t size = 0;
  if (!ends(path, head, tail, 12, size) || size < 45) return false;
  // A PNG closes with a 12-byte IEND chunk: four length bytes, the name, then a fixed checksum.
  // The compare skips the length, hence offset 4.
  return head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && tail.compare(4, 8, "IEND\xae\x42\x60\x82") == 0;
}

bool whole_wav(const std::string& path) {
  std::string head, tail;
  uintmax_t size = 0;
  if (!ends(path, head, tail, 12, size) || size < 44) return false;
  const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(head[i])); };
  // The RIFF length is little-endian and leaves out its own eight-byte header: a whole file of
  // 1044 bytes stores 1036. The cast through unsigned char in b() keeps bytes above 127 from
  // turning negative.
  const uint32_t riff = b(4) | b(5) << 8 | b(6) << 16 | b(7) << 24;
  return head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0 && riff + 8 == size;
}

bool whole_ogg(const std::string& path) {
  std::string head, tail;
  uintmax_t size = 0;
  // An Ogg page is at most 65307 bytes, so a tail of 65536 is sure to hold the start of the last
  // one.
  if (!ends(path, head, tail, 65536, size) || size < 64 || head.compare(0, 4, "OggS") != 0)
    return false;
  // The last page carries the end-of-stream flag.
  const size_t last = tail.rfind("OggS");
  // The flags byte follows the four-letter mark and a version byte, hence offset 5; bit 0x04 marks
  // the end of the stream.
  return last != std::string::npos && last + 5 < tail.size() && (tail[last + 5] & 0x04) != 0;
}

bool whole_font(const std::string& path) {
  std::string head, tail;
  uintmax_t size = 0;
  if (!ends(path, head, tail, 4, size) || size < 1024) return false;
  // The explicit length 4 matters: the first signature begins with a zero byte and would otherwise
  // become an empty string.
  return head == std::string("\0\x01\0\0", 4) || head == "OTTO" || head == "true";
}

}  // namespace

std::string LoadGameData(const std::string& dir, GameData& out) {
  out.dir = dir;
  std::string error;
  if (!out.sprites.load_file(dir + "/sprites.tbl", &error)) return error;
  for (const auto& s : out.sprites.all()) {
    const std::string png = dir + "/sprites/" + s->name + ".png";
    if (!fs::exists(png)) return "missing picture " + png;
    if (!whole_png(png)) return "damaged picture " + png;
  }

  std::vector<std::vector<std::string>> rows;
  const std::string audio = dir + "/audio.tbl";
  if (!read_lines(audio, rows)) return "cannot read " + audio;
  for (const auto& r : rows) {
    int frames = 0;
    if (r.size() != 2 || !to_int(r[1], frames)) return "bad line in " + audio;
    // rfind with position 0 can match only at the start, so this is a prefix test: "track1" is
    // music, "soundtrack" is not.
    const bool track = r[0].rfind("track", 0) == 0;
    const std::string base = dir + (track ? "/music/" : "/sounds/") + r[0];
    // Either format for either kind: the web's data packs the effects as Ogg.
    if (fs::exists(base + ".ogg")) {
      if (!whole_ogg(base + ".ogg")) return std::string(track ? "damaged music " : "damaged sound ") + base + ".ogg";
    } else if (!fs::exists(base + ".wav")) {
      return "missing sound " + base + (track ? ".ogg" : ".wav");
    } else if (!whole_wav(base + ".wav")) {
      return "damaged sound " + base + ".wav";
    }
    out.sound_frames[r[0]] = frames;
  }

  rows.clear();
  const std::string fonts = dir + "/fonts.tbl";
  if (!read_lines(fonts, rows)) return "cannot read " + fonts;
  for (const auto& r : rows) {
    int size = 0;
    if (r.size() != 3 || !to_int(r[2], size) || size <= 0) return "bad line in " + fonts;
    const std::string file = dir + "/fonts/" + r[1];
    if (!fs::exists(file)) return "missing font " + file;
    if (!whole_font(file)) return "damaged font " + file;
    out.fonts.push_back({file, size});
  }
  return {};
}

std::vector<std::string> DataDirCandidates(const std::string& exe_dir) {
  return {exe_dir + "data", exe_dir + TB_INSTALL_DATA_FROM_BIN, TB_INSTALL_DATA_DIR};
}

std::string FindDataDir(const std::vector<std::string>& candidates) {
  for (const auto& dir : candidates) {
    std::error_code ec;
    if (fs::is_regular_file(fs::path(dir) / "sprites.tbl", ec)) return dir;
  }
  // An empty list gives "", so front() is never called on it.
  return candidates.empty() ? std::string() : candidates.front();
}

}  // namespace tb

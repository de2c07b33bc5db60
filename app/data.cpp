#include "app/data.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/placeholder.h"

namespace tb {
namespace fs = std::filesystem;

namespace {

bool to_int(const std::string& s, int& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

bool read_lines(const std::string& path, std::vector<std::vector<std::string>>& rows) {
  std::ifstream f(path);
  if (!f) return false;
  std::string line;
  while (std::getline(f, line)) {
    if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
    std::istringstream in(line);
    std::vector<std::string> row;
    for (std::string w; in >> w;) row.push_back(w);
    if (!row.empty()) rows.push_back(std::move(row));
  }
  return true;
}

}  // namespace

std::string LoadGameData(const std::string& dir, GameData& out) {
  out.dir = dir;
  std::string error;
  if (!out.sprites.load_file(dir + "/sprites.tbl", &error)) return error;
  add_placeholder_sprites(out.sprites);
  for (const auto& s : out.sprites.all()) {
    if (!s->has_image) continue;
    const std::string png = dir + "/sprites/" + s->name + ".png";
    if (!fs::exists(png)) return "missing picture " + png;
  }

  std::vector<std::vector<std::string>> rows;
  const std::string audio = dir + "/audio.tbl";
  if (!read_lines(audio, rows)) return "cannot read " + audio;
  for (const auto& r : rows) {
    int frames = 0;
    if (r.size() != 2 || !to_int(r[1], frames)) return "bad line in " + audio;
    const bool track = r[0].rfind("track", 0) == 0;
    const std::string base = dir + (track ? "/music/" : "/sounds/") + r[0];
    if (!fs::exists(base + ".wav") && !(track && fs::exists(base + ".ogg")))
      return "missing sound " + base + (track ? ".ogg" : ".wav");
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
    out.fonts.push_back({file, size});
  }
  return {};
}

}  // namespace tb

/*
 * Keeps the sprites by name and fills the table from a line-based text format. load_file() reads a
 * file and hands its text to parse(), which checks each line and passes the finished entry to
 * add(). Errors come back as text, with an empty string meaning success.
 */
#include "engine/gfx/sprites.h"

#include <fstream>
#include <sstream>

namespace eng {

const SpriteInfo& SpriteTable::add(SpriteInfo info) {
  if (auto it = by_name_.find(info.name); it != by_name_.end()) {
    // A known name is overwritten in place, keeping its index and address, so references handed
    // out earlier stay valid and see the new data.
    info.index = it->second->index;
    *it->second = std::move(info);
    return *it->second;
  }
  info.index = static_cast<int>(sprites_.size());
  sprites_.push_back(std::make_unique<SpriteInfo>(std::move(info)));
  SpriteInfo* s = sprites_.back().get();
  by_name_[s->name] = s;
  return *s;
}

const SpriteInfo* SpriteTable::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : it->second;
}

// Entries are added line by line, so when a line fails, the sprites from the lines before it are
// already in the table. Blank and comment lines are skipped but still counted in the reported
// number.
std::string SpriteTable::parse(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream fields(line);
    SpriteInfo s;
    if (!(fields >> s.name)) continue;
    auto fail = [&](const char* what) {
      return "sprite table line " + std::to_string(number) + ": " + what;
    };
    if (!(fields >> s.frames >> s.width >> s.height >> s.origin_x >> s.origin_y))
      return fail("expected NAME FRAMES WIDTH HEIGHT ORIGIN_X ORIGIN_Y");
    if (s.frames < 1 || s.width < 1 || s.height < 1) return fail("sizes must be positive");
    std::string kind;
    ShapeDef& d = s.shape;
    // Bounds are stored relative to the origin: a 32 x 48 sprite with origin (16, 40) spans
    // -16..16 and -40..8. This full box stands when no shape is named.
    d.left = -s.origin_x;
    d.top = -s.origin_y;
    d.right = s.width - s.origin_x;
    d.bottom = s.height - s.origin_y;
    if (!(fields >> kind) || kind == "box") {
      d.kind = ShapeDef::Kind::Box;
    } else if (kind == "none") {
      d.kind = ShapeDef::Kind::None;
    } else if (kind == "circle") {
      d.kind = ShapeDef::Kind::Circle;
      if (!(fields >> d.radius) || d.radius <= 0) return fail("circle needs a radius");
      // A circle is centred on the origin, wherever that lies in the picture.
      d.left = d.top = -d.radius;
      d.right = d.bottom = d.radius;
    } else if (kind == "rect" || kind == "round") {
      double l, t, r, b;
      if (!(fields >> l >> t >> r >> b) || r <= l || b <= t) return fail("bad rectangle");
      d.kind = kind == "rect" ? ShapeDef::Kind::Box : ShapeDef::Kind::Round;
      // The file gives these edges from the picture's top-left corner. For round they are the
      // outer bounds; place() moves them in by the radius.
      d.left = l - s.origin_x;
      d.top = t - s.origin_y;
      d.right = r - s.origin_x;
      d.bottom = b - s.origin_y;
      if (kind == "round" && !(fields >> d.radius)) return fail("round needs a radius");
    } else {
      return fail("unknown shape");
    }
    add(std::move(s));
  }
  return {};
}

// error must not be null, as it is written on success too. An empty file succeeds and adds
// nothing.
bool SpriteTable::load_file(const std::string& path, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *error = "cannot read " + path;
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  *error = parse(ss.str());
  return error->empty();
}

}  // namespace eng

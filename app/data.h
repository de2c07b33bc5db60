// The tables of the built data folder.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gfx/sprites.h"
#include "engine/sdl/sdl_renderer.h"

namespace tb {

struct GameData {
  std::string dir;
  eng::SpriteTable sprites;
  std::unordered_map<std::string, int> sound_frames;  // length of each sound
  std::vector<eng::FontSpec> fonts;
};

// Loads sprites.tbl, audio.tbl and fonts.tbl from `dir` and checks that every
// file they name exists. Returns "" or a message naming the missing file.
std::string LoadGameData(const std::string& dir, GameData& out);

}  // namespace tb

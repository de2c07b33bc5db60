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

// Where the data may be when --data-dir is not given, in order: data/ beside
// the binary (a build folder), the installed data folder relative to the
// binary's folder (so a moved install prefix still works), then the installed
// data folder's configured absolute path. `exe_dir` ends with a separator.
std::vector<std::string> DataDirCandidates(const std::string& exe_dir);

// The first candidate that holds sprites.tbl, or the first candidate when none
// does (the load then names the file it misses there).
std::string FindDataDir(const std::vector<std::string>& candidates);

}  // namespace tb

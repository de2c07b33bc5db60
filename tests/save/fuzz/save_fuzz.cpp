// libFuzzer target: start-up on any save file. Whatever the file holds, no
// crash, every saved global is one the game can use, and the file start-up
// leaves behind starts again without a message and to the same values.
// Start-up needs no pictures or sounds, so the world here has none.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/session.h"
#include "save/save.h"
#include "shell/boot.h"
#include "tests/save/save_check.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

tb::Session& bare() {
  static tb::Session* s = [] {
    tb::SessionConfig c;
    c.system.game_id = TB_GAME_ID;
    c.scenes = false;  // start-up needs no scenes
    return new tb::Session(std::move(c));
  }();
  return *s;
}

void start(tb::Session& s, std::string file) {
  s.memory_save().files.clear();
  s.memory_save().files[tb::kSaveName] = std::move(file);
  s.game().g = tb::Globals{};
  s.scripted_dialogs().messages.clear();
  s.memory_log().lines.clear();
  tb::Init_Game(s.world());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tb::Session& s = bare();
  start(s, std::string(reinterpret_cast<const char*>(data), size));
  check(savetest::insane_globals(s.game().g, s.high_scores()).empty());
  const tb::Globals first = s.game().g;
  start(s, s.memory_save().files[tb::kSaveName]);
  check(s.scripted_dialogs().messages.empty());
  check(s.game().g.g_TotalCoins == first.g_TotalCoins);
  check(s.game().g.g_BoughtSlot == first.g_BoughtSlot);
  check(s.game().g.g_HighScoreTable == first.g_HighScoreTable);
  return 0;
}

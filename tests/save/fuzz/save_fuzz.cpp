// libFuzzer target: start-up on any save file. Whatever the file holds, no
// crash, every saved global is one the game can use, and the file start-up
// leaves behind starts again without a message and to the same values.
// Start-up needs no pictures or sounds, so the world here has none.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/services/highscores.h"
#include "engine/services/ini.h"
#include "game/game.h"
#include "save/save.h"
#include "shell/boot.h"
#include "shell/game.h"
#include "tests/save/save_check.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

struct Bare {
  eng::NullRenderer renderer;
  eng::HeadlessAudio audio;
  eng::MemoryLog log;
  eng::ScriptedDialogs dialogs;
  eng::SystemInfo system;
  eng::TypeRegistry types;
  eng::SpriteTable sprites;
  eng::MemoryIni ini;
  eng::HighScoreList list;
  tb::Game game;
  std::unique_ptr<eng::World> world;

  Bare() {
    system.game_id = TB_GAME_ID;
    game.ini = &ini;
    game.high_scores = &list;
    tb::GameSetup setup(types);
    tb::BuildGame(setup);
    world = std::make_unique<eng::World>(types, sprites,
                                         eng::Services{&renderer, &audio, &log, &dialogs, &system});
    world->set_user(&game);
    game.startup = setup.startup;  // start-up needs no scenes
  }

  void start(std::string file) {
    ini.files.clear();
    ini.files[tb::kSaveName] = std::move(file);
    game.g = tb::Globals{};
    dialogs.messages.clear();
    log.lines.clear();
    tb::Init_Game(*world);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Bare* b = new Bare();
  b->start(std::string(reinterpret_cast<const char*>(data), size));
  check(savetest::insane_globals(b->game.g, b->list).empty());
  const tb::Globals first = b->game.g;
  b->start(b->ini.files[tb::kSaveName]);
  check(b->dialogs.messages.empty());
  check(b->game.g.g_TotalCoins == first.g_TotalCoins);
  check(b->game.g.g_BoughtSlot == first.g_BoughtSlot);
  check(b->game.g.g_HighScoreTable == first.g_HighScoreTable);
  return 0;
}

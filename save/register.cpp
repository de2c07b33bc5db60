/*
 * Hooks saving into the game: SaveInit joins the start-up steps, and both scenes get a setup step
 * that creates their entity and a start step that opens them.
 */
#include "save/register.h"

#include "save/gameover.h"
#include "save/highscore_scene.h"
#include "save/save.h"
#include "shell/boot.h"
#include "shell/fade.h"

namespace tb {

void RegisterSave(GameSetup& setup) {
  setup.types.add<GameOver>("GameOver");
  setup.types.add<HighScore>("HighScore");

  setup.on_startup(SaveInit);

  setup.on_setup(room_GameOver, [](eng::World& x) { x.create("GameOver", 0, 0); });
  setup.on_start(room_GameOver, [](eng::World& x) { OpenScene(x, 120, room_HighScore); });

  setup.on_setup(room_HighScore, [](eng::World& x) { x.create("HighScore", 0, 0); });
  setup.on_start(room_HighScore, [](eng::World& x) {
    // MusicManager leaves track 3 running if it is already playing.
    MusicManager(x, 3, 1, 1);
    OpenScene(x, -1, room_MainMenu);
  });
}

}  // namespace tb

/*
 * Hands the play field to the shell by filling in its GameSetup: entity types by name, the setup
 * and start code of the two game rooms, and the hooks for automatic play and the bench field. The
 * scene code later creates entities by the names registered here.
 */
#include "play/register.h"

#include "play/autoplay.h"
#include "play/ball.h"
#include "play/bat.h"
#include "play/benchfield.h"
#include "play/bricks.h"
#include "play/control.h"
#include "play/drops.h"
#include "play/enemies.h"
#include "play/hud.h"
#include "play/items.h"
#include "play/play.h"
#include "play/powerups.h"
#include "play/slots.h"

namespace tb {

void RegisterPlay(GameSetup& setup) {
  eng::TypeRegistry& types = setup.types;
  types.add<Control>("Control");
  register_bat_types(types);
  register_ball_types(types);
  register_brick_types(types);
  register_powerup_types(types);
  register_hud_types(types);
  register_drop_types(types);
  register_item_types(types);
  register_slot_types(types);
  register_enemy_types(types);

  for (Room room : {room_Game1, room_Game2}) {
    // The room is captured by value because the callback outlives the loop variable.
    setup.on_setup(room, [room](eng::World& x) { SetupGameScene(x, room); });
    setup.on_start(room, StartGameScene);
  }

  setup.autoplayer = [] {
    // Each call of the factory returns a closure owning a fresh Autoplay, mutable so that its
    // state carries over between feeds.
    return [player = Autoplay{}](eng::World& w, std::vector<eng::RawEvent>& out) mutable {
      player.feed(w, out);
    };
  };
  setup.start_bench_field = [](eng::World& w) {
    if (!TheControl(w)) return false;
    StartBenchField(w);
    return true;
  };
  setup.keep_bench_field = KeepBenchField;
}

}  // namespace tb

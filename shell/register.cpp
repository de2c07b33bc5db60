/*
 * Registers the fade types and the code of the start-up and logo scenes.
 */
#include "shell/register.h"

#include "shell/boot.h"
#include "shell/fade.h"

namespace tb {

void RegisterShell(GameSetup& setup) {
  register_fade_types(setup.types);

  setup.on_start(room_Init, [](eng::World& x) {
    Init_Game(x);
    // Runs after Init_Game so its settings override the defaults, and before first_scene is read.
    if (game(x).after_init) game(x).after_init(x);
    x.goto_scene(game(x).first_scene);
  });
  setup.on_setup(room_logo, [](eng::World& x) { x.backdrops()[0].sprite = &x.sprite(kLogoBackdrop); });
  setup.on_start(room_logo, [](eng::World& x) { OpenScene(x, 120, room_MainMenu); });
}

}  // namespace tb

#include "shell/fade.h"
#include "shell/game.h"
#include "shell/placeholder.h"
#include "play/play.h"
#include "save/highscore_scene.h"

namespace tb {

void register_types(eng::TypeRegistry& types) {
  register_fade_types(types);
  register_placeholder_types(types);
  register_play_types(types);
  register_save_types(types);
}

}  // namespace tb

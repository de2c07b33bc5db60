/*
 * Maps a drawn number to a play scene: 49 gives room_Game1, 50 room_Game2.
 */
#include "shell/scenes.h"

namespace tb {

int ChooseGameRoom(double draw) { return draw < 50 ? room_Game1 : room_Game2; }

}  // namespace tb

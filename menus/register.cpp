#include "menus/register.h"

#include "menus/button.h"
#include "menus/focus.h"
#include "menus/message_box.h"

#include "shell/boot.h"
#include "shell/fade.h"
#include "shell/placeholder.h"

namespace tb {
namespace {

using eng::World;

void setup_main_menu(World& w) {
  AddPlaceholder(w, "Tibbo Bonkle");
  AddPlaceholderButton(w, "Play", [](World& x) {
    Globals& g = G(x);
    GameReset(x);
    g.g_Score = 0;
    g.g_Lives = 3;
    g.g_SelectedItem = -1;
    FadeTo(x, room_Shop);
  });
  AddPlaceholderButton(w, "High scores", [](World& x) {
    G(x).g_HighScoreShowInsert = 0;
    FadeTo(x, room_HighScore);
  });
  AddPlaceholderButton(w, "Options", [](World& x) { FadeTo(x, room_Options); });
  AddPlaceholderButton(w, "Tutorial", [](World& x) { FadeTo(x, room_Tutorial); });
  AddPlaceholderButton(w, "Extra", [](World& x) { FadeTo(x, room_Extra); });
  AddPlaceholderButton(w, "Credits", [](World& x) { FadeTo(x, room_Credits); });
  AddPlaceholderButton(w, "Quit", [](World& x) { x.system().end_requested = true; }, true);
}

// A placeholder that opens itself from its setup.
void named_and_open(GameSetup& setup, Room room, const char* title) {
  setup.on_setup(room, [title](World& x) {
    AddNamedPlaceholder(x, title);
    OpenStaying(x);
  });
}

}  // namespace

void RegisterMenus(GameSetup& setup) {
  register_focus_types(setup.types);
  register_message_box_types(setup.types);
  register_button_types(setup.types);

  setup.on_setup(room_MainMenu, setup_main_menu);
  setup.on_start(room_MainMenu, [](World& x) {
    MusicManager(x, 3, 1, 1);
    G(x).g_ExitGame = 0;
    OpenStaying(x);
  });

  setup.on_setup(room_Options, [](World& x) { AddNamedPlaceholder(x, "Options"); });
  setup.on_start(room_Options, OpenStaying);

  named_and_open(setup, room_Maker, "Maker");
  named_and_open(setup, room_Extra, "Extra");
  named_and_open(setup, room_Credits, "Credits");
  named_and_open(setup, room_Tutorial, "Tutorial");
}

}  // namespace tb

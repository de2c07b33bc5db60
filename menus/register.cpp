/*
 * Enters the menus' entity types in the registry and ties their setup and start functions to the
 * rooms.
 */
#include "menus/register.h"

#include "menus/button.h"
#include "menus/focus.h"
#include "menus/links.h"
#include "menus/main_menu.h"
#include "menus/message_box.h"
#include "menus/pages.h"
#include "menus/tutorial.h"
#include "shell/fade.h"

namespace tb {

void RegisterMenus(GameSetup& setup) {
  eng::TypeRegistry& t = setup.types;
  // The focus types go first, because the message box and tutorial types registered below name
  // MenuFocusable as their parent.
  register_focus_types(t);
  register_message_box_types(t);
  register_button_types(t);
  register_page_types(t);
  register_tutorial_types(t);
  t.add<ExitGame>("ExitGame");
  t.add<ZorbelMenu>("ZorbelMenu");

  setup.on_startup(LoadLinks);

  setup.on_setup(room_MainMenu, SetupMainMenu);
  setup.on_start(room_MainMenu, StartMainMenu);
  setup.on_setup(room_Options, SetupOptions);
  // The other pages open from within their setup functions; SetupOptions does not, so it needs
  // this hook.
  setup.on_start(room_Options, OpenStaying);
  setup.on_setup(room_Maker, SetupMaker);
  setup.on_setup(room_Extra, SetupExtra);
  setup.on_setup(room_Credits, SetupCredits);
  setup.on_setup(room_Tutorial, SetupTutorial);
  setup.on_setup(room_HighScore, SetupHighScoreLeave);
}

}  // namespace tb

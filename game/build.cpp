#include "game/build.h"

#include "fx/register.h"
#include "menus/links.h"
#include "menus/message_box.h"
#include "menus/register.h"
#include "online/register.h"
#include "play/register.h"
#include "save/register.h"
#include "shell/register.h"
#include "shop/register.h"

namespace tb {

void BuildGame(GameSetup& setup) {
  // The order is that of the start-up steps (the links, the price list,
  // the save file, Facebook's start and the leaderboard's sign-in) and of
  // the parts of a scene's code that several subsystems give (the main
  // menu's start: the menus' own, then the pending score's flush; the extra
  // page: the menus' buttons, then the online ones). The high-score scene's
  // online part goes ahead of the table's controller: online/ puts it there.
  RegisterShell(setup);
  RegisterFx(setup);
  // Before the shop: the shop's types derive from the menus' MenuShopParent.
  RegisterMenus(setup);
  RegisterShop(setup);
  RegisterSave(setup);
  RegisterPlay(setup);
  RegisterOnline(setup);
  setup.types.finalize();
}

}  // namespace tb

namespace tb {

std::string SetLinkSetting(std::map<std::string, std::string>& links, const std::string& name,
                           const std::string& url) {
  return SetLink(links, name, url);
}

void OpenStartBox(eng::World& w, int box) { OpenMessageBox(w, box); }

}  // namespace tb

// The top of the game: the list of subsystems. Nothing below includes it.
#pragma once

#include <map>
#include <string>

#include "engine/core/world.h"
#include "shell/setup.h"

namespace tb {

// Every subsystem's entity types, scene code and start-up steps, in the
// order of the list in game.cpp; finalizes the types.
void BuildGame(GameSetup& setup);

// What the command line asks of the menus, for app/ (which includes no
// subsystem): a link setting by name ("" or what is wrong), and the
// message box opened on content `box` once the first scene has started.
std::string SetLinkSetting(std::map<std::string, std::string>& links, const std::string& name,
                           const std::string& url);
void OpenStartBox(eng::World& w, int box);

}  // namespace tb

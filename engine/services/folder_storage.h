// The files beside the save, in a real folder: the platform's own way of
// replacing a file in one step (engine/CMakeLists.txt picks the source).
#pragma once

#include <memory>
#include <string>

#include "engine/services/ini.h"

namespace eng {

std::unique_ptr<IniStorage> FolderStorage(const std::string& folder);

}  // namespace eng

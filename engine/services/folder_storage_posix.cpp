/*
 * Makes the storage a FileIni that works inside the given folder.
 */
#include "engine/services/folder_storage.h"

namespace eng {

std::unique_ptr<IniStorage> FolderStorage(const std::string& folder) {
  return std::make_unique<FileIni>(folder);
}

}  // namespace eng

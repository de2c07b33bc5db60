// The browser's save folder: IndexedDB through Emscripten's IDBFS, mounted
// and loaded by the page before the game starts (index.html). Each write is
// copied to IndexedDB before the game goes on; without IndexedDB (private
// browsing, storage refused or full) the save lives in memory for the visit.
#pragma once

#include <string>

#include "engine/base/log.h"
#include "engine/services/save_sync.h"

namespace eng {

class IdbSync : public SaveSync {
 public:
  // Says once, in the log and on the page, when the save cannot be kept.
  explicit IdbSync(Log& log);
  void written() override;
  bool pending() const override;
  // The page mounted the save folder on IndexedDB and loaded it.
  static bool mounted();

 private:
  Log& log_;
};

}  // namespace eng

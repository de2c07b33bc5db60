// The menus' texts by language use the game's one text table type
// (shell/texts.h); some menu tables also differ by language in a number.
#pragma once

#include "shell/texts.h"

namespace tb {

// 0 English, 1 Italian, 2 Spanish; any other value reads as English.
inline int LanguageIndex(double language) {
  if (language == 1) return 1;
  if (language == 2) return 2;
  return 0;
}

}  // namespace tb

/*
 * Prints log text by explicit length, as views may lack a NUL.
 */
#include "engine/base/log.h"

#include <cstdio>

namespace eng {

void StderrLog::line(std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace eng

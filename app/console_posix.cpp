#include "app/console.h"

namespace tb {

// A terminal's streams reach the program as they are.
void UseParentConsole() {}

}  // namespace tb

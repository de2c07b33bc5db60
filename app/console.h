// Where the binary's own messages (--help, --version, errors) go.
#pragma once

namespace tb {

// A Windows program without a console window writes nowhere by default: it
// takes over the console of the command prompt that started it, if any.
// Streams already sent to a file or a pipe are left as they are. Elsewhere
// this does nothing.
void UseParentConsole();

}  // namespace tb

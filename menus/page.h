// How the menus draw their words: button captions and the dark brown
// outline of titles and dialogs. The dimmed pages (tutorial, credits) use
// the shell's page look (shell/page.h), as the high scores do.
#pragma once

#include <string_view>

#include "engine/core/world.h"
#include "shell/page.h"

namespace tb {

// A button caption centred on (x, y): black at (+-1, +-1), then white, at
// the button's scale and opacity.
void DrawCaption(eng::Draw& d, double x, double y, std::string_view text, int font,
                 double scale, double alpha);
// Titles, notices and dialog texts: dark brown at (+-2, +-2), then white.
// Uses the draw state's font and alignment.
void DrawOutlined(eng::Draw& d, double x, double y, std::string_view text, double sep = -1,
                  double width = -1);

}  // namespace tb

// The look shared by the pages written over the title picture (the high
// scores, the tutorial pages, the credits): the picture dimmed, and page text
// that reads at a glance on it. Draw the backdrop first, then every text of
// the page through DrawPageText, with the font and alignment set as usual.
#pragma once

#include <string_view>

#include "engine/core/world.h"
#include "engine/gfx/draw.h"

namespace tb {

// The page text's border: the brown of the game's text outlines taken darker
// than the whole dimmed picture (the outline brown itself is lighter than
// most of it, and melts into it).
inline constexpr eng::Color kPageTextBorder{40, 16, 14};
inline constexpr double kPageTextBorderWidth = 3;

// The title-screen picture bck_title_screen0 with its top-left corner at
// (x, 0) in scene coordinates (a tutorial page passes its own left edge),
// tinted mid-grey (128, 128, 128) at half opacity.
void DrawDimmedTitleBackdrop(eng::World& w, eng::Draw& d, double x = 0);

// Page text in the current font, alignment and opacity: white, with a closed
// dark border round every letter. `sep` and `width` are Draw::text's.
void DrawPageText(eng::Draw& d, double x, double y, std::string_view s, double sep = -1,
                  double width = -1);

}  // namespace tb

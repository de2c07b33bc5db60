// The look shared by the pages written over the title picture (the high
// scores, the tutorial pages, the credits): the picture dimmed, and page text
// that reads at a glance on it. Draw the backdrop first, then every text of
// the page through DrawPageText, with the font and alignment set as usual.
#pragma once

#include <string_view>

#include "engine/core/world.h"
#include "engine/gfx/draw.h"
#include "engine/services/text_input.h"

namespace tb {

// The dark brown outline of the game's titles and box texts.
inline constexpr eng::Color kTextOutline{129, 66, 56};

// The lit control's look, the same everywhere (menus, shop, tutorial,
// boxes, pause screen): a bright frame just outside its bounds. Also marks
// the high-score table's new entry.
inline constexpr eng::Color kLitColour{255, 222, 60};
void DrawLitRing(eng::Draw& d, double l, double t, double r, double b);

// The game's message box as the window's text prompt wears it: its panel,
// its title, and its OK and Cancel buttons.
eng::DialogLook GameBoxLook(eng::World& w);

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

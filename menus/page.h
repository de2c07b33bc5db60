// How the menus draw their words: button captions, the dark brown outline
// of titles and dialogs, and the dimmed title picture behind the tutorial
// and credits pages with the stronger outline its text needs.
#pragma once

#include <string_view>

#include "engine/core/world.h"

namespace tb {

inline constexpr eng::Color kTextOutline{129, 66, 56};
// On the dimmed pages the brown outline drowns in the grey: a darker and
// thicker one keeps the white letters readable.
inline constexpr eng::Color kPageOutline{52, 24, 20};
inline constexpr double kPageOutlineWidth = 3;

// A button caption centred on (x, y): black at (+-1, +-1), then white, at
// the button's scale and opacity.
void DrawCaption(eng::Draw& d, double x, double y, std::string_view text, int font,
                 double scale, double alpha);
// Titles, notices and dialog texts: dark brown at (+-2, +-2), then white.
// Uses the draw state's font and alignment.
void DrawOutlined(eng::Draw& d, double x, double y, std::string_view text, double sep = -1,
                  double width = -1);
// White text with a thick dark ring, for the dimmed pages: the four
// diagonal copies and the four straight ones, so no stroke shows a gap.
void DrawPageText(eng::Draw& d, double x, double y, std::string_view text, double sep = -1,
                  double width = -1);
// The title-screen picture with its left edge at `left`, blended with grey
// (128, 128, 128) at half opacity.
void DrawDimmedBackdrop(eng::World& w, eng::Draw& d, double left);

}  // namespace tb

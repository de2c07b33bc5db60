// The room a drawn text has, for checking that every text the game shows fits
// its place in every language. A module lists the texts it draws as boxes,
// from the same texts, fonts and sizes its drawing uses; a test measures each
// with the real fonts.
#pragma once

#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprites.h"

namespace eng {

struct TextBox {
  std::string where;   // names the place in a report
  std::string text;
  int font = 0;
  double width = 0;    // room across
  double height = -1;  // room down; -1: as much as it takes
  double wrap = -1;    // the width it is wrapped at; -1: not wrapped
  double sep = -1;     // the line distance; -1: the font's
  double border = 0;   // how far an outline reaches beyond the letters
  double scale = 1;
};

struct TextExtent {
  double width = 0, height = 0;  // outline included
  double widest_line = 0;        // without the outline, to hold against the wrap
};

TextExtent MeasureText(Draw& d, const TextBox& box);
// True when the measured text stays inside the box (and inside its wrap).
bool Fits(const TextBox& box, const TextExtent& e);

// A caption centred on a button picture: the room is the picture less a
// margin on each side, so that letters keep clear of its rim.
TextBox CaptionBox(std::string where, std::string text, int font, const SpriteInfo& button,
                   double border, double scale = 1);

}  // namespace eng

/*
 * Draws the menus' captions, outlined texts and dimmed backdrop. DrawCaption sets font, alignment
 * and opacity itself and resets all but the font; the text functions use what the caller has set.
 */
#include "menus/page.h"

namespace tb {

void DrawCaption(eng::Draw& d, double x, double y, std::string_view text, int font,
                 double scale, double alpha) {
  if (text.empty()) return;
  d.set_font(font);
  d.set_halign(eng::HAlign::Center);
  d.set_valign(eng::VAlign::Middle);
  d.set_alpha(alpha);
  d.text_outlined(x, y, text, 1, eng::kBlack, -1, -1, scale);
  d.set_alpha(1);
  d.set_halign(eng::HAlign::Left);
  d.set_valign(eng::VAlign::Top);
}

void DrawOutlined(eng::Draw& d, double x, double y, std::string_view text, double sep,
                  double width) {
  d.text_outlined(x, y, text, 2, kTextOutline, sep, width);
}

// Four copies shifted straight left, right, up and down fill the sides that the diagonal copies of
// text_outlined leave thin.
void DrawPageText(eng::Draw& d, double x, double y, std::string_view text, double sep,
                  double width) {
  const double k = kPageOutlineWidth;
  const eng::Color keep = d.colour();
  d.set_colour(kPageOutline);
  for (auto [dx, dy] : {std::pair{-k, 0.0}, {k, 0.0}, {0.0, -k}, {0.0, k}})
    d.text(x + dx, y + dy, text, sep, width);
  d.set_colour(keep);
  d.text_outlined(x, y, text, k, kPageOutline, sep, width);
}

// Adding the sprite's origin puts its top left corner at (left, 0), wherever that origin lies.
void DrawDimmedBackdrop(eng::World& w, eng::Draw& d, double left) {
  const eng::SpriteInfo& s = w.sprite("bck_title_screen0");
  d.sprite(s, 0, left + s.origin_x, s.origin_y, 1, 1, 0, eng::Color{128, 128, 128}, 0.5);
}

}  // namespace tb

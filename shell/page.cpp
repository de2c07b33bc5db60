/*
 * Drawing helpers that give pages and boxes a common look; they keep no state and look sprites up
 * by name on each call.
 */
#include "shell/page.h"

namespace tb {

// A sprite is placed by its origin, so adding the origin puts the top-left corner at (x, 0).
// Without the picture nothing is drawn.
void DrawDimmedTitleBackdrop(eng::World& w, eng::Draw& d, double x) {
  if (const eng::SpriteInfo* s = w.sprites().find("bck_title_screen0"))
    d.sprite(*s, 0, x + s->origin_x, s->origin_y, 1, 1, 0, eng::Color{128, 128, 128}, 0.5);
}

void DrawLitRing(eng::Draw& d, double l, double t, double r, double b) {
  // Four nested frames, 4 to 7 units out: a left edge at 100 gets lines at 96, 95, 94 and 93.
  for (double k = 4; k <= 7; ++k) d.rect(l - k, t - k, r + k, b + k, kLitColour, 0.9, false);
}

eng::DialogLook GameBoxLook(eng::World& w) {
  eng::DialogLook look;
  look.panel = w.sprites().find("spr_MessageBox");
  look.ok = w.sprites().find("spr_MessageBoxOk");
  look.cancel = w.sprites().find("spr_MessageBoxCancel");
  // All three or none: a panel without its buttons would be half a look.
  if (!look.panel || !look.ok || !look.cancel) return {};
  look.title = "TIBBO MESSAGE";
  look.outline = kTextOutline;
  return look;
}

void DrawPageText(eng::Draw& d, double x, double y, std::string_view s, double sep,
                  double width) {
  d.text_bordered(x, y, s, kPageTextBorderWidth, kPageTextBorder, sep, width);
}

}  // namespace tb

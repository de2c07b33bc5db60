#include "shell/page.h"

namespace tb {

void DrawDimmedTitleBackdrop(eng::World& w, eng::Draw& d, double x) {
  if (const eng::SpriteInfo* s = w.sprites().find("bck_title_screen0"))
    d.sprite(*s, 0, x + s->origin_x, s->origin_y, 1, 1, 0, eng::Color{128, 128, 128}, 0.5);
}

void DrawPageText(eng::Draw& d, double x, double y, std::string_view s, double sep,
                  double width) {
  d.text_bordered(x, y, s, kPageTextBorderWidth, kPageTextBorder, sep, width);
}

}  // namespace tb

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


}  // namespace tb

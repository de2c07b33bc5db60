#include "engine/services/text_input.h"

#include <algorithm>

#include "engine/base/utf8.h"
#include "engine/gfx/draw.h"

namespace eng {
namespace {

constexpr Color kPanel{40, 30, 60};
constexpr Color kBorder{250, 190, 70};
constexpr Color kButton{226, 120, 60};
constexpr Color kField{250, 246, 238};
constexpr Color kSelection{90, 140, 230};
constexpr Color kInk{20, 16, 28};
constexpr double kPanelHalfWidth = 300;
constexpr double kPanelHalfHeight = 150;

void draw_panel(Draw& d, const DialogLayout& l) {
  d.rect(0, 0, l.width, l.height, kBlack, 0.55);
  const DialogRect p = l.panel();
  d.rect(p.x1, p.y1, p.x2, p.y2, kPanel, 0.95);
  d.rect(p.x1, p.y1, p.x2, p.y2, kBorder, 1, false);
}

void draw_button(Draw& d, const DialogStyle& s, const DialogRect& r, const char* caption) {
  d.rect(r.x1, r.y1, r.x2, r.y2, kButton, 1);
  d.rect(r.x1, r.y1, r.x2, r.y2, kInk, 1, false);
  d.set_font(s.prompt_font);
  d.set_halign(HAlign::Center);
  d.set_valign(VAlign::Middle);
  d.set_alpha(1);
  d.text_outlined((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, caption, 1, kBlack);
}

// The prompt or message at the top of the panel.
void draw_heading(Draw& d, const DialogLayout& l, const DialogStyle& s, const std::string& text,
                  bool message) {
  const DialogRect h = l.heading(message);
  d.set_font(s.prompt_font);
  d.set_halign(HAlign::Center);
  d.set_valign(VAlign::Top);
  d.set_colour(kWhite);
  d.set_alpha(1);
  d.text((h.x1 + h.x2) / 2, h.y1, text, -1, h.x2 - h.x1);
}

}  // namespace

DialogRect DialogLayout::panel() const {
  return {width / 2 - kPanelHalfWidth, height / 2 - kPanelHalfHeight, width / 2 + kPanelHalfWidth,
          height / 2 + kPanelHalfHeight};
}

DialogRect DialogLayout::field() const {
  const DialogRect p = panel();
  return {p.x1 + 30, height / 2 - 35, p.x2 - 30, height / 2 + 25};
}

DialogRect DialogLayout::ok_button() const {
  const DialogRect p = panel();
  return {width / 2 - 250, p.y2 - 100, width / 2 - 30, p.y2 - 30};
}

DialogRect DialogLayout::cancel_button() const {
  const DialogRect p = panel();
  return {width / 2 + 30, p.y2 - 100, width / 2 + 250, p.y2 - 30};
}

DialogRect DialogLayout::message_ok_button() const {
  const DialogRect p = panel();
  return {width / 2 - 110, p.y2 - 100, width / 2 + 110, p.y2 - 30};
}

DialogRect DialogLayout::heading(bool message) const {
  const DialogRect p = panel();
  return {p.x1 + 20, p.y1 + 24, p.x2 - 20, message ? message_ok_button().y1 : field().y1};
}

void DrawMessageBox(Draw& d, const DialogLayout& layout, const DialogStyle& style,
                    const std::string& message) {
  OverlayDrawing keep(d);
  draw_panel(d, layout);
  draw_heading(d, layout, style, message, true);
  draw_button(d, style, layout.message_ok_button(), "OK");
}

void TextInput::start(const std::string& prompt, const std::string& initial) {
  prompt_ = prompt;
  text_ = utf8_prefix(utf8_sanitize(initial), kMaxLength);
  selected_ = !text_.empty();
  pressed_ = Button::None;
}

void TextInput::type(const std::string& utf8) {
  if (selected_) text_.clear();
  selected_ = false;
  // Whole code points only, so a cut never leaves half a character.
  const std::string clean = utf8_sanitize(utf8);
  const size_t room = kMaxLength - std::min(kMaxLength, utf8_length(text_));
  std::string add = utf8_prefix(clean, room);
  std::erase_if(add, [](char c) { return c == '\n' || c == '\r' || c == '\t'; });
  text_ += add;
}

void TextInput::erase_last() {
  if (selected_) {
    text_.clear();
    selected_ = false;
    return;
  }
  const size_t n = utf8_length(text_);
  if (n > 0) text_ = utf8_prefix(text_, n - 1);
}

TextInput::Button TextInput::release(double x, double y) {
  const Button was = pressed_;
  pressed_ = Button::None;
  return was != Button::None && button_at(x, y) == was ? was : Button::None;
}

TextInput::Button TextInput::button_at(double x, double y) const {
  if (layout_.ok_button().holds(x, y)) return Button::Ok;
  if (layout_.cancel_button().holds(x, y)) return Button::Cancel;
  return Button::None;
}

void TextInput::draw(Draw& d, bool caret_on) const {
  OverlayDrawing keep(d);
  draw_panel(d, layout_);
  draw_heading(d, layout_, style_, prompt_, false);

  const DialogRect f = layout_.field();
  d.rect(f.x1, f.y1, f.x2, f.y2, kField, 1);
  // Straight to the renderer: Draw would break the line at a typed '#'. A
  // text wider than the field shows its end, where the typing happens.
  Renderer& r = d.renderer();
  const int font = style_.text_font;
  std::string shown = text_;
  while (!shown.empty() && r.text_width(font, shown) > f.x2 - f.x1 - 24)
    shown.erase(0, utf8_prefix(shown, 1).size());
  const double tx = f.x1 + 10, tw = r.text_width(font, shown);
  const double ty = (f.y1 + f.y2) / 2 - r.line_height(font) / 2;
  Color ink = kInk;
  if (selected_ && !shown.empty()) {
    d.rect(tx - 2, f.y1 + 8, tx + tw + 2, f.y2 - 8, kSelection, 1);
    ink = kWhite;
  } else if (caret_on) {
    d.rect(tx + tw + 1, f.y1 + 10, tx + tw + 3, f.y2 - 10, kInk, 1);
  }
  if (!shown.empty()) r.text_line(font, tx, ty, shown, ink, 1, 1);

  draw_button(d, style_, layout_.ok_button(), "OK");
  draw_button(d, style_, layout_.cancel_button(), "Cancel");
}

}  // namespace eng

/*
 * Lays out, edits and draws the message box and the text prompt. The box and button rectangles are
 * worked out afresh from the layout's size and look, and drawing and hit testing share them, so a
 * button reacts where it is seen. A prompt begins with start, which resets the text, selection and
 * press; type and erase_last then edit it, and a press followed by release yields a button.
 * Drawing goes panel first, then heading, then buttons, since later shapes cover earlier ones.
 */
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

// The title's line and the blank one under it, as the game's message box
// sets its heading apart.
constexpr double kTitleTop = 32, kTitleLines = 72;

// A picture's rectangle with its origin at (x, y).
DialogRect placed(const SpriteInfo& s, double x, double y) {
  return {x - s.origin_x, y - s.origin_y, x - s.origin_x + s.width, y - s.origin_y + s.height};
}

// The title is drawn only over a panel picture; the plain panel ignores it, and
// DialogLayout::heading makes the same distinction when it reserves room.
void draw_panel(Draw& d, const DialogLayout& l, const DialogStyle& s) {
  const DialogLook& look = l.look;
  if (look.panel) {
    d.rect(0, 0, l.width, l.height, kBlack, 0.7);
    d.sprite(*look.panel, 0, l.width / 2, l.height / 2);
    if (!look.title.empty()) {
      d.set_font(s.prompt_font);
      d.set_halign(HAlign::Center);
      d.set_valign(VAlign::Top);
      d.set_colour(kWhite);
      d.set_alpha(1);
      d.text_outlined(l.width / 2, l.panel().y1 + kTitleTop, look.title, 2, look.outline);
    }
    return;
  }
  d.rect(0, 0, l.width, l.height, kBlack, 0.55);
  const DialogRect p = l.panel();
  d.rect(p.x1, p.y1, p.x2, p.y2, kPanel, 0.95);
  d.rect(p.x1, p.y1, p.x2, p.y2, kBorder, 1, false);
}

// Sets no text colour for the caption: both callers run draw_heading first, which leaves it white.
void draw_button(Draw& d, const DialogStyle& s, const DialogRect& r, const char* caption,
                 const SpriteInfo* picture = nullptr) {
  if (picture) {
    // The rectangle came from placed, which took the origin off; adding it back gives the point
    // the sprite is drawn at.
    d.sprite(*picture, 0, r.x1 + picture->origin_x, r.y1 + picture->origin_y);
    return;
  }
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
  if (l.look.panel)
    d.text_outlined((h.x1 + h.x2) / 2, h.y1, text, 2, l.look.outline, -1, h.x2 - h.x1);
  else
    d.text((h.x1 + h.x2) / 2, h.y1, text, -1, h.x2 - h.x1);
}

}  // namespace

// Without a picture the panel is 600 by 300 around the centre: on an 800 by 600 overlay it spans
// 100 to 700 across and 150 to 450 down, which puts the field at 130 to 670 and 265 to 325, and
// the plain OK button at 150 to 370 and 350 to 420.
DialogRect DialogLayout::panel() const {
  if (look.panel) return placed(*look.panel, width / 2, height / 2);
  return {width / 2 - kPanelHalfWidth, height / 2 - kPanelHalfHeight, width / 2 + kPanelHalfWidth,
          height / 2 + kPanelHalfHeight};
}

DialogRect DialogLayout::field() const {
  const DialogRect p = panel();
  return {p.x1 + 30, height / 2 - 35, p.x2 - 30, height / 2 + 25};
}

// The picture's origin lands one picture width in from the panel's left edge: a picture 120 wide
// with its origin at 60 covers 60 to 180 from that edge. Cancel mirrors this from the right.
DialogRect DialogLayout::ok_button() const {
  const DialogRect p = panel();
  // On the panel's lower edge, where the message box has its buttons.
  if (look.ok) return placed(*look.ok, p.x1 + look.ok->width, p.y2);
  return {width / 2 - 250, p.y2 - 100, width / 2 - 30, p.y2 - 30};
}

DialogRect DialogLayout::cancel_button() const {
  const DialogRect p = panel();
  if (look.cancel) return placed(*look.cancel, p.x2 - look.cancel->width, p.y2);
  return {width / 2 + 30, p.y2 - 100, width / 2 + 250, p.y2 - 30};
}

DialogRect DialogLayout::message_ok_button() const {
  const DialogRect p = panel();
  return {width / 2 - 110, p.y2 - 100, width / 2 + 110, p.y2 - 30};
}

DialogRect DialogLayout::heading(bool message) const {
  const DialogRect p = panel();
  // Below a title the text starts 32 + 72 = 104 under the panel's top, otherwise 24 under it.
  const double top = look.panel && !look.title.empty() ? p.y1 + kTitleTop + kTitleLines : p.y1 + 24;
  return {p.x1 + 20, top, p.x2 - 20, message ? message_ok_button().y1 : field().y1};
}

void DrawMessageBox(Draw& d, const DialogLayout& layout, const DialogStyle& style,
                    const std::string& message) {
  // Must live until the function returns, because the helpers below change the font, alignment,
  // colour and alpha.
  OverlayDrawing keep(d);
  draw_panel(d, layout, style);
  draw_heading(d, layout, style, message, true);
  draw_button(d, style, layout.message_ok_button(), "OK");
}

void TextInput::start(const std::string& prompt, const std::string& initial,
                      const PromptOptions& options) {
  prompt_ = prompt;
  max_length_ = std::min(options.max_length, kMaxLength);
  layout_.look = options.look;
  // Cut after sanitizing, so that the limit counts the code points that are really kept.
  text_ = utf8_prefix(utf8_sanitize(initial), max_length_);
  selected_ = !text_.empty();
  pressed_ = Button::None;
}

void TextInput::type(const std::string& utf8) {
  if (selected_) text_.clear();
  selected_ = false;
  // Whole code points only, so a cut never leaves half a character.
  const std::string clean = utf8_sanitize(utf8);
  // set_text applies no limit, so the text may already be too long. The inner min stops the
  // unsigned subtraction from wrapping: with a limit of 32 and 40 code points present, room is 32
  // - 32 = 0.
  const size_t room = max_length_ - std::min(max_length_, utf8_length(text_));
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

// The press is cleared before the test, so one press gives at most one button. Pressing OK and
// letting go over Cancel gives None.
TextInput::Button TextInput::release(double x, double y) {
  const Button was = pressed_;
  pressed_ = Button::None;
  return was != Button::None && button_at(x, y) == was ? was : Button::None;
}

// A point exactly on a button's edge misses it, as holds compares strictly. Where the two overlap,
// OK wins.
TextInput::Button TextInput::button_at(double x, double y) const {
  if (layout_.ok_button().holds(x, y)) return Button::Ok;
  if (layout_.cancel_button().holds(x, y)) return Button::Cancel;
  return Button::None;
}

void TextInput::draw(Draw& d, bool caret_on) const {
  OverlayDrawing keep(d);
  draw_panel(d, layout_, style_);
  draw_heading(d, layout_, style_, prompt_, false);

  const DialogRect f = layout_.field();
  d.rect(f.x1, f.y1, f.x2, f.y2, kField, 1);
  // Straight to the renderer: Draw would break the line at a typed '#'. A
  // text wider than the field shows its end, where the typing happens.
  Renderer& r = d.renderer();
  const int font = style_.text_font;
  std::string shown = text_;
  // Drops whole code points from the front until the rest fits. The 24 covers the 10 of padding at
  // the left and leaves 14 at the right, where the caret stands.
  while (!shown.empty() && r.text_width(font, shown) > f.x2 - f.x1 - 24)
    shown.erase(0, utf8_prefix(shown, 1).size());
  const double tx = f.x1 + 10, tw = r.text_width(font, shown);
  const double ty = (f.y1 + f.y2) / 2 - r.line_height(font) / 2;
  Color ink = kInk;
  // set_text leaves selected_ as it was, so an empty text can still count as selected; testing
  // shown as well lets the caret appear then.
  if (selected_ && !shown.empty()) {
    d.rect(tx - 2, f.y1 + 8, tx + tw + 2, f.y2 - 8, kSelection, 1);
    ink = kWhite;
  } else if (caret_on) {
    d.rect(tx + tw + 1, f.y1 + 10, tx + tw + 3, f.y2 - 10, kInk, 1);
  }
  if (!shown.empty()) r.text_line(font, tx, ty, shown, ink, 1, 1);

  draw_button(d, style_, layout_.ok_button(), "OK", layout_.look.ok);
  draw_button(d, style_, layout_.cancel_button(), "Cancel", layout_.look.cancel);
}

}  // namespace eng

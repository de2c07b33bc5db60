#include "engine/sdl/sdl_dialogs.h"

#include <SDL.h>

#include <algorithm>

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

// Draw keeps its text state between calls; a box drawn over the game must
// hand it back as it found it.
class DrawState {
 public:
  explicit DrawState(Draw& d)
      : d_(d), font_(d.font()), h_(d.halign()), v_(d.valign()), c_(d.colour()), a_(d.alpha()) {
    d_.set_overlay(true);
  }
  ~DrawState() {
    d_.set_font(font_);
    d_.set_halign(h_);
    d_.set_valign(v_);
    d_.set_colour(c_);
    d_.set_alpha(a_);
    d_.set_overlay(false);  // where the world leaves it for the dialogs
  }

 private:
  Draw& d_;
  int font_;
  HAlign h_;
  VAlign v_;
  Color c_;
  double a_;
};

bool command_held() { return (SDL_GetModState() & (KMOD_CTRL | KMOD_GUI)) != 0; }

// The system box shows '#' as it is; the game means a line break by it.
std::string for_display(const std::string& text) {
  std::string s = utf8_sanitize(text);
  std::replace(s.begin(), s.end(), '#', '\n');
  return s;
}

}  // namespace

SdlDialogs::SdlDialogs(SDL_Window* parent, double width, double height, Style style)
    : parent_(parent), w_(width), h_(height), style_(std::move(style)) {}

int SdlDialogs::get_string_async(const std::string& prompt, const std::string& initial) {
  // A newer prompt takes the place of one still open, which then never answers.
  prompt_id_ = next_id_++;
  prompt_ = prompt;
  text_ = utf8_prefix(utf8_sanitize(initial), kMaxLength);
  selected_ = !text_.empty();
  pressed_ = Button::None;
  SDL_StartTextInput();
  return prompt_id_;
}

void SdlDialogs::show_message(const std::string& text) {
  messages_.push_back(text);
  const std::string shown = for_display(text);
  if (system_box_ && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, style_.title.c_str(),
                                              shown.c_str(), parent_) == 0)
    return;
  held_messages_.push_back(shown);
}

std::optional<DialogAnswer> SdlDialogs::poll() {
  if (answers_.empty()) return std::nullopt;
  DialogAnswer a = std::move(answers_.front());
  answers_.pop_front();
  return a;
}

bool SdlDialogs::answer(bool ok, const std::string& text) {
  if (prompt_id_ == 0) return false;
  text_ = text;
  finish(ok);
  return true;
}

void SdlDialogs::finish(bool ok) {
  answers_.push_back({prompt_id_, ok, text_});
  prompt_id_ = 0;
  pressed_ = Button::None;
  SDL_StopTextInput();
}

void SdlDialogs::type(const std::string& utf8) {
  if (selected_) text_.clear();
  selected_ = false;
  // Whole code points only, so a cut never leaves half a character.
  const std::string clean = utf8_sanitize(utf8);
  const size_t room = kMaxLength - std::min(kMaxLength, utf8_length(text_));
  std::string add = utf8_prefix(clean, room);
  std::erase_if(add, [](char c) { return c == '\n' || c == '\r' || c == '\t'; });
  text_ += add;
}

void SdlDialogs::erase_last() {
  if (selected_) {
    text_.clear();
    selected_ = false;
    return;
  }
  const size_t n = utf8_length(text_);
  if (n > 0) text_ = utf8_prefix(text_, n - 1);
}

bool SdlDialogs::handle(const SDL_Event& e) {
  if (blocking()) return handle_message(e);
  if (prompt_id_ != 0) return handle_prompt(e);
  return false;
}

bool SdlDialogs::handle_prompt(const SDL_Event& e) {
  switch (e.type) {
    case SDL_TEXTINPUT:
      type(e.text.text);
      return true;
    case SDL_TEXTEDITING:
      return true;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          finish(true);
          break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          finish(false);
          break;
        case SDLK_BACKSPACE:
          erase_last();
          break;
        case SDLK_LEFT:
        case SDLK_RIGHT:
        case SDLK_HOME:
        case SDLK_END:
          selected_ = false;
          break;
        case SDLK_a:
          if (command_held()) selected_ = !text_.empty();
          break;
        case SDLK_v:
          if (command_held() && SDL_HasClipboardText()) {
            char* clip = SDL_GetClipboardText();
            if (clip) type(clip);
            SDL_free(clip);
          }
          break;
        default:
          break;
      }
      return true;
    case SDL_KEYUP:
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) pressed_ = button_at(e.button.x, e.button.y);
      return true;
    case SDL_MOUSEBUTTONUP:
      // A button acts when the press both starts and ends on it.
      if (e.button.button == SDL_BUTTON_LEFT && pressed_ != Button::None &&
          button_at(e.button.x, e.button.y) == pressed_)
        finish(pressed_ == Button::Ok);
      pressed_ = Button::None;
      return true;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return true;
    default:
      return false;
  }
}

bool SdlDialogs::handle_message(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
        case SDLK_SPACE:
          dismiss_message();
          break;
        default:
          break;
      }
      return true;
    case SDL_KEYUP:
      return false;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && message_ok_button().holds(e.button.x, e.button.y))
        dismiss_message();
      return true;
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return true;
    default:
      return false;
  }
}

void SdlDialogs::dismiss_message() {
  if (!held_messages_.empty()) held_messages_.pop_front();
}

SdlDialogs::Button SdlDialogs::button_at(double x, double y) const {
  if (ok_button().holds(x, y)) return Button::Ok;
  if (cancel_button().holds(x, y)) return Button::Cancel;
  return Button::None;
}

SdlDialogs::Rect SdlDialogs::panel() const {
  return {w_ / 2 - kPanelHalfWidth, h_ / 2 - kPanelHalfHeight, w_ / 2 + kPanelHalfWidth,
          h_ / 2 + kPanelHalfHeight};
}

SdlDialogs::Rect SdlDialogs::field() const {
  const Rect p = panel();
  return {p.x1 + 30, h_ / 2 - 35, p.x2 - 30, h_ / 2 + 25};
}

SdlDialogs::Rect SdlDialogs::ok_button() const {
  const Rect p = panel();
  return {w_ / 2 - 250, p.y2 - 100, w_ / 2 - 30, p.y2 - 30};
}

SdlDialogs::Rect SdlDialogs::cancel_button() const {
  const Rect p = panel();
  return {w_ / 2 + 30, p.y2 - 100, w_ / 2 + 250, p.y2 - 30};
}

SdlDialogs::Rect SdlDialogs::message_ok_button() const {
  const Rect p = panel();
  return {w_ / 2 - 110, p.y2 - 100, w_ / 2 + 110, p.y2 - 30};
}

void SdlDialogs::draw(Draw& d) {
  if (!open()) return;
  DrawState keep(d);
  d.rect(0, 0, w_, h_, kBlack, 0.55);
  const Rect p = panel();
  d.rect(p.x1, p.y1, p.x2, p.y2, kPanel, 0.95);
  d.rect(p.x1, p.y1, p.x2, p.y2, kBorder, 1, false);
  if (blocking())
    draw_message(d);
  else
    draw_prompt(d);
}

void SdlDialogs::draw_button(Draw& d, const Rect& r, const char* caption) const {
  d.rect(r.x1, r.y1, r.x2, r.y2, kButton, 1);
  d.rect(r.x1, r.y1, r.x2, r.y2, kInk, 1, false);
  d.set_font(style_.prompt_font);
  d.set_halign(HAlign::Center);
  d.set_valign(VAlign::Middle);
  d.set_alpha(1);
  d.text_outlined((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, caption, 1, kBlack);
}

void SdlDialogs::draw_prompt(Draw& d) const {
  const Rect p = panel();
  d.set_font(style_.prompt_font);
  d.set_halign(HAlign::Center);
  d.set_valign(VAlign::Top);
  d.set_colour(kWhite);
  d.set_alpha(1);
  d.text(w_ / 2, p.y1 + 24, prompt_, -1, p.x2 - p.x1 - 40);

  const Rect f = field();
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
  } else if ((SDL_GetTicks() / 500) % 2 == 0) {
    d.rect(tx + tw + 1, f.y1 + 10, tx + tw + 3, f.y2 - 10, kInk, 1);  // the caret, blinking
  }
  if (!shown.empty()) r.text_line(font, tx, ty, shown, ink, 1, 1);

  draw_button(d, ok_button(), "OK");
  draw_button(d, cancel_button(), "Cancel");
}

void SdlDialogs::draw_message(Draw& d) const {
  const Rect p = panel();
  d.set_font(style_.prompt_font);
  d.set_halign(HAlign::Center);
  d.set_valign(VAlign::Top);
  d.set_colour(kWhite);
  d.set_alpha(1);
  d.text(w_ / 2, p.y1 + 24, held_messages_.front(), -1, p.x2 - p.x1 - 40);
  draw_button(d, message_ok_button(), "OK");
}

}  // namespace eng

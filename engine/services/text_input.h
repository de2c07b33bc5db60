// The in-game boxes of the windowed dialogs, without any platform: the text
// prompt's editing, the layout of the boxes on the screen overlay, and
// their drawing through Draw. engine/sdl/sdl_dialogs.cpp turns SDL's events
// into the calls below; tests make them directly.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "engine/gfx/renderer.h"

namespace eng {

class Draw;
struct SpriteInfo;

// A game's own pictures for its boxes: the panel, and the OK and Cancel
// buttons drawn on its lower edge, as the game's message box has them.
// Without them, a plain panel with captioned buttons.
struct DialogLook {
  const SpriteInfo* panel = nullptr;
  const SpriteInfo* ok = nullptr;
  const SpriteInfo* cancel = nullptr;
  std::string title;             // at the panel's top, above the prompt
  Color outline{0, 0, 0};        // of the title and the prompt
};

struct DialogRect {
  double x1, y1, x2, y2;
  bool holds(double x, double y) const { return x > x1 && x < x2 && y > y1 && y < y2; }
};

// Where the boxes sit on a screen overlay of this size (the game's).
struct DialogLayout {
  double width = 0, height = 0;
  DialogLook look;

  DialogLayout() = default;
  DialogLayout(double w, double h, DialogLook l = {}) : width(w), height(h), look(std::move(l)) {}

  DialogRect panel() const;
  DialogRect field() const;
  DialogRect ok_button() const;
  DialogRect cancel_button() const;
  DialogRect message_ok_button() const;  // the message box's only button
  // Where the prompt or the message stands, wrapped at its width: from the
  // panel's top down to the field (a prompt) or to the OK button (a message).
  DialogRect heading(bool message) const;
};

struct DialogStyle {
  int prompt_font = 0;  // prompts, messages and button captions
  int text_font = 2;    // the text being typed
};

// The held message: a dimmed overlay, the panel, the text ('#' already made
// a line break by the caller) and the OK button. Leaves Draw's text state
// as it found it.
void DrawMessageBox(Draw& d, const DialogLayout& layout, const DialogStyle& style,
                    const std::string& message);

// What a text prompt takes: at most `max_length` code points (typing more
// does nothing), drawn with `look`.
struct PromptOptions {
  static constexpr size_t kLongest = 32;
  size_t max_length = kLongest;
  DialogLook look;
};

// The text prompt: its text starts out selected, typing replaces the
// selection, Backspace erases one code point (or the selection), and a
// button acts when a press both starts and ends on it.
class TextInput {
 public:
  static constexpr size_t kMaxLength = PromptOptions::kLongest;  // code points the text takes at most
  enum class Button { None, Ok, Cancel };

  TextInput(DialogLayout layout, DialogStyle style) : layout_(std::move(layout)), style_(style) {}

  // Opens with `initial` (made valid UTF-8 and cut to the options' length),
  // selected unless empty.
  void start(const std::string& prompt, const std::string& initial,
             const PromptOptions& options = {});
  // The text as given (an input script's answer).
  void set_text(const std::string& text) { text_ = text; }

  // Whole code points only, up to the length; line breaks and tabs dropped.
  void type(const std::string& utf8);
  void erase_last();
  void end_selection() { selected_ = false; }  // the caret moved
  void select_all() { selected_ = !text_.empty(); }

  // A press, then its release: the button they were both on, if any.
  void press(double x, double y) { pressed_ = button_at(x, y); }
  Button release(double x, double y);
  void forget_press() { pressed_ = Button::None; }

  const std::string& prompt() const { return prompt_; }
  const std::string& text() const { return text_; }
  bool selected() const { return selected_; }
  size_t max_length() const { return max_length_; }
  const DialogLayout& layout() const { return layout_; }

  // The dimmed overlay, the panel, the prompt, the field with the text as
  // one line (its end when it is too wide: that is where the typing
  // happens), the caret while `caret_on` and nothing is selected, and the
  // two buttons. Leaves Draw's text state as it found it.
  void draw(Draw& d, bool caret_on) const;

 private:
  Button button_at(double x, double y) const;

  DialogLayout layout_;
  DialogStyle style_;
  std::string prompt_, text_;
  size_t max_length_ = kMaxLength;
  bool selected_ = false;
  Button pressed_ = Button::None;
};

}  // namespace eng

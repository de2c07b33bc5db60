// The dialogs of a windowed run. The text prompt is a box drawn over the
// scene, which goes on behind it: its text starts out selected, SDL's text
// input types into it (any UTF-8), Enter or the OK button confirms, Escape
// or the Cancel button cancels, and the answer is handed over once, between
// frames. A message is the system's message box, which holds the game until
// it is dismissed; where there is none, a box drawn over the game holds it
// the same way (blocking() is true until it is dismissed).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/dialogs.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class SdlDialogs : public Dialogs {
 public:
  struct Style {
    std::string title;    // of the system's message boxes
    int prompt_font = 0;  // prompts, messages and button captions
    int text_font = 2;    // the text being typed
  };
  static constexpr size_t kMaxLength = 32;  // code points a prompt takes

  // `width` and `height` are the screen overlay's, in which the boxes are drawn.
  SdlDialogs(SDL_Window* parent, double width, double height, Style style);

  int get_string_async(const std::string& prompt, const std::string& initial) override;
  void show_message(const std::string& text) override;
  std::optional<DialogAnswer> poll() override;
  bool answer(bool ok, const std::string& text) override;
  bool blocking() const override { return !held_messages_.empty(); }
  void draw(Draw& d) override;
  bool open() const override { return prompt_id_ != 0 || blocking(); }
  const std::vector<std::string>& shown() const override { return messages_; }

  // Takes an event while a box is up; true if it was the box's. Key releases
  // go on to the game, so that no key stays held in it.
  bool handle(const SDL_Event& e);

  // Off: messages go straight to the drawn box (tests, no display).
  void use_system_message_box(bool on) { system_box_ = on; }

  // The prompt as it stands, for tests.
  const std::string& text() const { return text_; }
  bool selected() const { return selected_; }

  struct Rect {
    double x1, y1, x2, y2;
    bool holds(double x, double y) const { return x > x1 && x < x2 && y > y1 && y < y2; }
  };
  Rect ok_button() const;
  Rect cancel_button() const;

 private:
  enum class Button { None, Ok, Cancel };

  bool handle_prompt(const SDL_Event& e);
  bool handle_message(const SDL_Event& e);
  void type(const std::string& utf8);
  void erase_last();
  void finish(bool ok);
  void dismiss_message();
  Button button_at(double x, double y) const;
  Rect panel() const;
  Rect field() const;
  Rect message_ok_button() const;
  void draw_button(Draw& d, const Rect& r, const char* caption) const;
  void draw_prompt(Draw& d) const;
  void draw_message(Draw& d) const;

  SDL_Window* parent_;
  double w_, h_;
  Style style_;
  bool system_box_ = true;

  int next_id_ = 1;
  int prompt_id_ = 0;
  std::string prompt_, text_;
  bool selected_ = false;
  Button pressed_ = Button::None;
  std::deque<DialogAnswer> answers_;

  std::vector<std::string> messages_;      // every message, as the game gave it
  std::deque<std::string> held_messages_;  // drawn ones not yet dismissed
};

}  // namespace eng

// The dialogs of a windowed run. The text prompt is a box drawn over the
// scene, which goes on behind it: its text starts out selected, SDL's text
// input types into it (any UTF-8), Enter or the OK button confirms, Escape
// or the Cancel button cancels, and the answer is handed over once, between
// frames. A message is the system's message box, which holds the game until
// it is dismissed; where there is none, a box drawn over the game holds it
// the same way (blocking() is true until it is dismissed). The boxes
// themselves (editing, layout, drawing) are engine/services/text_input.h;
// this class turns SDL's events into their calls.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/dialogs.h"
#include "engine/services/text_input.h"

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
  static constexpr size_t kMaxLength = TextInput::kMaxLength;
  using Rect = DialogRect;

  // `width` and `height` are the screen overlay's, in which the boxes are drawn.
  SdlDialogs(SDL_Window* parent, double width, double height, Style style);

  int get_string_async(const std::string& prompt, const std::string& initial,
                       const PromptOptions& options) override;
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
  const std::string& text() const { return input_.text(); }
  bool selected() const { return input_.selected(); }
  Rect ok_button() const { return layout_.ok_button(); }
  Rect cancel_button() const { return layout_.cancel_button(); }

 private:
  bool handle_prompt(const SDL_Event& e);
  bool handle_message(const SDL_Event& e);
  void finish(bool ok);
  void dismiss_message();

  SDL_Window* parent_;
  std::string title_;
  DialogLayout layout_;
  DialogStyle style_;
  TextInput input_;
  bool system_box_ = true;

  int next_id_ = 1;
  int prompt_id_ = 0;
  std::deque<DialogAnswer> answers_;

  std::vector<std::string> messages_;      // every message, as the game gave it
  std::deque<std::string> held_messages_;  // drawn ones not yet dismissed
};

}  // namespace eng

// The text-input dialog (asynchronous: its answer arrives between frames)
// and the modal message dialog.
#pragma once

#include <deque>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/services/text_input.h"

namespace eng {

class Draw;
class Input;

struct DialogAnswer {
  int id = 0;
  bool ok = false;
  std::string text;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Opens a text prompt with `initial` selected; returns its identity.
  virtual int get_string_async(const std::string& prompt, const std::string& initial,
                               const PromptOptions& options) = 0;
  // Shows a message; the game waits until it is dismissed.
  virtual void show_message(const std::string& text) = 0;
  // The next answer, once, between frames.
  virtual std::optional<DialogAnswer> poll() = 0;
  // Answers the open prompt as if the player had (an input script's
  // `answer` line); false if none is open.
  virtual bool answer(bool ok, const std::string& text) = 0;
  // While true the game's frames stand still (an in-game modal is up).
  virtual bool blocking() const { return false; }
  // In-game dialogs draw themselves over the scene and take the input.
  virtual void draw(Draw&) {}
  virtual void feed(Input&) {}
  virtual bool open() const = 0;
  // Every message shown, in order (the state dump lists them).
  virtual const std::vector<std::string>& shown() const = 0;
};

// Headless dialogs: messages are recorded; the open prompt is answered by
// the input script (`answer ok TEXT`, `answer cancel`). The open prompt is
// drawn as the window draws it (caret shown), so that a headless screenshot
// shows what a player would see.
class ScriptedDialogs : public Dialogs {
 public:
  // The open prompt is drawn on an overlay of the layout's size.
  explicit ScriptedDialogs(DialogLayout layout = {}) : input_(std::move(layout), DialogStyle{}) {}
  int get_string_async(const std::string& prompt, const std::string& initial,
                       const PromptOptions& options) override;
  void show_message(const std::string& text) override { messages.push_back(text); }
  std::optional<DialogAnswer> poll() override;
  bool answer(bool ok, const std::string& text) override;
  void draw(Draw& d) override;
  bool open() const override { return open_id_ != 0; }
  const std::vector<std::string>& shown() const override { return messages; }

  std::vector<std::string> messages;
  std::string last_prompt, last_initial;
  PromptOptions last_options;

 private:
  int next_id_ = 1;
  int open_id_ = 0;
  std::deque<DialogAnswer> answers_;
  TextInput input_;
};

}  // namespace eng

/*
 * Turns SDL events into edits and answers for one text prompt at a time, and shows messages in the
 * system's box or in a drawn one. A prompt is open while prompt_id_ is not 0; finish() closes it
 * and queues its answer, which poll() hands out oldest first. Messages the system box did not show
 * wait in held_messages_, and while one waits it takes the events and the drawing ahead of an open
 * prompt. The prompt keeps its state meanwhile and carries on once the queue is empty.
 */
#include "engine/sdl/sdl_dialogs.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/utf8.h"
#include "engine/gfx/draw.h"

namespace eng {
namespace {

bool command_held() { return (SDL_GetModState() & (KMOD_CTRL | KMOD_GUI)) != 0; }

// The system box shows '#' as it is; the game means a line break by it.
std::string for_display(const std::string& text) {
  std::string s = utf8_sanitize(text);
  std::replace(s.begin(), s.end(), '#', '\n');
  return s;
}

}  // namespace

// Moving the title out leaves the two font numbers in `style` intact. input_ is built from layout_
// and style_, so both must stay declared before it in the class.
SdlDialogs::SdlDialogs(SDL_Window* parent, double width, double height, Style style)
    : parent_(parent),
      title_(std::move(style.title)),
      layout_{width, height},
      style_{style.prompt_font, style.text_font},
      input_(layout_, style_) {}

int SdlDialogs::get_string_async(const std::string& prompt, const std::string& initial,
                                 const PromptOptions& options) {
  // A newer prompt takes the place of one still open, which then never answers.
  prompt_id_ = next_id_++;
  input_.start(prompt, initial, options);
  SDL_StartTextInput();
  return prompt_id_;
}

// The log keeps the text as given, '#' included, while both kinds of box get the converted text.
// SDL returns 0 once its box was shown and dismissed; any other result queues the message for
// drawing.
void SdlDialogs::show_message(const std::string& text) {
  messages_.push_back(text);
  const std::string shown = for_display(text);
  if (system_box_ &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title_.c_str(), shown.c_str(), parent_) == 0)
    return;
  held_messages_.push_back(shown);
}

std::optional<DialogAnswer> SdlDialogs::poll() {
  if (answers_.empty()) return std::nullopt;
  DialogAnswer a = std::move(answers_.front());
  answers_.pop_front();
  return a;
}

// Answers the open prompt from code, by the same route as a key or click. The text must be set
// first, because finish() reads it back from input_.
bool SdlDialogs::answer(bool ok, const std::string& text) {
  if (prompt_id_ == 0) return false;
  input_.set_text(text);
  finish(ok);
  return true;
}

// Needs an open prompt: the id goes into the answer before it is reset to 0. A cancelled prompt's
// answer still carries the typed text, so callers must look at `ok`.
void SdlDialogs::finish(bool ok) {
  answers_.push_back({prompt_id_, ok, input_.text()});
  prompt_id_ = 0;
  input_.forget_press();
  SDL_StopTextInput();
}

bool SdlDialogs::handle(const SDL_Event& e) {
  if (blocking()) return handle_message(e);
  if (prompt_id_ != 0) return handle_prompt(e);
  return false;
}

bool SdlDialogs::handle_prompt(const SDL_Event& e) {
  switch (e.type) {
    case SDL_TEXTINPUT:
      input_.type(e.text.text);
      return true;
    // Text still being composed in an input method is swallowed; only the committed text, arriving
    // as SDL_TEXTINPUT, is typed.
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
          input_.erase_last();
          break;
        case SDLK_LEFT:
        case SDLK_RIGHT:
        case SDLK_HOME:
        case SDLK_END:
          input_.end_selection();
          break;
        // Without Ctrl or the GUI key this does nothing, since the letter itself arrives as
        // SDL_TEXTINPUT.
        case SDLK_a:
          if (command_held()) input_.select_all();
          break;
        case SDLK_v:
          if (command_held() && SDL_HasClipboardText()) {
            // SDL allocates the clipboard copy, so it has to be released with SDL_free, which
            // accepts null.
            char* clip = SDL_GetClipboardText();
            if (clip) input_.type(clip);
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
      if (e.button.button == SDL_BUTTON_LEFT) input_.press(e.button.x, e.button.y);
      return true;
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT) {
        input_.forget_press();
        return true;
      }
      // A release that hits neither button gives None and leaves the prompt open.
      const TextInput::Button b = input_.release(e.button.x, e.button.y);
      if (b != TextInput::Button::None) finish(b == TextInput::Button::Ok);
      return true;
    }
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
      if (e.button.button == SDL_BUTTON_LEFT &&
          layout_.message_ok_button().holds(e.button.x, e.button.y))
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

// Drops only the message on show; the next one queued is then drawn, and blocking() stays true
// until none is left.
void SdlDialogs::dismiss_message() {
  if (!held_messages_.empty()) held_messages_.pop_front();
}

// Ticks are milliseconds, so the caret changes every half second: at 1200 the quotient is 2 and it
// shows, at 1700 it is 3 and it is hidden.
void SdlDialogs::draw(Draw& d) {
  if (blocking())
    DrawMessageBox(d, layout_, style_, held_messages_.front());
  else if (prompt_id_ != 0)
    input_.draw(d, (SDL_GetTicks() / 500) % 2 == 0);  // the caret blinks
}

}  // namespace eng

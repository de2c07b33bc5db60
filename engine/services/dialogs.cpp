/*
 * Holds one open prompt, whose id is 0 while none is open, and queues answers apart from it:
 * answer closes the prompt and files the reply under its id, and poll hands out replies oldest
 * first, each once.
 */
#include "engine/services/dialogs.h"

namespace eng {

int ScriptedDialogs::get_string_async(const std::string& prompt, const std::string& initial,
                                      const PromptOptions& options) {
  last_prompt = prompt;
  last_initial = initial;
  last_options = options;
  open_id_ = next_id_++;
  input_.start(prompt, initial, options);
  return open_id_;
}

void ScriptedDialogs::draw(Draw& d) {
  if (open_id_ != 0) input_.draw(d, true);
}

bool ScriptedDialogs::answer(bool ok, const std::string& text) {
  if (open_id_ == 0) return false;
  answers_.push_back({open_id_, ok, text});
  open_id_ = 0;
  return true;
}

std::optional<DialogAnswer> ScriptedDialogs::poll() {
  if (answers_.empty()) return std::nullopt;
  DialogAnswer a = answers_.front();
  answers_.pop_front();
  return a;
}

}  // namespace eng

// Scripted input: one event a line, `FRAME EVENT ARGS`; `#` starts a comment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace tb {

struct ScriptEvent {
  enum class Kind { KeyDown, KeyUp, Press, Move, Release, Wheel, Tap, Suspend, AnswerOk, AnswerCancel };
  int64_t frame = 0;
  Kind kind = Kind::KeyDown;
  eng::Key key = eng::Key::Left;
  double x = 0, y = 0;  // Wheel: y notches
  std::string type;  // Tap
  int index = 0;     // Tap
  bool on = false;   // Suspend
  std::string text;  // AnswerOk
};

// Parses a whole script; returns "" or "line N: ..." for the first bad line.
std::string ParseScript(std::string_view text, std::vector<ScriptEvent>& out);

}  // namespace tb

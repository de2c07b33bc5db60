// Scripted input: one event a line, `FRAME EVENT ARGS`; `#` starts a comment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/services/dialogs.h"

namespace tb {

struct ScriptEvent {
  enum class Kind {
    KeyDown, KeyUp, Press, Move, Release, Wheel, PadDown, PadUp, PadAxis, Tap, Suspend, AnswerOk,
    AnswerCancel
  };
  int64_t frame = 0;
  Kind kind = Kind::KeyDown;
  eng::Key key = eng::Key::Left;
  double x = 0, y = 0;  // Wheel: y notches; PadAxis: x the value
  int pointer = 0;      // Press, Move, Release: the finger; pads: the pad
  eng::PadButton button = eng::PadButton::A;
  eng::PadAxis axis = eng::PadAxis::LeftX;
  std::string type;  // Tap
  int index = 0;     // Tap
  bool on = false;   // Suspend
  std::string text;  // AnswerOk
};

// Parses a whole script, adding its events to `out`; returns "" or
// "line N: ..." for the first bad line, and then adds nothing.
// `in_order` refuses a frame smaller than the line's before (replays).
std::string ParseScript(std::string_view text, std::vector<ScriptEvent>& out,
                        bool in_order = false);

// One input event as a script line's event and arguments ("key_down left").
std::string FormatEvent(const eng::RawEvent& e);

// A frame's source of events (frame.h) that plays a script: each event at
// its frame, taps pressing the centre of an entity's picture and releasing
// it on the next frame, answers going to the open prompt of `dialogs`.
class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptEvent> script, eng::Dialogs* dialogs);
  void operator()(eng::World& w, std::vector<eng::RawEvent>& out);

 private:
  void tap(eng::World& w, const ScriptEvent& e, int64_t frame, std::vector<eng::RawEvent>& out);

  std::vector<ScriptEvent> script_;
  size_t next_ = 0;  // the script is in frame order
  std::vector<std::pair<int64_t, eng::Vec2>> releases_;
  eng::Dialogs* dialogs_;
};

}  // namespace tb

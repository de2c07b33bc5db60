#include "app/script.h"

#include <charconv>
#include <sstream>

namespace tb {
namespace {

bool to_double(const std::string& s, double& v) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  return !s.empty() && ec == std::errc() && p == end;
}

bool to_key(const std::string& s, eng::Key& k) {
  static const std::pair<const char*, eng::Key> keys[] = {
      {"left", eng::Key::Left}, {"right", eng::Key::Right}, {"space", eng::Key::Space},
      {"back", eng::Key::Back}, {"p", eng::Key::P},         {"1", eng::Key::Num1},
      {"2", eng::Key::Num2},    {"3", eng::Key::Num3},    {"up", eng::Key::Up},
      {"down", eng::Key::Down}, {"enter", eng::Key::Enter}};
  for (const auto& [name, key] : keys)
    if (s == name) {
      k = key;
      return true;
    }
  return false;
}

}  // namespace

std::string ParseScript(std::string_view text, std::vector<ScriptEvent>& out) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // `answer ok TEXT` keeps its text whole, '#' included, so strip comments
    // only from lines that are not answers.
    std::istringstream words(line);
    std::string frame_s, event;
    words >> frame_s >> event;
    const bool answer = event == "answer";
    if (!answer)
      if (auto hash = line.find('#'); hash != std::string::npos) {
        line.resize(hash);
        words = std::istringstream(line);
        frame_s.clear(), event.clear();
        words >> frame_s >> event;
      }
    if (frame_s.empty()) continue;
    auto fail = [&](const std::string& why) {
      return "line " + std::to_string(number) + ": " + why;
    };
    ScriptEvent e;
    double f;
    if (!to_double(frame_s, f) || f < 0 || f != static_cast<double>(static_cast<int64_t>(f)))
      return fail("expected a frame number, got '" + frame_s + "'");
    e.frame = static_cast<int64_t>(f);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    auto need = [&](size_t n) { return args.size() == n; };
    if (event == "key_down" || event == "key_up") {
      if (!need(1) || !to_key(args[0], e.key))
        return fail(event + " needs one of left right up down space enter back p 1 2 3");
      e.kind = event == "key_down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
    } else if (event == "press" || event == "move" || event == "release") {
      if (!need(2) || !to_double(args[0], e.x) || !to_double(args[1], e.y))
        return fail(event + " needs X Y");
      e.kind = event == "press"  ? ScriptEvent::Kind::Press
               : event == "move" ? ScriptEvent::Kind::Move
                                 : ScriptEvent::Kind::Release;
    } else if (event == "wheel") {
      if (!need(1) || !to_double(args[0], e.y)) return fail("wheel needs NOTCHES");
      e.kind = ScriptEvent::Kind::Wheel;
    } else if (event == "tap") {
      double idx = 0;
      if (args.empty() || args.size() > 2 || (args.size() == 2 && (!to_double(args[1], idx) || idx < 0)))
        return fail("tap needs TYPE [INDEX]");
      e.kind = ScriptEvent::Kind::Tap;
      e.type = args[0];
      e.index = static_cast<int>(idx);
    } else if (event == "suspend") {
      if (!need(1) || (args[0] != "on" && args[0] != "off")) return fail("suspend needs on or off");
      e.kind = ScriptEvent::Kind::Suspend;
      e.on = args[0] == "on";
    } else if (answer) {
      if (args.empty() || (args[0] != "ok" && args[0] != "cancel") ||
          (args[0] == "cancel" && args.size() != 1))
        return fail("answer needs ok TEXT or cancel");
      if (args[0] == "ok") {
        e.kind = ScriptEvent::Kind::AnswerOk;
        // The text is the rest of the line after "ok", spaces kept.
        const size_t ok_at = line.find("ok", line.find("answer") + 6);
        e.text = line.substr(ok_at + 2);
        if (!e.text.empty() && e.text[0] == ' ') e.text.erase(0, 1);
      } else {
        e.kind = ScriptEvent::Kind::AnswerCancel;
      }
    } else {
      return fail("unknown event '" + event + "'");
    }
    out.push_back(std::move(e));
  }
  return {};
}

}  // namespace tb

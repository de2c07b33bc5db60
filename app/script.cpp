/*
 * Reads input scripts, writes input events as script lines, and plays a script into a running
 * world. ParseScript turns a line that isn't blank or a comment into one ScriptEvent; ScriptPlayer
 * sorts these by frame and, when called, hands out the due ones as RawEvents. Suspend and the
 * answers bypass that list and act on the world's system state and the dialogs. FormatEvent goes
 * the other way and shares the name tables with the parser, so both use the same words.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

namespace tb {
namespace {

// The whole string must be a number: "5x" stops short of end and is refused, and "1e999" is out of
// range. from_chars ignores the locale, so the decimal sign is a point everywhere.
bool to_double(const std::string& s, double& v) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  return !s.empty() && ec == std::errc() && p == end;
}

// Every number a script gives is held to a range before it is used or
// converted (nan and inf are never in one): a file from anyone must not
// reach a conversion that overflows.
bool to_number(const std::string& s, double lo, double hi, double& v) {
  double d;
  // Written as "not inside" because nan fails both comparisons; "d < lo || d > hi" would let it
  // through. v keeps its old value on refusal.
  if (!to_double(s, d) || !(d >= lo && d <= hi)) return false;
  v = d;
  return true;
}

// Far past any run (about 500 years at 60 frames a second), far below
// where a frame number would stop being exact.
constexpr double kLastFrame = 1e12;
// Points may lie off the scene (a drag out of the window), not without bound.
constexpr double kFarPoint = 1e6;
constexpr double kMostNotches = 1000;
constexpr int kMostTapIndex = 1000000;

constexpr std::pair<const char*, eng::Key> kKeyNames[] = {
      {"left", eng::Key::Left}, {"right", eng::Key::Right}, {"space", eng::Key::Space},
      {"back", eng::Key::Back}, {"p", eng::Key::P},         {"1", eng::Key::Num1},
      {"2", eng::Key::Num2},    {"3", eng::Key::Num3},    {"up", eng::Key::Up},
      {"down", eng::Key::Down}, {"enter", eng::Key::Enter}};

// SDL's names for the buttons, so a bug report reads like a pad's manual.
constexpr const char* kPadButtonNames[] = {"a",         "b",        "x",           "y",
                                           "back",      "start",    "leftshoulder", "rightshoulder",
                                           "dpup",      "dpdown",   "dpleft",      "dpright"};
// The names are indexed by the button's enum value, so their order must follow the enum. This
// check catches a missing name, not two swapped ones.
static_assert(std::size(kPadButtonNames) == static_cast<size_t>(eng::PadButton::Count));
constexpr const char* kPadAxisNames[] = {"leftx", "lefty"};

bool to_key(const std::string& s, eng::Key& k) {
  for (const auto& [name, key] : kKeyNames)
    if (s == name) {
      k = key;
      return true;
    }
  return false;
}

// limit itself is excluded: 10 allows 0 to 9. The range is tested first, so the cast to int fits;
// then "2.5" is refused, since the cast makes it 2.
bool to_index(const std::string& s, int limit, int& out) {
  double v;
  if (!to_number(s, 0, limit - 1, v) || v != static_cast<int>(v)) return false;
  out = static_cast<int>(v);
  return true;
}

// 17 significant digits are enough to get the same double back from the text, so a replayed
// position is exact.
std::string number(double v) {
  std::ostringstream o;
  o.precision(17);
  o << v;
  return o.str();
}

}  // namespace

std::string FormatEvent(const eng::RawEvent& e) {
  using K = eng::RawEvent::Kind;
  auto key = [&] {
    for (const auto& [name, k] : kKeyNames)
      if (k == e.key) return std::string(name);
    return std::string("?");
  };
  // Pointer 0 is left out, since ParseScript falls back to 0 when the argument is absent.
  const std::string finger = e.pointer ? " " + std::to_string(e.pointer) : "";
  const std::string pad = e.pointer ? " " + std::to_string(e.pointer) : "";
  switch (e.kind) {
    case K::KeyDown: return "key_down " + key();
    case K::KeyUp: return "key_up " + key();
    case K::PointerDown: return "press " + number(e.x) + " " + number(e.y) + finger;
    case K::PointerMove: return "move " + number(e.x) + " " + number(e.y) + finger;
    case K::PointerUp: return "release " + number(e.x) + " " + number(e.y) + finger;
    case K::Wheel: return "wheel " + number(e.y);
    case K::PadDown: return std::string("pad_down ") + kPadButtonNames[static_cast<size_t>(e.button)] + pad;
    case K::PadUp: return std::string("pad_up ") + kPadButtonNames[static_cast<size_t>(e.button)] + pad;
    case K::PadAxis:
      return std::string("pad_axis ") + kPadAxisNames[static_cast<size_t>(e.axis)] + " " + number(e.x) + pad;
  }
  return {};
}

std::string ParseScript(std::string_view text, std::vector<ScriptEvent>& events, bool in_order) {
  std::vector<ScriptEvent> out;  // a refused script adds nothing
  int64_t last_frame = 0;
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
        // The stream holds its own copy of the line, so it is rebuilt after the cut. The strings
        // are cleared because a read that finds nothing leaves its target as it was: for "# seed
        // 5" the old "#" would stay in frame_s and be taken for a bad frame number.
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
    // The range test comes first, so the cast to int64_t can't overflow. A fraction such as 2.5
    // changes in the round trip and is refused; "1e3" passes as 1000.
    if (!to_number(frame_s, 0, kLastFrame, f) || f != static_cast<double>(static_cast<int64_t>(f)))
      return fail("expected a frame number (0 to 1e12), got '" + frame_s + "'");
    e.frame = static_cast<int64_t>(f);
    // An equal frame passes, since several events may share one.
    if (in_order && e.frame < last_frame)
      return fail("frame " + frame_s + " comes after frame " + std::to_string(last_frame));
    last_frame = e.frame;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    auto need = [&](size_t n) { return args.size() == n; };
    if (event == "key_down" || event == "key_up") {
      if (!need(1) || !to_key(args[0], e.key))
        return fail(event + " needs one of left right up down space enter back p 1 2 3");
      e.kind = event == "key_down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
    } else if (event == "press" || event == "move" || event == "release") {
      if ((!need(2) && !need(3)) || !to_number(args[0], -kFarPoint, kFarPoint, e.x) ||
          !to_number(args[1], -kFarPoint, kFarPoint, e.y) ||
          (need(3) && !to_index(args[2], 10, e.pointer)))
        return fail(event + " needs X Y (each -1e6 to 1e6) [FINGER 0-9]");
      e.kind = event == "press"  ? ScriptEvent::Kind::Press
               : event == "move" ? ScriptEvent::Kind::Move
                                 : ScriptEvent::Kind::Release;
    } else if (event == "pad_down" || event == "pad_up") {
      bool found = false;
      // With no arguments the loop doesn't run, found stays false, and the test below refuses the
      // line before it looks further.
      for (size_t b = 0; !args.empty() && b < std::size(kPadButtonNames); ++b)
        if (args[0] == kPadButtonNames[b]) found = true, e.button = static_cast<eng::PadButton>(b);
      if (!found || args.size() > 2 || (args.size() == 2 && !to_index(args[1], 4, e.pointer)))
        return fail(event + " needs a button (a b x y back start leftshoulder rightshoulder dpup "
                            "dpdown dpleft dpright) [PAD 0-3]");
      e.kind = event == "pad_down" ? ScriptEvent::Kind::PadDown : ScriptEvent::Kind::PadUp;
    } else if (event == "pad_axis") {
      bool found = false;
      for (size_t a = 0; !args.empty() && a < std::size(kPadAxisNames); ++a)
        if (args[0] == kPadAxisNames[a]) found = true, e.axis = static_cast<eng::PadAxis>(a);
      if (!found || args.size() < 2 || args.size() > 3 || !to_number(args[1], -1, 1, e.x) ||
          (args.size() == 3 && !to_index(args[2], 4, e.pointer)))
        return fail("pad_axis needs leftx or lefty, a VALUE from -1 to 1 [PAD 0-3]");
      e.kind = ScriptEvent::Kind::PadAxis;
    } else if (event == "wheel") {
      if (!need(1) || !to_number(args[0], -kMostNotches, kMostNotches, e.y))
        return fail("wheel needs NOTCHES (-1000 to 1000)");
      e.kind = ScriptEvent::Kind::Wheel;
    } else if (event == "tap") {
      if (args.empty() || args.size() > 2 || (args.size() == 2 && !to_index(args[1], kMostTapIndex + 1, e.index)))
        return fail("tap needs TYPE [INDEX 0-1000000]");
      e.kind = ScriptEvent::Kind::Tap;
      e.type = args[0];
    } else if (event == "suspend") {
      if (!need(1) || (args[0] != "on" && args[0] != "off")) return fail("suspend needs on or off");
      e.kind = ScriptEvent::Kind::Suspend;
      e.on = args[0] == "on";
    } else if (answer) {
      // "answer ok" alone is valid and gives an empty text; cancel takes nothing after it.
      if (args.empty() || (args[0] != "ok" && args[0] != "cancel") ||
          (args[0] == "cancel" && args.size() != 1))
        return fail("answer needs ok TEXT or cancel");
      if (args[0] == "ok") {
        e.kind = ScriptEvent::Kind::AnswerOk;
        // The text is the rest of the line after "ok", spaces kept.
        const size_t ok_at = line.find("ok", line.find("answer") + 6);
        e.text = line.substr(ok_at + 2);
        // One space is the separator and further ones belong to the text. In "5 answer ok  hi"
        // ok_at is 9, substr(11) gives "  hi", and " hi" is kept.
        if (!e.text.empty() && e.text[0] == ' ') e.text.erase(0, 1);
      } else {
        e.kind = ScriptEvent::Kind::AnswerCancel;
      }
    } else {
      return fail("unknown event '" + event + "'");
    }
    out.push_back(std::move(e));
  }
  events.insert(events.end(), std::make_move_iterator(out.begin()), std::make_move_iterator(out.end()));
  return {};
}

}  // namespace tb

namespace tb {

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> script, eng::Dialogs* dialogs)
    : script_(std::move(script)), dialogs_(dialogs) {
  // The player walks the list once, so it must be in frame order. A stable sort keeps the file's
  // order within a frame, where a press has to stay ahead of its release.
  std::stable_sort(script_.begin(), script_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
}

// Collects what is due on the frame after w.frame(), so a script line for frame 10 goes out while
// the world still stands at 9. Releases owed by taps go first, so a new tap presses after the last
// one has let go; both use pointer 0.
void ScriptPlayer::operator()(eng::World& w, std::vector<eng::RawEvent>& out) {
  using K = eng::RawEvent::Kind;
  const int64_t frame = w.frame() + 1;
  for (const auto& r : releases_)
    if (r.first == frame) out.push_back({K::PointerUp, eng::Key::Left, 0, r.second.x, r.second.y});
  std::erase_if(releases_, [frame](const auto& r) { return r.first <= frame; });
  while (next_ < script_.size() && script_[next_].frame < frame) ++next_;
  for (; next_ < script_.size() && script_[next_].frame == frame; ++next_) {
    const ScriptEvent& e = script_[next_];
    switch (e.kind) {
      case ScriptEvent::Kind::KeyDown: out.push_back({K::KeyDown, e.key}); break;
      case ScriptEvent::Kind::KeyUp: out.push_back({K::KeyUp, e.key}); break;
      // The fields are filled by position; Key::Left just holds the key's place.
      case ScriptEvent::Kind::Press: out.push_back({K::PointerDown, eng::Key::Left, e.pointer, e.x, e.y}); break;
      case ScriptEvent::Kind::Move: out.push_back({K::PointerMove, eng::Key::Left, e.pointer, e.x, e.y}); break;
      case ScriptEvent::Kind::Release: out.push_back({K::PointerUp, eng::Key::Left, e.pointer, e.x, e.y}); break;
      case ScriptEvent::Kind::Wheel: out.push_back({K::Wheel, eng::Key::Left, 0, 0, e.y}); break;
      case ScriptEvent::Kind::PadDown:
      case ScriptEvent::Kind::PadUp:
      case ScriptEvent::Kind::PadAxis: {
        eng::RawEvent r{e.kind == ScriptEvent::Kind::PadDown ? K::PadDown
                        : e.kind == ScriptEvent::Kind::PadUp ? K::PadUp
                                                             : K::PadAxis,
                        eng::Key::Left, e.pointer, e.x};
        r.button = e.button;
        r.axis = e.axis;
        out.push_back(r);
        break;
      }
      case ScriptEvent::Kind::Tap: tap(w, e, frame, out); break;
      case ScriptEvent::Kind::Suspend: w.system().suspended = e.on; break;
      case ScriptEvent::Kind::AnswerOk:
      case ScriptEvent::Kind::AnswerCancel:
        if (dialogs_) dialogs_->answer(e.kind == ScriptEvent::Kind::AnswerOk, e.text);
        break;
    }
  }
}

// Presses the centre of the chosen entity now and queues the release for the next frame at the
// same point, wherever the entity has moved by then. With no match nothing is sent.
void ScriptPlayer::tap(eng::World& w, const ScriptEvent& e, int64_t frame,
                       std::vector<eng::RawEvent>& out) {
  int seen = 0;
  for (const auto& p : w.entities()) {
    // seen++ runs just for living entities of the right type, because || stops earlier for the
    // rest. With index 1, the first match compares 0 and is passed over, the second compares 1 and
    // is tapped.
    if (!p->alive() || p->type_name() != e.type || seen++ != e.index) continue;
    double cx = p->x, cy = p->y;
    if (p->sprite) {
      const eng::SpriteInfo& s = *p->sprite;
      // The origin needn't be the middle of the picture. With x 100, width 40, origin_x 10 and
      // xscale 2 the centre is 100 + (20 - 10) * 2 = 120.
      cx = p->x + (s.width / 2.0 - s.origin_x) * p->image_xscale;
      cy = p->y + (s.height / 2.0 - s.origin_y) * p->image_yscale;
    } else if (p->has_shape()) {
      double l, t, r, b;
      p->bounds(l, t, r, b);
      cx = (l + r) / 2, cy = (t + b) / 2;
    }
    // From a position in the room to one in the view: 700 with view_x 500 gives 200.
    cx -= w.view_x, cy -= w.view_y;
    out.push_back({eng::RawEvent::Kind::PointerDown, eng::Key::Left, 0, cx, cy});
    releases_.push_back({frame + 1, {cx, cy}});
    return;
  }
}

}  // namespace tb

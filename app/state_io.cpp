/*
 * Turns the running game's state into one JSON text, and sets single globals from text. Both
 * directions visit the globals through ForEachGlobal and pick an overload by the field's type:
 * `write` for output, `set_value` for input, recursing through nested arrays down to a number or a
 * text. SetGlobal parses the indices before it looks for the name, so the setters only see whole,
 * non-negative ones.
 */
#include "app/state_io.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <span>
#include <string_view>

#include "engine/base/json.h"

namespace tb {
namespace {

std::string number(double v) { return eng::JsonNumber(v); }

// Appends the parts in order (one append per part, no temporaries).
void cat(std::string& o, std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts) o.append(p);
}

// The JSON of a global of any kind: numbers, texts, and arrays of them as
// arrays.
void write(std::string& o, double v) { o += number(v); }
void write(std::string& o, const std::string& v) { o += JsonString(v); }
// The plain std::string overload wins over this template, so a text is written as one JSON string
// and not as a list of characters. An empty list gives [].
template <class List>
void write(std::string& o, const List& list) {
  o += "[";
  bool first = true;
  for (const auto& item : list) {
    o += first ? "" : ", ";
    first = false;
    write(o, item);
  }
  o += "]";
}

}  // namespace

std::string DumpState(eng::World& w, Globals& g, const std::vector<std::string>& messages,
                      const std::vector<eng::OnlineRecord>& online) {
  std::string o;
  cat(o, {"{\"frame\": ", std::to_string(w.frame()), ", \"scene\": {\"number\": ",
          std::to_string(w.scene()), ", \"name\": ", JsonString(w.scene_name()), "}"});
  o += ", \"globals\": {";
  bool first = true;
  ForEachGlobal(g, [&](const char* name, const auto& value) {
    cat(o, {first ? "" : ", ", JsonString(name), ": "});
    first = false;
    write(o, value);
  });
  o += "}, \"entities\": {";
  // Ordered by key, so the counts come out sorted by type name whatever order the entities have.
  std::map<std::string, int> counts;
  for (const auto& e : w.entities())
    if (e->alive()) ++counts[e->type_name()];
  first = true;
  for (const auto& [name, n] : counts) {
    cat(o, {first ? "" : ", ", JsonString(name), ": ", std::to_string(n)});
    first = false;
  }
  o += "}, \"instances\": [";
  first = true;
  for (const auto& e : w.entities()) {
    if (!e->alive()) continue;
    o += first ? "{" : ", {";
    first = false;
    // The sprite frame is rounded down: an image_index of 2.7 gives 2, and -0.5 gives -1 where a
    // bare cast would give 0.
    cat(o, {"\"type\": ", JsonString(e->type_name()), ", \"x\": ", number(e->x),
            ", \"y\": ", number(e->y), ", \"active\": ", e->active() ? "true" : "false",
            ", \"visible\": ", e->visible ? "true" : "false", ", \"sprite\": ",
            e->sprite ? JsonString(e->sprite->name) : "null", ", \"frame\": ",
            std::to_string(static_cast<int>(std::floor(e->image_index))), ", \"opacity\": ",
            number(e->image_alpha), "}"});
  }
  o += "], \"messages\": [";
  for (size_t i = 0; i < messages.size(); ++i) cat(o, {i ? ", " : "", JsonString(messages[i])});
  o += "], \"online\": [";
  for (size_t i = 0; i < online.size(); ++i) cat(o, {i ? ", " : "", eng::ToJson(online[i])});
  o += "]}\n";
  return o;
}

namespace {

// Sets one global from text at the indices `idx` (one per array level).
// "" or what was wrong: a shape error before a value error.
enum class SetError { None, Shape, Value };

// A number takes no index, and its whole text must parse: "12x" and " 12" are value errors that
// leave the target as it was.
SetError set_value(double& target, std::span<const long> idx, const std::string& value) {
  if (!idx.empty()) return SetError::Shape;
  double v = 0;
  const char* end = value.data() + value.size();
  auto [p, ec] = std::from_chars(value.data(), end, v);
  if (value.empty() || ec != std::errc() || p != end) return SetError::Value;
  target = v;
  return SetError::None;
}

SetError set_value(std::string& target, std::span<const long> idx, const std::string& value) {
  if (!idx.empty()) return SetError::Shape;
  target = value;
  return SetError::None;
}

// Uses up one index per array level: for [1][2] it picks element 1 and passes on [2]. Too few
// indices are a shape error, so a whole array can't be set at once. Only the upper bound is
// tested, as SetGlobal has refused negative indices.
template <class T, size_t N>
SetError set_value(std::array<T, N>& target, std::span<const long> idx, const std::string& value) {
  if (idx.empty() || idx[0] >= static_cast<long>(N)) return SetError::Shape;
  return set_value(target[static_cast<size_t>(idx[0])], idx.subspan(1), value);
}

// A list grows to take any index up to 64.
SetError set_value(std::vector<std::string>& target, std::span<const long> idx,
                   const std::string& value) {
  if (idx.size() != 1 || idx[0] > 64) return SetError::Shape;
  const auto i = static_cast<size_t>(idx[0]);
  if (target.size() <= i) target.resize(i + 1);
  return set_value(target[i], idx.subspan(1), value);
}

}  // namespace

std::string SetGlobal(Globals& g, const std::string& target, const std::string& value) {
  std::string name = target;
  std::vector<long> idx;
  if (auto b = target.find('['); b != std::string::npos) {
    name = target.substr(0, b);
    size_t p = b;
    // Each pass reads one bracketed index and must land on the next bracket or the end. For
    // `A[1][2]`, p goes 1, 4, 7 and idx becomes 1, 2; `A[1]x` fails at the x.
    while (p < target.size()) {
      if (target[p] != '[') return "bad index in " + target;
      const size_t close = target.find(']', p);
      if (close == std::string::npos) return "bad index in " + target;
      long i;
      const char* s = target.data() + p + 1;
      auto [end, ec] = std::from_chars(s, target.data() + close, i);
      // The number must fill the brackets, so `[]` and `[1x]` fail too.
      if (ec != std::errc() || end != target.data() + close || i < 0) return "bad index in " + target;
      idx.push_back(i);
      p = close + 1;
    }
  }
  bool found = false;
  SetError error = SetError::None;
  ForEachGlobal(g, [&](const char* global, auto& field) {
    if (found || name != global) return;
    found = true;
    error = set_value(field, idx, value);
  });
  if (!found) return "unknown global: " + name;
  if (error == SetError::Shape) return "wrong index for " + name + ": " + target;
  if (error == SetError::Value) return "not a number for " + name + ": " + value;
  return {};
}

}  // namespace tb

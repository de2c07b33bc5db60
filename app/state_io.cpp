#include "app/state_io.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string_view>

#include "engine/core/json.h"

namespace tb {
namespace {

std::string number(double v) { return eng::JsonNumber(v); }

// Appends the parts in order (one append per part, no temporaries).
void cat(std::string& o, std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts) o.append(p);
}

}  // namespace

std::string DumpState(eng::World& w, Globals& g, const std::vector<std::string>& messages,
                      const std::vector<eng::OnlineEntry>& online) {
  using K = GlobalRef::Kind;
  std::string o;
  cat(o, {"{\"frame\": ", std::to_string(w.frame()), ", \"scene\": {\"number\": ",
          std::to_string(w.scene()), ", \"name\": ", JsonString(w.scene_name()), "}"});
  o += ", \"globals\": {";
  bool first = true;
  for (const GlobalRef& r : global_refs(g)) {
    o += first ? "" : ", ";
    first = false;
    cat(o, {JsonString(r.name), ": "});
    switch (r.kind) {
      case K::Number: o += number(*static_cast<double*>(r.ptr)); break;
      case K::Text: o += JsonString(*static_cast<std::string*>(r.ptr)); break;
      case K::NumberArray: {
        const auto& a = *static_cast<std::array<double, 3>*>(r.ptr);
        cat(o, {"[", number(a[0]), ", ", number(a[1]), ", ", number(a[2]), "]"});
        break;
      }
      case K::NumberTable: {
        const auto& t = *static_cast<std::array<std::array<double, 6>, 16>*>(r.ptr);
        o += "[";
        for (size_t i = 0; i < t.size(); ++i) {
          o += i ? ", [" : "[";
          for (size_t j = 0; j < t[i].size(); ++j) cat(o, {j ? ", " : "", number(t[i][j])});
          o += "]";
        }
        o += "]";
        break;
      }
      case K::TextTable: {
        const auto& t = *static_cast<std::array<std::array<std::string, 2>, 10>*>(r.ptr);
        o += "[";
        for (size_t i = 0; i < t.size(); ++i)
          cat(o, {i ? ", [" : "[", JsonString(t[i][0]), ", ", JsonString(t[i][1]), "]"});
        o += "]";
        break;
      }
      case K::TextList: {
        const auto& l = *static_cast<std::vector<std::string>*>(r.ptr);
        o += "[";
        for (size_t i = 0; i < l.size(); ++i) cat(o, {i ? ", " : "", JsonString(l[i])});
        o += "]";
        break;
      }
    }
  }
  o += "}, \"entities\": {";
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

std::string SetGlobal(Globals& g, const std::string& target, const std::string& value) {
  using K = GlobalRef::Kind;
  std::string name = target;
  std::vector<long> idx;
  if (auto b = target.find('['); b != std::string::npos) {
    name = target.substr(0, b);
    size_t p = b;
    while (p < target.size()) {
      if (target[p] != '[') return "bad index in " + target;
      const size_t close = target.find(']', p);
      if (close == std::string::npos) return "bad index in " + target;
      long i;
      const char* s = target.data() + p + 1;
      auto [end, ec] = std::from_chars(s, target.data() + close, i);
      if (ec != std::errc() || end != target.data() + close || i < 0) return "bad index in " + target;
      idx.push_back(i);
      p = close + 1;
    }
  }
  auto as_number = [&](double& out) {
    const char* end = value.data() + value.size();
    auto [p, ec] = std::from_chars(value.data(), end, out);
    return !value.empty() && ec == std::errc() && p == end;
  };
  for (const GlobalRef& r : global_refs(g)) {
    if (r.name != name) continue;
    double v = 0;
    auto bad_value = [&] { return "not a number for " + name + ": " + value; };
    auto bad_shape = [&] { return "wrong index for " + name + ": " + target; };
    switch (r.kind) {
      case K::Number:
        if (!idx.empty()) return bad_shape();
        if (!as_number(v)) return bad_value();
        *static_cast<double*>(r.ptr) = v;
        return {};
      case K::Text:
        if (!idx.empty()) return bad_shape();
        *static_cast<std::string*>(r.ptr) = value;
        return {};
      case K::NumberArray: {
        auto& a = *static_cast<std::array<double, 3>*>(r.ptr);
        if (idx.size() != 1 || idx[0] >= static_cast<long>(a.size())) return bad_shape();
        if (!as_number(v)) return bad_value();
        a[static_cast<size_t>(idx[0])] = v;
        return {};
      }
      case K::NumberTable: {
        auto& t = *static_cast<std::array<std::array<double, 6>, 16>*>(r.ptr);
        if (idx.size() != 2 || idx[0] >= 16 || idx[1] >= 6) return bad_shape();
        if (!as_number(v)) return bad_value();
        t[static_cast<size_t>(idx[0])][static_cast<size_t>(idx[1])] = v;
        return {};
      }
      case K::TextTable: {
        auto& t = *static_cast<std::array<std::array<std::string, 2>, 10>*>(r.ptr);
        if (idx.size() != 2 || idx[0] >= 10 || idx[1] >= 2) return bad_shape();
        t[static_cast<size_t>(idx[0])][static_cast<size_t>(idx[1])] = value;
        return {};
      }
      case K::TextList: {
        auto& l = *static_cast<std::vector<std::string>*>(r.ptr);
        if (idx.size() != 1 || idx[0] > 64) return bad_shape();
        if (l.size() <= static_cast<size_t>(idx[0])) l.resize(static_cast<size_t>(idx[0]) + 1);
        l[static_cast<size_t>(idx[0])] = value;
        return {};
      }
    }
  }
  return "unknown global: " + name;
}

}  // namespace tb

/*
 * Keeps a record of the calls made to the online services and passes each call on to the wrapped
 * service. The wrappers hand an operation and its named values to OnlineCalls::add(), which stamps
 * the frame number; push_back() then stores the entry and, if there is a log, writes it there as
 * one line of JSON. Requests are recorded before they are forwarded, so the entry exists even
 * while the inner service is still at work.
 */
#include "engine/services/online_record.h"

#include "engine/base/json.h"

namespace eng {
namespace {

std::string json_value(const OnlineValue& v) {
  struct Writer {
    std::string operator()(double d) const { return JsonNumber(d); }
    std::string operator()(const std::string& s) const { return JsonString(s); }
    std::string operator()(const std::vector<std::string>& list) const {
      std::string o = "[";
      for (size_t i = 0; i < list.size(); ++i) o += (i ? ", " : "") + JsonString(list[i]);
      return o + "]";
    }
    std::string operator()(const Fields& fields) const {
      std::string o = "{";
      bool first = true;
      // Fields is a std::map, so the keys come out sorted and equal fields give equal text.
      for (const auto& [k, v] : fields) {
        o += (first ? "" : ", ") + JsonString(k) + ": " + JsonString(v);
        first = false;
      }
      return o + "}";
    }
  };
  return std::visit(Writer{}, v);
}

}  // namespace

// Returns the first field of that name, or null if there is none. The pointer leads into this
// record and lasts only while its fields are left unchanged.
const OnlineValue* OnlineRecord::find(const std::string& name) const {
  for (const auto& [k, v] : fields)
    if (k == name) return &v;
  return nullptr;
}

std::string ToJson(const OnlineRecord& e) {
  std::string o = "{\"frame\": " + std::to_string(e.frame) + ", \"service\": " +
                  JsonString(e.service) + ", \"op\": " + JsonString(e.op);
  for (const auto& [k, v] : e.fields) o += ", " + JsonString(k) + ": " + json_value(v);
  return o + "}";
}

void OnlineCalls::add(std::string service, std::string op,
                       std::vector<std::pair<std::string, OnlineValue>> fields) {
  // Without a frame source, entries carry frame 0.
  push_back({frame_ ? frame_() : 0, std::move(service), std::move(op), std::move(fields)});
}

void OnlineCalls::push_back(OnlineRecord e) {
  entries_.push_back(std::move(e));
  // Reads the stored entry, because e has been moved from by now.
  if (log_) log_->line("online " + ToJson(entries_.back()));
}

void RecordedLeaderboard::sign_in() {
  record_.add("leaderboard", "sign_in");
  inner_.sign_in();
}

void RecordedLeaderboard::post_score(const std::string& board, double value) {
  record_.add("leaderboard", "post", {{"board", board}, {"value", value}});
  inner_.post_score(board, value);
}

void RecordedLeaderboard::show() {
  record_.add("leaderboard", "show");
  inner_.show();
}

void RecordedFacebook::init() {
  record_.add("facebook", "init");
  inner_.init();
}

std::string RecordedFacebook::status() {
  // The inner service is asked first, unlike in the other calls, because the answer is part of the
  // entry. It is asked just once, since a check may itself move the status on.
  std::string text = inner_.status();
  record_.add("facebook", "status", {{"text", text}});
  return text;
}

void RecordedFacebook::login(const std::vector<std::string>& permissions) {
  record_.add("facebook", "login", {{"permissions", permissions}});
  inner_.login(permissions);
}

void RecordedFacebook::dialog(const std::string& kind, const Fields& fields) {
  record_.add("facebook", "dialog", {{"kind", kind}, {"fields", fields}});
  inner_.dialog(kind, fields);
}

void RecordedFacebook::graph_request(const std::string& path, const std::string& method,
                                     const Fields& fields) {
  record_.add("facebook", "graph", {{"path", path}, {"method", method}, {"fields", fields}});
  inner_.graph_request(path, method, fields);
}

}  // namespace eng

// The record of every online operation the game makes, in order, as outside
// checks see it (the state dump's "online" list and the debug log). The
// recording services sit between the rules and any implementation, local
// or real, so the record shows exactly what the game sent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/log.h"
#include "engine/services/online.h"

namespace eng {

// A field of an operation: a number, a text, a list of texts or an object
// of texts.
using OnlineValue = std::variant<double, std::string, std::vector<std::string>, Fields>;

// One operation: which service, what, and its own fields.
struct OnlineRecord {
  int64_t frame = 0;
  std::string service;  // "leaderboard", "facebook", "links"
  std::string op;
  std::vector<std::pair<std::string, OnlineValue>> fields;  // in the order written

  // The field's value, or null when the entry has no such field.
  const OnlineValue* find(const std::string& name) const;
};

// One JSON object: frame, service, op, then the fields.
std::string ToJson(const OnlineRecord& r);

// Every operation, in order.
class OnlineCalls {
 public:
  OnlineCalls() = default;
  // `frame` tells the frame an operation made through add() belongs to;
  // each entry also goes to `log` as "online " and its JSON.
  void attach(std::function<int64_t()> frame, Log* log) {
    frame_ = std::move(frame);
    log_ = log;
  }

  // An operation of this frame.
  void add(std::string service, std::string op,
           std::vector<std::pair<std::string, OnlineValue>> fields = {});
  // An entry as it stands, its frame included.
  void push_back(OnlineRecord e);

  const std::vector<OnlineRecord>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const OnlineRecord& operator[](size_t i) const { return entries_[i]; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::function<int64_t()> frame_;
  Log* log_ = nullptr;
  std::vector<OnlineRecord> entries_;
};

// Records each operation the game makes, then hands it to `inner`. Reads of
// the state (available, signed in) are not operations and are not recorded.
class RecordedLeaderboard : public Leaderboard {
 public:
  RecordedLeaderboard(Leaderboard& inner, OnlineCalls& record) : inner_(inner), record_(record) {}

  bool available() override { return inner_.available(); }
  bool signed_in() override { return inner_.signed_in(); }
  void sign_in() override;
  void post_score(const std::string& board, double value) override;
  void show() override;
  void between_frames() override { inner_.between_frames(); }
  bool take_input(const Input& in) override { return inner_.take_input(in); }
  void draw(Draw& d) override { inner_.draw(d); }

 private:
  Leaderboard& inner_;
  OnlineCalls& record_;
};

// Records each operation, the status reads with the text they got.
class RecordedFacebook : public Facebook {
 public:
  RecordedFacebook(Facebook& inner, OnlineCalls& record) : inner_(inner), record_(record) {}

  void init() override;
  std::string status() override;
  void login(const std::vector<std::string>& permissions) override;
  void dialog(const std::string& kind, const Fields& fields) override;
  void graph_request(const std::string& path, const std::string& method,
                     const Fields& fields) override;
  void between_frames() override { inner_.between_frames(); }

 private:
  Facebook& inner_;
  OnlineCalls& record_;
};

}  // namespace eng

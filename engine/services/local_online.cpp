/*
 * Simulates a leaderboard and a Facebook log-in on the local machine, set up by text options that
 * are checked before they reach the config. Signing in and initialising only note a request;
 * between_frames() completes them later, so it must keep being called. A Facebook log-in instead
 * moves on with each status() check. Accepted scores go into a sorted list in memory, and the
 * whole list is written to INI storage after each post. While the score panel is up, take_input()
 * claims the input and draw() paints the list.
 */
#include "engine/services/local_online.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/gfx/draw.h"
#include "engine/input/input.h"

namespace eng {
namespace {

// Returns a view into the caller's text, so that text must outlive the result. The carriage return
// is stripped at the end only, because getline leaves one there when lines end in CRLF.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool parse_flag(std::string_view v, bool& out) {
  if (v != "0" && v != "1") return false;
  out = v == "1";
  return true;
}

// A status text as the services name them: letters, digits and '_'.
bool status_text(std::string_view v) {
  if (v.empty() || v.size() > 32) return false;
  return std::all_of(v.begin(), v.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Zero padding gives 2024-03-07 for 7 March 2024, the ten-character shape parse_date() insists on
// when the row is loaded again.
std::string date_text(const Date& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

bool parse_date(std::string_view s, Date& d) {
  int y = 0, m = 0, day = 0;
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  auto num = [&](size_t at, size_t n, int& out) {
    auto [p, ec] = std::from_chars(s.data() + at, s.data() + at + n, out);
    // The number must fill its whole slot: from_chars stops at the first non-digit, so 2024-3x-07
    // is refused because the month ends one character early.
    return ec == std::errc() && p == s.data() + at + n;
  };
  if (!num(0, 4, y) || !num(5, 2, m) || !num(8, 2, day)) return false;
  if (m < 1 || m > 12 || day < 1 || day > 31) return false;
  d = {y, m, day};
  return true;
}

constexpr Color kPanel{40, 30, 60};
constexpr Color kBorder{250, 190, 70};
constexpr Color kRank{250, 190, 70};
constexpr double kPanelMargin = 64;
constexpr double kRowHeight = 52;

}  // namespace

std::string SetLocalOnlineOption(LocalOnlineConfig& c, std::string_view name,
                                 std::string_view value) {
  const std::string v(trim(value));
  auto bad = [&](const char* expected) {
    return "bad value for " + std::string(name) + ": '" + v + "' (expected " + expected + ")";
  };
  if (name == "leaderboard.available") {
    if (!parse_flag(v, c.leaderboard.available)) return bad("0 or 1");
  } else if (name == "leaderboard.signed_in") {
    if (!parse_flag(v, c.leaderboard.signed_in)) return bad("0 or 1");
  } else if (name == "leaderboard.sign_in") {
    if (v != "ok" && v != "fail") return bad("ok or fail");
    c.leaderboard.sign_in_ok = v == "ok";
  } else if (name == "leaderboard.sign_in_frames") {
    int n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // An overflow shows in ec and trailing text in p, so 99999999999 and 30x are both refused.
    if (v.empty() || ec != std::errc() || p != v.data() + v.size() || n < 0 || n > 1000000)
      return bad("a whole number of frames, 0 to 1000000");
    c.leaderboard.sign_in_frames = n;
  } else if (name == "facebook.after_init") {
    if (!status_text(v)) return bad("a status text such as IDLE");
    c.facebook.after_init = v;
  } else if (name == "facebook.after_login") {
    // The list is built apart and moved in at the end, so a bad entry leaves the old list in
    // place. "OPENING, AUTHORISED" gives two entries; "A,,B" is refused for its empty middle.
    std::vector<std::string> list;
    std::string_view rest = v;
    while (true) {
      const size_t comma = rest.find(',');
      const std::string_view one = trim(rest.substr(0, comma));
      if (!status_text(one)) return bad("status texts separated by commas");
      list.emplace_back(one);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    c.facebook.after_login = std::move(list);
  } else {
    return "unknown online option: " + std::string(name) +
           " (leaderboard.available, leaderboard.signed_in, leaderboard.sign_in, "
           "leaderboard.sign_in_frames, facebook.after_init, facebook.after_login)";
  }
  return {};
}

std::string ReadLocalOnlineFile(LocalOnlineConfig& out, std::string_view text) {
  LocalOnlineConfig c = out;  // a refused file changes nothing
  std::istringstream in{std::string(text)};
  std::string line, section;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string_view l = trim(line);
    if (l.empty() || l.front() == '#' || l.front() == ';') continue;
    const std::string at = "line " + std::to_string(number) + ": ";
    if (l.front() == '[') {
      // This also refuses a lone "[", so the line has at least two characters when the brackets
      // are cut off below.
      if (l.back() != ']') return at + "a section header ends with ']'";
      section = std::string(trim(l.substr(1, l.size() - 2)));
      continue;
    }
    const size_t eq = l.find('=');
    if (eq == std::string_view::npos) return at + "expected NAME = VALUE";
    std::string name(trim(l.substr(0, eq)));
    // Under [leaderboard], sign_in becomes leaderboard.sign_in; above the first header the full
    // dotted name is needed.
    if (!section.empty()) name = section + "." + name;
    // A `;` or `#` after a space ends the value, as in the other INI files.
    const std::string_view value = ini_bare_value(l.substr(eq + 1));
    if (std::string err = SetLocalOnlineOption(c, name, value); !err.empty())
      return at + err;
  }
  out = std::move(c);
  return {};
}

// ---- Leaderboard -------------------------------------------------------

LocalLeaderboard::LocalLeaderboard(LocalLeaderboardConfig config, IniStorage& storage,
                                   std::string file, const SystemInfo& system, double width,
                                   double height, int font)
    : config_(config),
      storage_(storage),
      file_(std::move(file)),
      system_(system),
      width_(width),
      height_(height),
      font_(font),
      available_(config.available),
      signed_in_(config.signed_in) {
  load();
}

void LocalLeaderboard::sign_in() {
  // A sign-in under way is not started again; one that will fail changes
  // nothing, as an unreachable service would.
  if (signed_in_ || sign_in_wait_ >= 0 || !available_ || !config_.sign_in_ok) return;
  // between_frames() counts this down: 30 signs the player in on the 30th call from here, while 0
  // and 1 both do so on the next call.
  sign_in_wait_ = config_.sign_in_frames;
}

void LocalLeaderboard::between_frames() {
  if (sign_in_wait_ >= 0 && --sign_in_wait_ <= 0) {
    signed_in_ = true;
    sign_in_wait_ = -1;
  }
}

void LocalLeaderboard::post_score(const std::string& board, double value) {
  if (!available_ || !signed_in_) return;
  const Score s{board, value, system_.date};
  // The list runs from high to low, so upper_bound finds the place after equal values: posting 30
  // into 50, 30, 10 puts it third, behind the earlier 30.
  const auto at = std::upper_bound(scores_.begin(), scores_.end(), s,
                                   [](const Score& a, const Score& b) { return a.value > b.value; });
  scores_.insert(at, s);
  if (scores_.size() > kKept) scores_.resize(kKept);
  store();
}

void LocalLeaderboard::load() {
  scores_.clear();
  if (!storage_.open(file_)) return;
  // The file is written with at most kKept rows, so no row past that number
  // is ever read: a count edited by hand (1e308, nan) must not decide how
  // long this loop runs.
  const double count = storage_.read_real("scores", "count", 0);
  const size_t rows = count >= 1 ? static_cast<size_t>(std::min<double>(count, kKept)) : 0;
  for (size_t i = 1; i <= rows; ++i) {
    const std::string sec = "score" + std::to_string(i);
    Score s;
    s.board = storage_.read_string(sec, "board", "");
    s.value = storage_.read_real(sec, "value", 0);
    // A row damaged by hand is left out; a value that is not a finite
    // number would also break the sort below.
    if (!storage_.key_exists(sec, "value") || !std::isfinite(s.value) ||
        !parse_date(storage_.read_string(sec, "date", ""), s.date))
      continue;
    scores_.push_back(s);
  }
  storage_.close();
  // Rows edited by hand may be out of order, and post_score() needs a sorted list for its binary
  // search. The stable sort keeps equal values in file order.
  std::stable_sort(scores_.begin(), scores_.end(),
                   [](const Score& a, const Score& b) { return a.value > b.value; });
}

// Writes every row anew as score1, score2 and so on, since one insertion shifts the numbers of the
// rows below it. If open() fails, the list lives on in memory only. Sections numbered past the
// count are not removed, but load() stops before them.
void LocalLeaderboard::store() {
  if (!storage_.open(file_)) return;
  storage_.write_real("scores", "count", static_cast<double>(scores_.size()));
  for (size_t i = 0; i < scores_.size(); ++i) {
    const std::string sec = "score" + std::to_string(i + 1);
    storage_.write_string(sec, "board", scores_[i].board);
    storage_.write_real(sec, "value", scores_[i].value);
    storage_.write_string(sec, "date", date_text(scores_[i].date));
  }
  storage_.close();
}

void LocalLeaderboard::show() {
  showing_ = true;
  // Forgets a press from an earlier showing, so the release of the tap that opened the panel does
  // not close it; a new press has to come first.
  closing_ = false;
}

bool LocalLeaderboard::take_input(const Input& in) {
  if (!showing_) return false;
  if (in.pressed(Key::Back)) {
    showing_ = false;
  } else {
    if (in.pointer_pressed()) closing_ = true;
    // At the release, so that the press's release cannot reach the scene.
    if (closing_ && in.pointer_released()) showing_ = false;
  }
  // Still true in the frame that closes the panel, so the closing tap or key is claimed too.
  return true;
}

void LocalLeaderboard::draw(Draw& d) {
  if (!showing_) return;
  OverlayDrawing keep(d);
  const double x1 = kPanelMargin, x2 = width_ - kPanelMargin;
  const double y1 = kPanelMargin * 2, y2 = height_ - kPanelMargin * 2;
  d.rect(0, 0, width_, height_, kBlack, 0.6);
  d.rect(x1, y1, x2, y2, kPanel, 0.95);
  d.rect(x1, y1, x2, y2, kBorder, 1, false);
  d.set_font(font_);
  d.set_alpha(1);
  d.set_valign(VAlign::Middle);
  d.set_halign(HAlign::Center);
  d.text_outlined(width_ / 2, y1 + 50, "Leaderboard", 2, kBlack);
  // The panel starts at y 128, so the first row is at 258 and the tenth, nine steps of 52 lower,
  // at 726.
  double y = y1 + 130;
  if (!available_) {
    d.text_outlined(width_ / 2, y, "Not available", 1, kBlack);
  } else if (scores_.empty()) {
    d.text_outlined(width_ / 2, y, "No scores yet", 1, kBlack);
  }
  for (size_t i = 0; available_ && i < scores_.size() && i < kShown; ++i, y += kRowHeight) {
    d.set_halign(HAlign::Left);
    d.set_colour(kRank);
    d.text(x1 + 30, y, std::to_string(i + 1) + ".");
    d.set_colour(kWhite);
    char value[32];
    std::snprintf(value, sizeof value, "%.0f", scores_[i].value);
    d.text(x1 + 100, y, value);
    d.set_halign(HAlign::Right);
    d.text(x2 - 30, y, date_text(scores_[i].date));
  }
  d.set_halign(HAlign::Center);
  d.set_colour(kWhite);
  d.text(width_ / 2, y2 - 40, "Tap to close");
}

// ---- Facebook ------------------------------------------------------------

void LocalFacebook::init() { init_asked_ = true; }

void LocalFacebook::between_frames() {
  // The body runs once, however often init() is called. A log-in already under way keeps its own
  // status instead of falling back to after_init.
  if (init_asked_ && !initialised_) {
    initialised_ = true;
    if (!logging_in_) status_ = config_.after_init;
  }
}

std::string LocalFacebook::status() {
  if (logging_in_ && !config_.after_login.empty()) {
    // The index is held at the last entry: with OPENING, AUTHORISED the checks give OPENING,
    // AUTHORISED, AUTHORISED. Asking twice in one frame uses up two entries.
    status_ = config_.after_login[std::min(next_, config_.after_login.size() - 1)];
    if (next_ < config_.after_login.size()) ++next_;
  }
  return status_;
}

void LocalFacebook::login(const std::vector<std::string>&) {
  logging_in_ = true;
  next_ = 0;
}

}  // namespace eng

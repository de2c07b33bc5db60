// Local online services for a machine without a phone store: they behave
// like real ones (the answers come some frames later, the service can be
// away, a sign-in or a log-in can fail) and are set up by a few options,
// read from the file online.ini beside the save and from the command line.
// They hold no token or other secret.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/ini.h"
#include "engine/services/online.h"
#include "engine/services/system.h"

namespace eng {

struct LocalLeaderboardConfig {
  bool available = true;      // leaderboard.available
  bool signed_in = false;     // leaderboard.signed_in, at start
  bool sign_in_ok = true;     // leaderboard.sign_in: ok or fail
  int sign_in_frames = 30;    // leaderboard.sign_in_frames
};

struct LocalFacebookConfig {
  std::string after_init = "IDLE";  // facebook.after_init
  // facebook.after_login: reported one per status check after each log-in
  // request; the last one stays.
  std::vector<std::string> after_login = {"OPENING", "AUTHORISED"};
};

struct LocalOnlineConfig {
  LocalLeaderboardConfig leaderboard;
  LocalFacebookConfig facebook;
};

// Sets one option by its name; "" or what is wrong with the name or value.
std::string SetLocalOnlineOption(LocalOnlineConfig& c, std::string_view name,
                                 std::string_view value);
// Reads the options file: `NAME = VALUE` lines, or `KEY = VALUE` under a
// `[leaderboard]` or `[facebook]` header; `#` and `;` start comment lines,
// and a comment after a value when a space comes before them.
// Returns "" or "line N: ..." for the first bad line; a refused file
// changes nothing.
std::string ReadLocalOnlineFile(LocalOnlineConfig& c, std::string_view text);

// The leaderboard: a post reaches it while it is available and the player is
// signed in, and is kept in an INI file (best first, with the date it came
// in). "Show the leaderboards" opens a list of them over the game, closed by
// a press (at its release) or the back key.
class LocalLeaderboard : public Leaderboard {
 public:
  struct Score {
    std::string board;
    double value = 0;
    Date date;
  };
  static constexpr size_t kKept = 100;  // the best ones; lower posts drop out
  static constexpr size_t kShown = 10;

  // `storage` holds `file`; `system` gives the date of each post; the list is
  // drawn on a screen overlay of `width` x `height` in `font`.
  LocalLeaderboard(LocalLeaderboardConfig config, IniStorage& storage, std::string file,
                   const SystemInfo& system, double width, double height,
                   int font = 0);

  bool available() override { return available_; }
  bool signed_in() override { return signed_in_; }
  void sign_in() override;
  void post_score(const std::string& board, double value) override;
  void show() override;
  void between_frames() override;
  bool take_input(const Input& in) override;
  void draw(Draw& d) override;

  // What a test or the platform changes while the game runs.
  void set_available(bool on) { available_ = on; }
  void set_signed_in(bool on) { signed_in_ = on; }
  bool showing() const { return showing_; }
  // Best first; among equal values, the earlier post first.
  const std::vector<Score>& scores() const { return scores_; }

 private:
  void load();
  void store();

  LocalLeaderboardConfig config_;
  IniStorage& storage_;
  std::string file_;
  const SystemInfo& system_;
  double width_, height_;
  int font_;
  bool available_;
  bool signed_in_;
  int sign_in_wait_ = -1;  // frames until a sign-in that will succeed does; -1 none
  bool showing_ = false;
  bool closing_ = false;   // a press came while the list was up: it closes at the release
  std::vector<Score> scores_;
};

// Facebook: init() gives the status `after_init` from the next frame on;
// each log-in request starts `after_login` over, one status per check.
class LocalFacebook : public Facebook {
 public:
  // The status before the service has been initialised.
  static constexpr const char* kNotInitialised = "NOT_INITIALISED";

  explicit LocalFacebook(LocalFacebookConfig config) : config_(std::move(config)) {}

  void init() override;
  std::string status() override;
  void login(const std::vector<std::string>& permissions) override;
  // The record has what was sent; nothing comes back.
  void dialog(const std::string&, const Fields&) override {}
  void graph_request(const std::string&, const std::string&, const Fields&) override {}
  void between_frames() override;

 private:
  LocalFacebookConfig config_;
  std::string status_ = kNotInitialised;
  bool init_asked_ = false;
  bool initialised_ = false;
  bool logging_in_ = false;
  size_t next_ = 0;  // the next status of after_login to report
};

}  // namespace eng

// The online services: the platform's leaderboard and Facebook. Like the
// dialogs, they are answered between frames: a handler only asks (sign in,
// post, log in) or reads what the service knew when the frame began
// (available, signed in, status); a real backend takes in whatever its
// platform answered in between_frames(), which the world calls before each
// frame's handlers. The rules reach them only through these interfaces, so
// every rule runs headless; the local implementations record each call and
// let tests set what the services answer.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace eng {

using Fields = std::map<std::string, std::string>;

class Leaderboard {
 public:
  virtual ~Leaderboard() = default;
  virtual bool available() = 0;
  virtual bool signed_in() = 0;
  virtual void sign_in() = 0;
  // Sent without waiting for, or reading, the outcome.
  virtual void post_score(const std::string& board, double value) = 0;
  virtual void show() = 0;
  // Takes in the platform's answers; runs between frames.
  virtual void between_frames() {}
};

class Facebook {
 public:
  virtual ~Facebook() = default;
  virtual void init() = 0;
  // "IDLE", "FAILED", "DENIED", "AUTHORISED" or a busy state of the service.
  virtual std::string status() = 0;
  virtual void login(const std::vector<std::string>& permissions) = 0;
  virtual void dialog(const std::string& kind, const Fields& fields) = 0;
  virtual void graph_request(const std::string& path, const std::string& method,
                             const Fields& fields) = 0;
  // Takes in the platform's answers; runs between frames.
  virtual void between_frames() {}
};

// No service behind it: unavailable and signed out unless a test says
// otherwise; every call is kept.
class LocalLeaderboard : public Leaderboard {
 public:
  struct Post {
    std::string board;
    double value = 0;
  };

  bool available() override { return is_available; }
  bool signed_in() override { return is_signed_in; }
  void sign_in() override { ++sign_ins; }
  void post_score(const std::string& board, double value) override {
    posts.push_back({board, value});
  }
  void show() override { ++shows; }

  bool is_available = false;
  bool is_signed_in = false;
  int sign_ins = 0;
  int shows = 0;
  std::vector<Post> posts;
};

class LocalFacebook : public Facebook {
 public:
  struct Request {
    std::string path, method;
    Fields fields;
  };

  void init() override { ++inits; }
  std::string status() override { return state; }
  void login(const std::vector<std::string>& permissions) override {
    logins.push_back(permissions);
  }
  void dialog(const std::string& kind, const Fields& fields) override {
    dialogs.push_back({kind, "", fields});
  }
  void graph_request(const std::string& path, const std::string& method,
                     const Fields& fields) override {
    requests.push_back({path, method, fields});
  }

  std::string state = "IDLE";
  int inits = 0;
  std::vector<std::vector<std::string>> logins;
  std::vector<Request> dialogs;  // the kind in `path`
  std::vector<Request> requests;
};

}  // namespace eng

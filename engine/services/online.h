// The online services: the platform's leaderboard and Facebook. Like the
// dialogs, they are answered between frames: a handler only asks (sign in,
// post, log in) or reads what the service knew when the frame began
// (available, signed in, status); a real backend takes in whatever its
// platform answered in between_frames(), which the world calls before each
// frame's handlers when the service is in its list (FrameService). The rules reach them only through these interfaces, so
// every rule runs headless. engine/services/local_online.h has the local
// implementations; engine/services/online_record.h records every call.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/services/frame_service.h"

namespace eng {

using Fields = std::map<std::string, std::string>;

// Its own screen is the leaderboards it shows (take_input and draw).
class Leaderboard : public FrameService {
 public:
  virtual bool available() = 0;
  virtual bool signed_in() = 0;
  virtual void sign_in() = 0;
  // Sent without waiting for, or reading, the outcome.
  virtual void post_score(const std::string& board, double value) = 0;
  virtual void show() = 0;
};

class Facebook : public FrameService {
 public:
  virtual void init() = 0;
  // "IDLE", "FAILED", "DENIED", "AUTHORISED" or a busy state of the service.
  virtual std::string status() = 0;
  virtual void login(const std::vector<std::string>& permissions) = 0;
  virtual void dialog(const std::string& kind, const Fields& fields) = 0;
  virtual void graph_request(const std::string& path, const std::string& method,
                             const Fields& fields) = 0;
};

}  // namespace eng

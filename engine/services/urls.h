// Opening a link in the system's browser or store app. The game hands the
// link over and never waits for, or reads, the outcome.
#pragma once

#include <string>
#include <vector>

namespace eng {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open(const std::string& url) = 0;
};

// Opens nothing; keeps every link it was handed, in order.
class RecordingUrls : public UrlOpener {
 public:
  void open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

}  // namespace eng

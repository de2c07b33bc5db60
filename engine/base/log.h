// The debug log: one line per call. The SDL build writes to standard error,
// tests read the lines back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
 public:
  virtual ~Log() = default;
  virtual void line(std::string_view text) = 0;
};

class StderrLog : public Log {
 public:
  void line(std::string_view text) override;
};

class MemoryLog : public Log {
 public:
  void line(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

}  // namespace eng

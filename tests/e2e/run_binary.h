// Runs the real binary the way outside checks do: its exit code and what it
// wrote on standard error, in a folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

namespace fs = std::filesystem;

struct Result {
  int code = -1;
  std::string err;
};

inline fs::path temp_dir() {
  const fs::path d = fs::temp_directory_path() /
                     ("tb_e2e_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::create_directories(d);
  return d;
}

inline Result run(const std::string& args, const std::string& env = "") {
  const fs::path errfile = temp_dir() / "stderr.txt";
  const std::string cmd = env + " \"" TB_BINARY "\" " + args + " 2>\"" + errfile.string() + "\"";
  const int status = std::system(cmd.c_str());
  Result r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream f(errfile);
  std::stringstream ss;
  ss << f.rdbuf();
  r.err = ss.str();
  return r;
}

inline std::string slurp(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline std::string write(const fs::path& p, const std::string& text) {
  std::ofstream(p) << text;
  return p.string();
}

}  // namespace test

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data.h"
#include "tests/e2e/run_binary.h"

namespace {

namespace fs = std::filesystem;

// Candidates a build folder, an install beside the binary and the configured
// install; each case says which hold a data folder and which one is taken.
TEST(DataDir, TakesTheFirstCandidateThatHoldsTheData) {
  struct Case {
    const char* name;
    std::vector<int> with_table;  // candidates holding sprites.tbl
    std::vector<int> empty;       // candidates that exist without it
    int chosen;
  };
  const std::vector<Case> cases = {
      {"build folder", {0}, {}, 0},
      {"build folder before an install", {0, 1, 2}, {}, 0},
      {"install beside the binary", {1, 2}, {}, 1},
      {"configured install only", {2}, {}, 2},
      {"a data folder without its tables is passed over", {2}, {0, 1}, 2},
      {"nothing anywhere: the build folder, for the error", {}, {1}, 0},
  };
  const fs::path root = test::temp_dir();
  for (const auto& c : cases) {
    const fs::path base = root / c.name;
    fs::remove_all(base);
    std::vector<std::string> candidates;
    for (const char* d : {"bin/data", "share/tibbo-bonkle", "usr/share/games/tibbo-bonkle"})
      candidates.push_back((base / d).string());
    for (int i : c.empty) fs::create_directories(candidates[i]);
    for (int i : c.with_table) {
      fs::create_directories(candidates[i]);
      std::ofstream(fs::path(candidates[i]) / "sprites.tbl") << "ball 1 16 16 8 8\n";
    }
    EXPECT_EQ(tb::FindDataDir(candidates), candidates[c.chosen]) << c.name;
  }
}

// A folder where the table should be does not make a data folder.
TEST(DataDir, PassesOverASpritesTableThatIsNoFile) {
  const fs::path base = test::temp_dir();
  const fs::path fake = base / "data";
  fs::create_directories(fake / "sprites.tbl");
  fs::create_directories(base / "share");
  std::ofstream(base / "share" / "sprites.tbl") << "\n";
  EXPECT_EQ(tb::FindDataDir({fake.string(), (base / "share").string()}), (base / "share").string());
}

}  // namespace

// Every INI example the README shows is read as the game reads that file,
// without a fault: the README is read here, so a changed example is checked.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/ini.h"
#include "engine/services/local_online.h"
#include "menus/links.h"

namespace {

// Goes through the text line by line and returns the inside of each ini block, without its fences.
// Only a line that is exactly ```ini opens a block, so fences of other languages are passed over.
// Any line starting with ``` closes it, and this is tested before the append so that the fence
// stays out of the block.
std::vector<std::string> ini_blocks(const std::string& markdown) {
  std::vector<std::string> blocks;
  std::istringstream in(markdown);
  std::string line, block;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!inside && line == "```ini") {
      inside = true;
      block.clear();
    } else if (inside && line.rfind("```", 0) == 0) {
      inside = false;
      blocks.push_back(block);
    } else if (inside) {
      block += line + "\n";
    }
  }
  // A block is stored only when its closing fence is met. An open one would otherwise drop out
  // unchecked.
  EXPECT_FALSE(inside) << "an ```ini block is not closed";
  return blocks;
}

// links.ini: each name a link setting that takes the example's value.
void check_links(const std::string& text) {
  const eng::IniDocument doc = eng::IniDocument::parse(text);
  std::map<std::string, std::string> links;
  // An ASSERT leaves only this function, and the caller goes on to its next block. An example
  // without any pairs would otherwise pass, as the loop would check nothing.
  ASSERT_FALSE(doc.pairs().empty());
  for (const auto& p : doc.pairs()) {
    EXPECT_EQ(p.section, "links");
    EXPECT_TRUE(tb::IsLinkSetting(p.key)) << p.key;
    EXPECT_EQ(tb::SetLink(links, p.key, p.value), "") << p.key << " = " << p.value;
  }
}

TEST(ReadmeExamples, EveryIniExampleIsReadWithoutAFault) {
  std::ifstream f(std::string(TB_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(f);
  std::stringstream ss;
  ss << f.rdbuf();
  const std::vector<std::string> blocks = ini_blocks(ss.str());
  int links = 0, online = 0;
  for (const std::string& b : blocks) {
    // Adds the block's text to any failure below, including those raised inside check_links, which
    // does not print the block itself.
    SCOPED_TRACE(b);
    // The first line decides which reader a block gets, so an example has to begin with its
    // section header.
    if (b.rfind("[links]", 0) == 0) {
      ++links;
      check_links(b);
    } else if (b.rfind("[leaderboard]", 0) == 0 || b.rfind("[facebook]", 0) == 0) {
      ++online;
      eng::LocalOnlineConfig c;
      EXPECT_EQ(eng::ReadLocalOnlineFile(c, b), "");
    } else {
      ADD_FAILURE() << "an INI example of a file this test does not know: teach it";
    }
  }
  // These counts catch an example that vanished or was doubled; with no blocks found, the loop
  // alone would pass.
  EXPECT_EQ(links, 1);
  EXPECT_EQ(online, 1);
}

// The online example's comments are not part of its values.
TEST(ReadmeExamples, TheOnlineExampleSetsWhatItsCommentsSay) {
  eng::LocalOnlineConfig c;
  ASSERT_EQ(eng::ReadLocalOnlineFile(c,
                                     "[leaderboard]\n"
                                     "available = 0        ; 0: the service is away\n"
                                     "sign_in_frames = 45  ; frames\n"
                                     "[facebook]\n"
                                     "after_login = OPENING,DENIED   ; one per check\n"),
            "");
  // Each value ends before the blanks and the semicolon. Were the comment kept, "45  ; frames"
  // would not be a whole number and the read would report a fault.
  EXPECT_FALSE(c.leaderboard.available);
  EXPECT_EQ(c.leaderboard.sign_in_frames, 45);
  EXPECT_EQ(c.facebook.after_login, (std::vector<std::string>{"OPENING", "DENIED"}));
}

}  // namespace

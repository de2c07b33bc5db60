/*
 * Checks the command-line parser through its returned error text and the options it fills in, then
 * checks that the help text and the manual page agree with it. The parsing tests go through one
 * helper that builds an argument list, and an empty string back from it means success. The last
 * test reads the page from the source tree, pulls option names out of both texts with the same
 * scanner, and feeds each name back to the parser.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "app/options.h"

namespace {

std::string parse(std::vector<const char*> args, tb::Options& o) {
  // The parser gets a list shaped like main's argv, so the program name has to come first. The
  // list is taken by value, so the caller's own arguments stay as they were.
  args.insert(args.begin(), "tibbo-bonkle");
  return tb::ParseOptions(static_cast<int>(args.size()), args.data(), o);
}

TEST(Options, ReadsEveryOption) {
  tb::Options o;
  ASSERT_EQ(parse({"--headless", "--frames", "300", "--seed", "42", "--scene", "6", "--set",
                   "g_TotalCoins=5", "--set", "g_BoughtSlot[1]=-1", "--input", "in.txt",
                   "--autoplay", "--dump-state", "out.json", "--screenshot", "12:a.png",
                   "--save-dir", "s", "--lang", "it", "--platform-kind", "4", "--build-config",
                   "Amazon", "--log-sounds", "--log-frames", "--date", "2026-02-28"},
                  o),
            "");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 300);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.scene, 6);
  // The size is asserted before indexing, since a short list would make the next lines read past
  // its end.
  ASSERT_EQ(o.sets.size(), 2u);
  EXPECT_EQ(o.sets[1].first, "g_BoughtSlot[1]");
  EXPECT_EQ(o.sets[1].second, "-1");
  EXPECT_EQ(o.input_file, "in.txt");
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.dump_file, "out.json");
  ASSERT_EQ(o.screenshots.size(), 1u);
  EXPECT_EQ(o.screenshots[0].first, 12);
  EXPECT_EQ(o.save_dir, "s");
  EXPECT_EQ(o.lang, "it");
  EXPECT_EQ(o.platform_kind, 4);
  EXPECT_EQ(o.build_config, "Amazon");
  EXPECT_TRUE(o.log_sounds);
  EXPECT_TRUE(o.log_frames);
  // Stops the test here if no date was stored, before the lines below dereference it.
  ASSERT_TRUE(o.date);
  EXPECT_EQ(o.date->year, 2026);
  EXPECT_EQ(o.date->month, 2);
  EXPECT_EQ(o.date->day, 28);
}

TEST(Options, BadOptionsNameTheOption) {
  const std::vector<std::vector<const char*>> cases = {
      {"--bogus"},           {"--frames"},         {"--frames", "-3"},
      {"--frames", "ten"},   {"--scene", "13"},    {"--scene", "0"},  // the start-up itself
      {"--set", "novalue"},
      {"--screenshot", "x"}, {"--seed", "1.5"},    {"--platform-kind", "phone"},
      {"--date", "2026-2"},  {"--date", "2026-13-01"}, {"--date", "2026-01-01x"},
  };
  for (const auto& args : cases) {
    tb::Options o;
    const std::string err = parse(args, o);
    // A parse that wrongly succeeds fails here too: its empty error cannot contain the option's
    // name.
    EXPECT_NE(err.find(args[0]), std::string::npos) << args[0] << " -> '" << err << "'";
  }
}

TEST(Options, HelpListsTheOptions) {
  const std::string u = tb::Usage();
  for (const char* opt : {"--headless", "--frames", "--seed", "--scene", "--set", "--input",
                          "--autoplay", "--dump-state", "--screenshot", "--save-dir", "--lang",
                          "--platform-kind", "--build-config", "--log-sounds", "--fullscreen",
                          "--windowed", "--version", "--date"})
    EXPECT_NE(u.find(opt), std::string::npos) << opt;
}

// The manual page is written from --help: each names every option the other
// does, and each option it names is one the parser knows.
TEST(Options, ManualPageAndHelpNameTheSameOptions) {
  std::ifstream f(TB_SOURCE_DIR "/packaging/tibbo-bonkle.6.in");
  ASSERT_TRUE(f);
  std::stringstream page;
  page << f.rdbuf();
  std::string roff = page.str();
  // roff writes a hyphen as \-. (No std::regex here: GCC 12 warns inside
  // its header under the sanitizers, and warnings are errors.)
  for (std::size_t at; (at = roff.find("\\-")) != std::string::npos;) roff.erase(at, 1);
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  // Every "--name" of lower-case letters and hyphens.
  const auto names = [&](const std::string& text) {
    std::set<std::string> out;
    for (std::size_t at = 0; (at = text.find("--", at)) != std::string::npos;) {
      std::size_t end = at + 2;
      // A letter must follow the two hyphens, so a bare "--" or a ruled line of hyphens gives no
      // name. In "--save-dir DIR" the scan stops at the space and keeps "--save-dir".
      if (end < text.size() && lower(text[end])) {
        while (end < text.size() && (lower(text[end]) || text[end] == '-')) ++end;
        out.insert(text.substr(at, end - at));
      }
      // Moves past at least the two hyphens, so the search always advances.
      at = end;
    }
    return out;
  };
  // Sets drop repeats and order, so a name may appear many times in either text.
  const std::set<std::string> help = names(tb::Usage()), manual = names(roff);
  EXPECT_EQ(help, manual);
  for (const auto& name : manual) {
    tb::Options o;
    // The "1" serves as a value for options that need one. Other errors are accepted, as "--date
    // 1" may well be refused; only the unknown-option message fails the test.
    const std::string err = parse({name.c_str(), "1"}, o);
    EXPECT_EQ(err.find("unknown option: " + name), std::string::npos) << err;
  }
}

}  // namespace

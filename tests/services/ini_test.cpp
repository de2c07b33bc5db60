/*
 * Tests INI text handling and the two storages on top of it, one keeping files in memory and one
 * using a real folder. Most tests place some text, open it, read or write values, close, and then
 * compare the stored text or open it again. Changes reach the file on close, or when another file
 * is opened, and the result of close tells whether they were saved. Failures are forced by a flag
 * in memory and by directories placed in the way on disk. The random tests use fixed seeds, so a
 * failing iteration can be repeated.
 */
#include "engine/services/ini.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string all_bytes() {
  std::string s;
  // The counter is an int because a one-byte counter would wrap before reaching 256 and the loop
  // would not end.
  for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
  return s;
}

// A name with a number on the end, built by appending: GCC 12 warns falsely
// (-Wrestrict) about "literal" + std::to_string(n) at -O3.
std::string numbered(std::string_view stem, size_t n) {
  std::string s(stem);
  s += std::to_string(n);
  return s;
}

// Compares the bytes because == calls 0.0 and -0.0 equal, and NaN unequal to itself.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Writes one value, closes, reopens and reads it back.
std::string round_trip(MemoryIni& ini, const std::string& value) {
  ini.open("t.ini");
  ini.write_string("s", "v", value);
  EXPECT_TRUE(ini.close());
  // Opening again makes the value come from the stored text, so both quoting and unquoting are
  // tested.
  ini.open("t.ini");
  std::string back = ini.read_string("s", "v", "missing");
  ini.close();
  return back;
}

TEST(IniText, AnyByteStringReadsBackAndAddsNoKeyOrSection) {
  const std::vector<std::string> values = {
      "",
      "KDX",
      "  spaces at both ends  ",
      "quote \" and backslash \\",
      "\"\n[score]\nkey=1",
      "name\r\n[check]\r\ninit=-1",
      "; not a comment",
      "# nor this",
      "=",
      "\\x41 is not an escape here",
      "\"",
      "\\",
      "caf\xC3\xA9",
      std::string("nul\0inside", 10),
      all_bytes(),
  };
  for (const std::string& v : values) {
    SCOPED_TRACE(testing::PrintToString(v));
    MemoryIni ini;
    EXPECT_EQ(round_trip(ini, v), v);
    const std::string& text = ini.files["t.ini"];
    // One line end for the header and one for the key. A raw line break from the value would raise
    // the count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    const auto pairs = IniDocument::parse(text).pairs();
    // One pair shows that a value such as a quote followed by "[score]" and "key=1" did not turn
    // into a section and key of its own.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0], (IniDocument::Pair{"s", "v", v}));
  }
}

TEST(IniText, QuotedValuesUseReadableEscapes) {
  const std::string in = "a\"b\\c\nd\re\tf\x01\x7F\xFF";
  // The raw string is the exact stored text: common control characters get short escapes, other
  // bytes outside printable ASCII get \x and two capital hex digits.
  EXPECT_EQ(ini_quote(in), R"("a\"b\\c\nd\re\tf\x01\x7F\xFF")");
  EXPECT_EQ(ini_unquote(ini_quote(in)), in);
}

TEST(IniText, UnquoteKeepsWhatIsNotAnEscape) {
  struct Case {
    std::string quoted, value;
  };
  const std::vector<Case> cases = {
      {R"("\x4a\x4A")", "JJ"},           // either case of hex digit
      {R"("\q")", R"(\q)"},              // unknown escape kept
      {R"("\x4")", R"(\x4)"},            // cut escape kept
      {R"("\xZZ")", R"(\xZZ)"},
      {R"("end\)", R"(end\)"},           // a backslash at the very end
      {R"("unterminated)", "unterminated"},
      {R"("a"b")", "a"},                 // the closing quote ends the value
  };
  for (const Case& c : cases) EXPECT_EQ(ini_unquote(c.quoted), c.value) << c.quoted;
}

TEST(IniNumbers, ReadBackExactly) {
  // Includes the smallest positive double, 5e-324, and both zeros. The last literal, 2^53 + 1, has
  // no exact double and is rounded to 9007199254740992 before the test runs.
  const std::vector<double> values = {
      0.0, -0.0, 1, -1, 0.1, 1.0 / 3, -2.5, 1000, 100000, 1e300, 5e-324, -1e-300,
      std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(), 9007199254740993.0,
  };
  MemoryIni ini;
  ini.open("n.ini");
  for (size_t i = 0; i < values.size(); ++i) ini.write_real("n", numbered("k", i), values[i]);
  // NaN is kept out of the list because a NaN has many bit patterns, and just being NaN is asked
  // of it.
  ini.write_real("n", "nan", std::nan(""));
  ASSERT_TRUE(ini.close());
  ini.open("n.ini");
  for (size_t i = 0; i < values.size(); ++i) {
    // The default is not among the values, so a key that is missing or unreadable cannot pass by
    // luck.
    const double back = ini.read_real("n", numbered("k", i), 12345);
    EXPECT_TRUE(same_bits(back, values[i])) << values[i] << " read back as " << back;
  }
  EXPECT_TRUE(std::isnan(ini.read_real("n", "nan", 0)));
}

TEST(IniNumbers, WholeNumbersAreWrittenPlainly) {
  MemoryIni ini;
  ini.open("n.ini");
  ini.write_real("score", "coins1", 1000);
  ini.write_real("score", "score1tobesent", -1);
  ini.write_real("check", "date", 46023);
  ASSERT_TRUE(ini.close());
  // No decimal point or exponent for whole numbers, and a blank line between sections but none at
  // the end.
  EXPECT_EQ(ini.files["n.ini"], "[score]\ncoins1=1000\nscore1tobesent=-1\n\n[check]\ndate=46023\n");
}

TEST(IniNumbers, HandWrittenTextReadsAsANumberOrTheDefault) {
  struct Case {
    std::string text;
    double value;
  };
  const double def = -77;
  // The whole text must be a number: "12abc" gives -77, not 12. Quotes and outer spaces are
  // allowed, while hex, a decimal comma and a value too large for a double give the default.
  const std::vector<Case> cases = {
      {"12", 12},      {"  12  ", 12},   {"+5", 5},       {"-5", -5},       {"1e3", 1000},
      {"0.5", 0.5},    {"\"7\"", 7},     {"\" 8 \"", 8},  {"", def},        {"abc", def},
      {"12abc", def},  {"1 2", def},     {"0x10", def},   {"1e999", def},   {"--1", def},
      {"+-1", def},    {"+", def},       {"\"\"", def},   {"1,5", def},
  };
  for (const Case& c : cases) {
    MemoryIni ini;
    // The line is put together by hand because write_string would add quotes, and bare text is
    // what is tested.
    ini.files["h.ini"] = "[s]\nk=" + c.text + "\n";
    ini.open("h.ini");
    EXPECT_EQ(ini.read_real("s", "k", def), c.value) << c.text;
  }
}

TEST(IniFormat, HandWrittenFilesAreRead) {
  const std::string file =
      "; a comment\r\n"
      "orphan=1\r\n"
      "\r\n"
      "  [ score ]  \r\n"
      "  coins1  =  1500  \r\n"
      "name = KDX the Great \r\n"
      "quoted = \"  padded  \" ; trailing words are ignored\r\n"
      "open = \"no closing quote\r\n"
      "# another comment\r\n"
      "Coins1=9\r\n"
      "coins1=2000\r\n"
      "not a pair\r\n"
      "=no key\r\n"
      "empty=\r\n"
      "[Score]\r\n"
      "coins1=3\r\n"
      "[empty section]\r\n"
      "[score]\r\n"
      "later=yes\r\n";
  MemoryIni ini;
  ini.files["h.ini"] = file;
  ASSERT_TRUE(ini.open("h.ini"));
  // Stray lines are not damage in a file that has a section header.
  EXPECT_FALSE(ini.damaged());
  struct Case {
    std::string section, key;
    bool exists;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"score", "coins1", true, "1500"},              // trimmed; the first of two wins
      {"score", "name", true, "KDX the Great"},       // a bare value is read as it stands
      {"score", "quoted", true, "  padded  "},
      {"score", "open", true, "no closing quote"},
      {"score", "Coins1", true, "9"},                 // names are case-sensitive
      {"Score", "coins1", true, "3"},
      {"score", "empty", true, ""},
      {"score", "later", true, "yes"},                // a repeated header continues the section
      {"", "orphan", false, ""},                      // above every header: no section
      {"score", "not a pair", false, ""},
      {"score", "", false, ""},
      {"score", "; a comment", false, ""},
      {"SCORE", "coins1", false, ""},
  };
  // For a missing key both calls must agree: key_exists says no and the default comes back. A key
  // with an empty value exists, so it gives "" and not "def".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section + "/" + c.key);
    EXPECT_EQ(ini.key_exists(c.section, c.key), c.exists);
    EXPECT_EQ(ini.read_string(c.section, c.key, "def"), c.exists ? c.value : "def");
  }
  EXPECT_TRUE(ini.section_exists("empty section"));
  EXPECT_TRUE(ini.section_exists("Score"));
  EXPECT_FALSE(ini.section_exists("items"));
  // The orphan line at the top must not create a section without a name.
  EXPECT_FALSE(ini.section_exists(""));
}

TEST(IniFormat, RewritingKeepsTheRestOfTheFile) {
  MemoryIni ini;
  ini.files["s.ini"] =
      "; kept\n"
      "orphan = \"as \\q typed\"\n"
      "[score]\n"
      "coins1=1000   \n"
      "name=\"KDX\"\n"
      "odd line\n"
      "\n"
      "[items]\n"
      "mball1=2\n";
  ini.open("s.ini");
  ini.write_real("score", "coins1", 750);
  ini.write_real("score", "score1", 10);  // a new key goes before the blank line
  ini.write_string("hscore", "name10", "Bo");
  ASSERT_TRUE(ini.close());
  // The changed line is written anew and loses its trailing spaces. Lines nobody set keep their
  // exact text, even the odd one and the unknown escape.
  EXPECT_EQ(ini.files["s.ini"],
            "; kept\n"
            "orphan = \"as \\q typed\"\n"
            "[score]\n"
            "coins1=750\n"
            "name=\"KDX\"\n"
            "odd line\n"
            "score1=10\n"
            "\n"
            "[items]\n"
            "mball1=2\n"
            "\n"
            "[hscore]\n"
            "name10=\"Bo\"\n");
}

// A comment may follow a bare value after a space or a tab; glued to the
// value, `;` and `#` are part of it. Rewriting keeps the comment.
TEST(IniFormat, ACommentAfterABareValueIsNotPartOfIt) {
  const struct {
    const char* line;
    const char* value;
  } cases[] = {
      {"k = 1        ; 0: the service is away", "1"},
      {"k = 1\t# tab", "1"},
      {"k = KDX the Great ; who", "KDX the Great"},
      {"k = https://a.example/#top", "https://a.example/#top"},
      {"k = a;b", "a;b"},
      {"k = ; only a comment", ""},
  };
  for (const auto& c : cases) {
    MemoryIni ini;
    ini.files["c.ini"] = std::string("[s]\n") + c.line + "\nother=2\n";
    ini.open("c.ini");
    EXPECT_EQ(ini.read_string("s", "k", "missing"), c.value) << c.line;
    // Changing another key forces a rewrite; without a change, close() would leave the file alone
    // and the second read would prove nothing.
    ini.write_real("s", "other", 3);
    ASSERT_TRUE(ini.close());
    ini.open("c.ini");
    EXPECT_EQ(ini.read_string("s", "k", "missing"), c.value) << "rewritten: " << c.line;
    ini.close();
  }
  MemoryIni ini;
  ini.files["c.ini"] = "[s]\nk = 1 ; note\nother=2\n";
  ini.open("c.ini");
  ini.write_real("s", "other", 3);
  ASSERT_TRUE(ini.close());
  EXPECT_EQ(ini.files["c.ini"], "[s]\nk = 1 ; note\nother=3\n") << "the comment stays";
  // Here the commented key itself is set, which replaces its whole line, comment included.
  ini.files["c.ini"] = "[s]\nk = 1 ; note\n";
  ini.open("c.ini");
  ini.write_real("s", "k", 2);
  ASSERT_TRUE(ini.close());
  EXPECT_EQ(ini.files["c.ini"], "[s]\nk=2\n") << "a value set anew is written plainly";
}

// Many sections: every one is found, a repeated header still continues its
// section, and writing back keeps the file's order. With a linear look-up
// for each header, this file alone took minutes to read.
TEST(IniFormat, TwoHundredThousandSectionsReadAndWriteBackInOrder) {
  constexpr size_t kSections = 200000;
  std::string text;
  // Counts down from 199999 to 0, testing before the decrement because size_t cannot go below
  // zero. The falling order would reveal a writer that sorted the sections.
  for (size_t i = kSections; i-- > 0;) text += "[" + numbered("s", i) + "]\nk=" + std::to_string(i) + "\n";
  text += "[s7]\nlater=1\n";
  IniDocument doc = IniDocument::parse(text);
  // A sample of about 200 sections is enough here; the count at the end covers the rest.
  for (size_t i = 0; i < kSections; i += 997)
    ASSERT_EQ(*doc.find(numbered("s", i), "k"), std::to_string(i));
  ASSERT_NE(doc.find("s7", "later"), nullptr);
  EXPECT_TRUE(doc.set_number("new", "k", 1));
  const std::string out = doc.serialise();
  EXPECT_EQ(out.find("[s199999]\nk=199999\n"), 0u) << "the first section first";
  EXPECT_LT(out.find("[s1]\n"), out.find("[s0]\n"));
  EXPECT_EQ(out.size() - out.rfind("[new]\nk=1\n"), std::strlen("[new]\nk=1\n"))
      << "a new section at the end";
  // One pair for each section, plus "later" in s7 and "k" in the new section, makes 200002.
  EXPECT_EQ(IniDocument::parse(out).pairs().size(), kSections + 2);
}

TEST(IniStorage, AFileIsOnlyRewrittenWhenSomethingChanged) {
  MemoryIni ini;
  const std::string file = "[options]\nmusic=1\nname=\"KDX\"\n; note\n";
  ini.files["o.ini"] = file;
  ini.fail_writes = true;  // any write would make close() fail
  ini.open("o.ini");
  // Both writes repeat what the file holds, so close() has nothing to write and the failing
  // storage is not touched.
  ini.write_real("options", "music", 1);
  ini.write_string("options", "name", "KDX");
  EXPECT_TRUE(ini.close());
  ini.open("o.ini");
  // A real change must fail, which shows that the success above came from not writing.
  ini.write_real("options", "music", 0);
  EXPECT_FALSE(ini.close());
  EXPECT_EQ(ini.files["o.ini"], file);
}

TEST(IniStorage, WritesWithNamesThatCannotBeReadBackAreIgnored) {
  struct Case {
    std::string section, key;
  };
  // Each name would read back as something else or is outside the allowed characters. The key
  // "a=b", for example, would be split at its first '=' and come back as the key "a".
  const std::vector<Case> cases = {
      {"s", ""},    {"s", "a=b"},  {"s", " a"},   {"s", "a "},  {"s", "[a"},
      {"s", ";a"},  {"s", "#a"},   {"s", "a\nb"}, {"s", "\xC3\xA9"}, {"", "k"},
      {"a]b", "k"}, {"[a", "k"},   {" s", "k"},   {"s\n", "k"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.section + "/" + c.key));
    MemoryIni ini;
    ini.open("n.ini");
    ini.write_string(c.section, c.key, "x");
    ini.write_real(c.section, c.key, 1);
    // A good write among the refused ones must still be saved, and it must be all that the file
    // holds.
    ini.write_string("ok section", "ok key-1.x", "y");
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(ini.files["n.ini"], "[ok section]\nok key-1.x=\"y\"\n");
  }
}

TEST(IniStorage, ReadsAndWritesNeedAnOpenFile) {
  MemoryIni ini;
  ini.files["a.ini"] = "[s]\nk=1\n";
  // The stored value is 1, so getting 5 shows that files are not read before open().
  EXPECT_EQ(ini.read_real("s", "k", 5), 5);
  ini.write_real("s", "k", 2);
  EXPECT_TRUE(ini.close());
  EXPECT_EQ(ini.files["a.ini"], "[s]\nk=1\n");

  ini.open("a.ini");
  ini.write_real("s", "k", 3);
  ini.open("b.ini");  // opening another file first saves the open one
  EXPECT_EQ(ini.files["a.ini"], "[s]\nk=3\n");
  // b.ini starts empty, so nothing of a.ini may still be visible.
  EXPECT_FALSE(ini.key_exists("s", "k"));
  ini.close();
  EXPECT_EQ(ini.read_real("s", "k", 5), 5);
}

TEST(IniDamage, FilesThatAreNotIniAtAll) {
  struct Case {
    std::string what, text;
    bool damaged;
  };
  // A NUL byte marks even a file with a good header as damaged. Its length, 16, is given because
  // the constructor would otherwise stop at that byte and leave it out.
  const std::vector<Case> cases = {
      {"empty", "", false},
      {"blank lines", " \n\t\r\n\n", false},
      {"only comments", "; nothing yet\n# at all\n", false},
      {"a save", "[check]\ninit=1\n", false},
      {"garbage around a section", "\x89PNG\n[s]\n\xFF\xFE=\n", false},
      {"a NUL byte", std::string("[check]\ninit=1\n\0", 16), true},
      {"binary without a header", "\x89PNG\r\n\x1A\n\xFF\xD8\xFF", true},
      {"pairs without a section", "init=1\ncoins1=5\n", true},
      {"text without a header", "hello world\n", true},
      {"an empty header is none", "[]\nk=1\n", true},
  };
  for (const Case& c : cases) EXPECT_EQ(ini_damaged(c.text), c.damaged) << c.what;
}

TEST(IniDamage, ADamagedFileIsSetAsideAndTheStorageStartsEmpty) {
  MemoryIni ini;
  ini.files["save.ini"] = "old junk";
  ini.files["save.ini.damaged"] = "older junk";
  // Opening succeeds although the content is bad: the storage can be used at once, and damaged()
  // reports what happened.
  ASSERT_TRUE(ini.open("save.ini"));
  EXPECT_TRUE(ini.damaged());
  EXPECT_FALSE(ini.section_exists("check"));
  // The file is moved away on open, before anything new is written.
  EXPECT_EQ(ini.files.count("save.ini"), 0u);
  EXPECT_EQ(ini.files["save.ini.damaged"], "old junk");  // the newest one is kept
  ini.write_real("check", "init", 1);
  ASSERT_TRUE(ini.close());

  ASSERT_TRUE(ini.open("save.ini"));
  // The flag describes the latest open, so a good file clears it.
  EXPECT_FALSE(ini.damaged());
  EXPECT_EQ(ini.read_real("check", "init", -1), 1);
  ini.close();
}

TEST(IniDamage, ADamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
  MemoryIni ini;
  ini.files["save.ini"] = std::string("\0\0\0", 3);
  // Must be set before open(), since that is where the damaged file is set aside.
  ini.fail_writes = true;
  EXPECT_FALSE(ini.open("save.ini"));
  // Writing works again from here, so close() can fail only because the open before it did.
  ini.fail_writes = false;
  ini.write_real("check", "init", 1);
  EXPECT_FALSE(ini.close());
  EXPECT_EQ(ini.files["save.ini"], std::string("\0\0\0", 3));
}

TEST(IniStorage, AFailedWriteKeepsTheOldFile) {
  MemoryIni ini;
  ini.files["save.ini"] = "[score]\ncoins1=1000\n";
  ini.open("save.ini");
  ini.write_real("score", "coins1", 0);
  // Set after write_real(), because the value waits in memory until close().
  ini.fail_writes = true;
  EXPECT_FALSE(ini.close());
  EXPECT_EQ(ini.files["save.ini"], "[score]\ncoins1=1000\n");
}

// --- Real files

class FileIniTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name is part of the folder, so tests do not share files, and what a broken run
    // left is removed next.
    dir = fs::path(testing::TempDir()) / (std::string("tb_ini_") + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string slurp(const fs::path& p) {
    // Binary mode stops line ends from being translated, so checks see the exact bytes.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void spit(const fs::path& p, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the test goes on.
    std::ofstream(p, std::ios::binary) << text;
  }

  fs::path dir;
};

TEST_F(FileIniTest, WritesAndReadsBack) {
  FileIni ini(dir.string());
  ASSERT_TRUE(ini.open("save.ini"));
  ini.write_string("hscore", "name10", all_bytes());
  ini.write_real("score", "coins1", 1234.5);
  ASSERT_TRUE(ini.close());
  // The temporary file must be gone after a good save, having taken the place of the real one.
  EXPECT_FALSE(fs::exists(dir / "save.ini.tmp"));

  FileIni again(dir.string());
  ASSERT_TRUE(again.open("save.ini"));
  EXPECT_EQ(again.read_string("hscore", "name10", ""), all_bytes());
  EXPECT_EQ(again.read_real("score", "coins1", 0), 1234.5);
  again.close();
}

TEST_F(FileIniTest, AMissingFileStartsEmptyAndItsFolderIsMadeOnWrite) {
  const fs::path sub = dir / "per-user" / "data";
  // The other tests give the folder without a slash at the end; both forms must work.
  FileIni ini(sub.string() + "/");
  ASSERT_TRUE(ini.open("save.ini"));
  EXPECT_FALSE(ini.damaged());
  EXPECT_EQ(ini.read_real("check", "init", -1), -1);
  EXPECT_TRUE(ini.close());
  EXPECT_FALSE(fs::exists(sub / "save.ini"));  // nothing written, nothing made

  ini.open("save.ini");
  ini.write_real("check", "init", 1);
  ASSERT_TRUE(ini.close());
  EXPECT_EQ(slurp(sub / "save.ini"), "[check]\ninit=1\n");
}

TEST_F(FileIniTest, AFailedWriteLeavesTheOldFileWhole) {
  const std::string old = "[score]\ncoins1=1000\n";
  spit(dir / "save.ini", old);
  fs::create_directory(dir / "save.ini.tmp");  // the temporary file cannot be made
  FileIni ini(dir.string());
  ASSERT_TRUE(ini.open("save.ini"));
  ini.write_real("score", "coins1", 5);
  EXPECT_FALSE(ini.close());
  EXPECT_EQ(slurp(dir / "save.ini"), old);
  // The directory in the way was not made by the storage, so cleaning up must not remove it.
  EXPECT_TRUE(fs::is_directory(dir / "save.ini.tmp"));
}

TEST_F(FileIniTest, AFailedRenameLeavesNoTemporaryFile) {
  FileIni ini(dir.string());
  ASSERT_TRUE(ini.open("save.ini"));
  ini.write_real("check", "init", 1);
  // Made after open(), which would itself fail on a directory. It has something inside because a
  // rename may replace an empty one on some systems.
  fs::create_directories(dir / "save.ini" / "in the way");  // the rename cannot replace it
  EXPECT_FALSE(ini.close());
  EXPECT_FALSE(fs::exists(dir / "save.ini.tmp"));
  EXPECT_TRUE(fs::exists(dir / "save.ini" / "in the way"));
}

TEST_F(FileIniTest, ADamagedFileIsRenamedAside) {
  // The literal is split because the E after \x7F is a hex digit and would be read as part of the
  // escape. The 11 bytes are 4, then 3 zeros, then "junk".
  const std::string junk = std::string("\x7F" "ELF\0\0\0junk", 11);
  spit(dir / "save.ini", junk);
  spit(dir / "save.ini.damaged", "an older one");
  FileIni ini(dir.string());
  ASSERT_TRUE(ini.open("save.ini"));
  EXPECT_TRUE(ini.damaged());
  EXPECT_FALSE(fs::exists(dir / "save.ini"));
  EXPECT_EQ(slurp(dir / "save.ini.damaged"), junk);
  ini.write_real("check", "init", 1);
  ASSERT_TRUE(ini.close());
  EXPECT_EQ(slurp(dir / "save.ini"), "[check]\ninit=1\n");
}

TEST_F(FileIniTest, AFileThatCannotBeReadIsNotReplaced) {
  fs::create_directory(dir / "save.ini");  // exists, but reading it fails
  FileIni ini(dir.string());
  EXPECT_FALSE(ini.open("save.ini"));
  ini.write_real("check", "init", 1);
  EXPECT_FALSE(ini.close());
  EXPECT_TRUE(fs::is_directory(dir / "save.ini"));
}

TEST_F(FileIniTest, NamesMustBePlainFileNames) {
  FileIni ini(dir.string());
  for (const std::string name : {"", ".", "..", "sub/save.ini", "../save.ini"}) {
    EXPECT_FALSE(ini.open(name)) << name;
    ini.write_real("check", "init", 1);
    EXPECT_FALSE(ini.close()) << name;
  }
  // A refused name must leave neither a file nor the "sub" folder behind.
  EXPECT_TRUE(fs::is_empty(dir));
}

// --- Bad input

// Bytes that INI lines are made of, more often than chance would give them.
char fuzz_byte(std::mt19937& rng) {
  static constexpr char kSyntax[] = "[]=\"\\\n\r;# xk0";
  // One random number makes both choices: the remainder by 3 picks the branch, and the bits from 8
  // up pick the byte.
  const unsigned r = rng();
  // The minus one leaves out the literal's closing NUL, so zero bytes come from the plain random
  // branch alone.
  if (r % 3 == 0) return kSyntax[(r >> 8) % (sizeof kSyntax - 1)];
  return static_cast<char>((r >> 8) & 0xFF);
}

std::string fuzz_text(std::mt19937& rng, size_t max_len) {
  std::string s(rng() % (max_len + 1), ' ');
  for (char& c : s) c = fuzz_byte(rng);
  return s;
}

std::string mutate(std::string s, std::mt19937& rng) {
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < edits; ++i) {
    // An empty string gets place 0, since a remainder by zero is undefined. Inserting works there,
    // while replacing and erasing are skipped.
    const size_t at = s.empty() ? 0 : rng() % s.size();
    switch (rng() % 3) {
      case 0: if (!s.empty()) s[at] = fuzz_byte(rng); break;
      case 1: s.insert(at, 1, fuzz_byte(rng)); break;
      // Asks for 1 to 8 bytes; erase stops at the end of the string if fewer are left.
      case 2: if (!s.empty()) s.erase(at, 1 + rng() % 8); break;
    }
  }
  return s;
}

// Whatever the bytes, parsing does not crash, what it writes back means the
// same and is stable, and a value written into it reads back.
void check_any_text(const std::string& text, std::mt19937& rng, int iteration) {
  const bool damaged = ini_damaged(text);
  const IniDocument doc = IniDocument::parse(text);
  const std::string once = doc.serialise();
  const IniDocument again = IniDocument::parse(once);
  // The first rewrite may differ from the input in its bytes, so the pairs are compared. The
  // second must match the first exactly.
  ASSERT_EQ(again.pairs(), doc.pairs()) << "iteration " << iteration;
  ASSERT_EQ(again.serialise(), once) << "iteration " << iteration;

  MemoryIni ini;
  ini.files["f.ini"] = text;
  ASSERT_TRUE(ini.open("f.ini"));
  ASSERT_EQ(ini.damaged(), damaged);
  const std::string value = fuzz_text(rng, 40);
  ini.write_string("zz fuzz", "k", value);
  // The value does not matter; the read just has to survive whatever stands there.
  ini.read_real("score", "coins1", 0);
  ASSERT_TRUE(ini.close());
  ini.open("f.ini");
  ASSERT_EQ(ini.read_string("zz fuzz", "k", "missing"), value) << "iteration " << iteration;
  // A damaged file is set aside on open, so the new pair stands alone. Otherwise it follows all
  // the old ones, as a new section goes at the end.
  auto expected = damaged ? std::vector<IniDocument::Pair>{} : doc.pairs();
  expected.push_back({"zz fuzz", "k", value});
  ASSERT_EQ(IniDocument::parse(ini.files["f.ini"]).pairs(), expected) << "iteration " << iteration;
}

TEST(IniFuzz, RandomBytesNeverBreakTheParser) {
  std::mt19937 rng(20240601);
  for (int i = 0; i < 3000; ++i) {
    check_any_text(fuzz_text(rng, 300), rng, i);
    // A failed ASSERT leaves just the helper it is in, so the loop has to stop itself here.
    if (HasFatalFailure()) return;
  }
}

TEST(IniFuzz, MutatedSavesNeverBreakTheParser) {
  MemoryIni ini;
  ini.open("save.ini");
  ini.write_real("check", "init", 1);
  ini.write_string("score", "coins", std::string("\x5F\x60\x61", 3));
  ini.write_real("score", "coins1", 1000);
  ini.write_string("hscore", "name10", "KDX \"the\" \\ best\n");
  ini.write_string("hscore", "score10", "100000");
  ini.close();
  // The saved text gets a comment, a line that is no pair and a Windows line end, so the edits
  // also hit things the writer does not make.
  const std::string save = "; hand note\n" + ini.files["save.ini"] + "odd line\r\n";
  std::mt19937 rng(77);
  for (int i = 0; i < 3000; ++i) {
    check_any_text(mutate(save, rng), rng, i);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace eng

// The save file as start-up and the save routines leave it: its layout, the
// guarded values' checks and messages, the resets, the fix-ups.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "save/save.h"
#include "shell/catalogue.h"
#include "tests/save/save_support.h"

namespace {

using namespace savetest;
using test::Harness;

// One saved value and its two copies in the same section: text_key holds it enciphered, plain_key
// as a bare number. The check number opens the message shown when the copies disagree; -1 marks
// the pending score, which is reset without one.
struct GuardedRow {
  int check;  // -1: none
  const char* section;
  const char* text_key;
  const char* plain_key;
  double first_run;
};

// The layout as designed, written out here rather than taken from the code.
const GuardedRow kGuardedRows[] = {
    {0, "score", "score", "score1", 0},
    {1, "score", "coins", "coins1", 1000},
    {-1, "score", "scoretobesent", "score1tobesent", -1},
    {3, "items", "slot01", "slot11", -2},
    {4, "items", "slot02", "slot12", -2},
    {5, "items", "slot03", "slot13", -2},
    {6, "items", "mball", "mball1", 0},
    {7, "items", "capture", "capture1", 0},
    {8, "items", "destroy", "destroy1", 0},
    {9, "items", "long", "long1", 0},
    {10, "items", "safe", "safe1", 0},
    {11, "items", "fire", "fire1", 0},
    {12, "items", "2x", "2x1", 0},
    {13, "items", "attract", "attract1", 0},
    {14, "items", "redspeed", "redspeed1", 0},
    {15, "items", "extralife", "extralife1", 0},
    {16, "items", "extrahealth", "extrahealth1", 0},
    {17, "items", "protection", "protection1", 0},
    {18, "bar", "speed", "speed1", 0},
    {19, "bar", "time", "time1", 0},
    {20, "bar", "lucky", "lucky1", 0},
};

// The cast drops any fraction, so -2.0 becomes "-2", the form in which the file's values are
// compared.
std::string whole(double v) { return std::to_string(static_cast<long long>(v)); }

// Keeps the file's order, so a comparison also checks the order of the sections. Only a bracket at
// the start of a line counts, not one inside a value.
std::vector<std::string> section_headers(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] == '[') out.push_back(line);
  return out;
}

// The match is a substring of the line, so one word can remove both copies: "capture" drops
// capture= and capture1= alike.
std::string without_lines_containing(const std::string& text, const std::string& what) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.find(what) == std::string::npos) out += line + "\n";
  return out;
}

// The start common to all the messages. The coins message adds details after it, which is why some
// tests compare only the beginning.
std::string message(int check) { return std::to_string(check) + damaged_message(); }

TEST(SaveFile, FirstRunWritesEveryKeyAndTheTenDefaultRowsAndTheNextStartIsSilent) {
  // The first-run balance depends on the platform kind: 1000 on kind 0 and 5000 on kind 8. Other
  // first-run values are the same on both.
  for (const auto& [kind, coins] : {std::pair{0, 1000.0}, std::pair{8, 5000.0}}) {
    Harness::Config c;
    c.platform_kind = kind;
    Harness h(c);
    const std::string file = h.save_file();
    const Pairs p = pairs_of(file);
    EXPECT_EQ(section_headers(file), (std::vector<std::string>{"[check]", "[options]", "[score]",
                                                               "[items]", "[bar]", "[hscore]"}));
    EXPECT_EQ(plain(p, "check", "init"), "1");
    EXPECT_EQ(plain(p, "check", "date"), "46023");  // 1 January 2026
    for (const char* k : {"music", "sfx", "autorefill"})
      EXPECT_EQ(plain(p, "options", k), "1") << k;
    EXPECT_EQ(plain(p, "options", "ingametuto"), "0");
    for (const GuardedRow& r : kGuardedRows) {
      const double v = r.check == 1 ? coins : r.first_run;
      EXPECT_EQ(deciphered(p, r.section, r.text_key), whole(v)) << r.text_key;
      EXPECT_EQ(plain(p, r.section, r.plain_key), whole(v)) << r.plain_key;
    }
    for (int row = 0; row < 10; ++row) {
      const std::string d = std::to_string(row);
      // Row 0 gets 100000 and each row below 10000 less, down to 10000 in row 9.
      const std::string score = whole(100000 - 10000 * row);
      // The digit before the row tells the copies apart: name10 is the plain name of row 0, not a
      // row ten, and name00 is its enciphered twin.
      EXPECT_EQ(plain(p, "hscore", "name1" + d), "KDX");
      EXPECT_EQ(deciphered(p, "hscore", "name0" + d), "KDX");
      EXPECT_EQ(plain(p, "hscore", "score1" + d), score);
      EXPECT_EQ(deciphered(p, "hscore", "score0" + d), score);
    }
    // 2 check keys, 4 options, 2 for each of the 21 guarded rows and 4 for each of the 10 table
    // rows make 88.
    EXPECT_EQ(p.size(), 2u + 4u + 2u * std::size(kGuardedRows) + 40u) << "no other keys";
    EXPECT_EQ(h.g().g_TotalCoins, coins);
    EXPECT_TRUE(h.dialogs().messages.empty());

    // A second harness started on the same text stands for the next launch. Comparing the whole
    // file catches a reordered or reformatted line as well as a changed value.
    Harness again(with_save(file, kind));
    EXPECT_TRUE(again.dialogs().messages.empty());
    EXPECT_EQ(again.save_file(), file) << "a clean start rewrites nothing";
    EXPECT_EQ(again.g().g_TotalCoins, coins);
    EXPECT_EQ(again.g().g_HighScoreTable[9][1], "10000");
  }
}

TEST(SaveFile, EditingOnlyTheCoinsNumberResetsTheBalanceWithMessageOneAndItsDetails) {
  for (const auto& [kind, reset] : {std::pair{0, 1000.0}, std::pair{8, 5000.0}}) {
    // Both copies are first set to 3333, then the plain one alone to 4242. The message thus shows
    // which is which: # and tc carry the enciphered copy, v0 the plain one. Neither survives, as
    // the balance returns to the platform's first-run amount.
    std::string file = set_guarded(first_run_file(kind), "score", "coins", "coins1", 3333);
    file = set_number(file, "score", "coins1", 4242);
    Harness h(with_save(file, kind));
    ASSERT_EQ(h.dialogs().messages, std::vector<std::string>{message(1) + "#3333 tc=3333 v0=4242"});
    EXPECT_EQ(h.g().g_TotalCoins, reset);
    const Pairs p = pairs_of(h.save_file());
    EXPECT_EQ(deciphered(p, "score", "coins"), whole(reset));
    EXPECT_EQ(plain(p, "score", "coins1"), whole(reset));

    // The reset has to reach both copies on file, or this start would complain again.
    Harness next(with_save(h.save_file(), kind));
    EXPECT_TRUE(next.dialogs().messages.empty());
    EXPECT_EQ(next.g().g_TotalCoins, reset);
  }
}

// The check compares the two copies with each other, so a matching pair within range loads as it
// stands. Several values sit on the edge of their range: -1 and 10 for slots, 6 for extra health.
// 259 is 1*256+3, a packed value with both fields filled, and lucky may be negative.
TEST(SaveFile, BothCopiesEditedAlikeAreAccepted) {
  using Get = std::function<double(const tb::Globals&)>;
  const struct Case {
    const char *section, *text_key, *plain_key;
    double value;
    Get get;
  } cases[] = {
      {"score", "coins", "coins1", 777, [](const tb::Globals& g) { return g.g_TotalCoins; }},
      {"score", "score", "score1", 4321, [](const tb::Globals& g) { return g.g_Score; }},
      {"items", "slot01", "slot11", -1, [](const tb::Globals& g) { return g.g_BoughtSlot[0]; }},
      {"items", "slot03", "slot13", 10, [](const tb::Globals& g) { return g.g_BoughtSlot[2]; }},
      {"items", "capture", "capture1", 259,
       [](const tb::Globals& g) { return g.g_BoughtBallCapture; }},
      {"items", "extrahealth", "extrahealth1", 6,
       [](const tb::Globals& g) { return g.g_BarExtraHealth; }},
      {"bar", "speed", "speed1", 2, [](const tb::Globals& g) { return g.g_BarExtraSpeed; }},
      {"bar", "lucky", "lucky1", -7, [](const tb::Globals& g) { return g.g_BarExtraLucky; }},
  };
  const std::string fresh = first_run_file();
  for (const Case& c : cases) {
    Harness h(with_save(set_guarded(fresh, c.section, c.text_key, c.plain_key, c.value)));
    EXPECT_TRUE(h.dialogs().messages.empty()) << c.text_key;
    EXPECT_EQ(c.get(h.g()), c.value) << c.text_key;
  }
}

// A stored 5 becomes 3 and adds 4500 coins, a stored 4 becomes 3 and adds 1500, and 3 or less
// stays as it is. Starting from 2000 coins, not the default 1000, shows that the amount is added
// to the loaded balance: 6500 and 3500.
TEST(SaveFile, OldBatSpeedLevelsBecomeLevelThreeWithCoinsAndAreSavedAtOnce) {
  const struct { double speed, coins_added; } cases[] = {{5, 4500}, {4, 1500}, {3, 0}, {0, 0}};
  std::string fresh = set_guarded(first_run_file(), "score", "coins", "coins1", 2000);
  for (const auto& c : cases) {
    Harness h(with_save(set_guarded(fresh, "bar", "speed", "speed1", c.speed)));
    EXPECT_TRUE(h.dialogs().messages.empty());
    EXPECT_EQ(h.g().g_BarExtraSpeed, std::min(c.speed, 3.0)) << c.speed;
    EXPECT_EQ(h.g().g_TotalCoins, 2000 + c.coins_added) << c.speed;
    // Level and coins must both be on file after the start. If the old level stayed there, the
    // next start would add the coins a second time.
    const Pairs p = pairs_of(h.save_file());
    EXPECT_EQ(deciphered(p, "bar", "speed"), whole(std::min(c.speed, 3.0)));
    EXPECT_EQ(plain(p, "bar", "speed1"), whole(std::min(c.speed, 3.0)));
    EXPECT_EQ(deciphered(p, "score", "coins"), whole(2000 + c.coins_added));
    EXPECT_EQ(plain(p, "score", "coins1"), whole(2000 + c.coins_added));
  }
}

// Unlike values that are reset with a message, these two counts are clamped to 0..9 in silence: 12
// becomes 9 and -1 becomes 0. Counts already in range, such as 9 and 4, pass unchanged.
TEST(SaveFile, MultiballAndSlowerBallCountsAreBroughtIntoRangeAndSaved) {
  const struct {
    const char *text_key, *plain_key;
    double on_file, loaded;
  } cases[] = {
      {"mball", "mball1", 12, 9},       {"mball", "mball1", -1, 0},      {"mball", "mball1", 9, 9},
      {"redspeed", "redspeed1", 15, 9}, {"redspeed", "redspeed1", 4, 4},
  };
  const std::string fresh = first_run_file();
  for (const auto& c : cases) {
    Harness h(with_save(set_guarded(fresh, "items", c.text_key, c.plain_key, c.on_file)));
    EXPECT_TRUE(h.dialogs().messages.empty()) << c.text_key << " " << c.on_file;
    const double got =
        std::string(c.text_key) == "mball" ? h.g().g_BoughtMultiball : h.g().g_BoughtReduceSpeed;
    EXPECT_EQ(got, c.loaded) << c.text_key << " " << c.on_file;
    const Pairs p = pairs_of(h.save_file());
    EXPECT_EQ(deciphered(p, "items", c.text_key), whole(c.loaded));
    EXPECT_EQ(plain(p, "items", c.plain_key), whole(c.loaded));
  }
}

// The matching pair of 500 is loaded first as a control. Both damaged forms then make the copies
// differ, 500 against 900 and 0 against 1, and the value falls to -1, which is also its first-run
// value.
TEST(SaveFile, AnEditedPendingScoreReadsAsMinusOneWithoutAMessage) {
  const std::string pending =
      set_guarded(first_run_file(), "score", "scoretobesent", "score1tobesent", 500);
  {
    Harness kept(with_save(pending));
    EXPECT_EQ(kept.g().g_ScoreToBeSent, 500);
  }
  const std::string cases[] = {
      set_number(pending, "score", "score1tobesent", 900),
      without_lines_containing(pending, "tobesent"),  // plain default 1, text 0
  };
  for (const std::string& file : cases) {
    Harness h(with_save(file));
    EXPECT_TRUE(h.dialogs().messages.empty());
    EXPECT_EQ(h.g().g_ScoreToBeSent, -1);
    const Pairs p = pairs_of(h.save_file());
    EXPECT_EQ(deciphered(p, "score", "scoretobesent"), "-1");
    EXPECT_EQ(plain(p, "score", "score1tobesent"), "-1");
  }
}

TEST(SaveFile, ASlotThatFailsItsCheckIsLockedAndBothCopiesSayLocked) {
  // The enciphered copy says 5 and the plain one 7. Neither is believed: slot 2 goes to -2, its
  // first-run value, under check number 4.
  std::string file = set_guarded(first_run_file(), "items", "slot02", "slot12", 5);
  file = set_number(file, "items", "slot12", 7);
  Harness h(with_save(file));
  EXPECT_EQ(h.dialogs().messages, std::vector<std::string>{message(4)});
  EXPECT_EQ(h.g().g_BoughtSlot[1], -2);
  const Pairs p = pairs_of(h.save_file());
  EXPECT_EQ(deciphered(p, "items", "slot02"), "-2");
  EXPECT_EQ(plain(p, "items", "slot12"), "-2");
}

TEST(SaveFile, EachGuardedValueIsCheckedOnItsOwnWithItsNumber) {
  const std::string fresh = first_run_file();
  for (const GuardedRow& r : kGuardedRows) {
    // The pending score has no number and gives no message, so it is left to its own test.
    if (r.check < 0) continue;
    // Raising the plain copy by one is enough to make the pair differ, whatever the first-run
    // value is.
    Harness h(with_save(set_number(fresh, r.section, r.plain_key, r.first_run + 1)));
    ASSERT_EQ(h.dialogs().messages.size(), 1u) << r.plain_key;
    // rfind with position 0 tests only the start of the text, so the coins message passes despite
    // its added details.
    EXPECT_EQ(h.dialogs().messages[0].rfind(message(r.check), 0), 0u)
        << r.plain_key << ": " << h.dialogs().messages[0];
  }
  // Several damaged values: one message each, in the file's order, and the
  // start goes on after each.
  std::string file = set_number(fresh, "bar", "lucky1", 3);
  // The edits are made in another order than the file's, so the expected 0, 5, 20 cannot come from
  // the order of editing.
  file = set_number(file, "score", "score1", 3);
  file = set_number(file, "items", "slot13", 3);
  Harness h(with_save(file));
  EXPECT_EQ(h.dialogs().messages, (std::vector<std::string>{message(0), message(5), message(20)}));
}

// A pair can agree and still hold what the game cannot use: it is reset as
// if damaged, so that no table is ever indexed by it.
TEST(SaveFile, ValuesTheGameCannotHoldAreResetLikeDamagedOnes) {
  // Both copies hold the same value here, so only the range or bit test can reject it. Slots allow
  // -2 to 10, so 50 and -3 fail; 2305 has 9 in its upper field, and 16 lies between the packed
  // fields. The reset goes to the first-run value, so coins return to 1000, not 0. Bat speed 9 is
  // refused, while the old levels 4 and 5 are converted.
  const struct {
    const char *section, *text_key, *plain_key;
    double on_file;
    int check;
    double reset;
  } cases[] = {
      {"items", "slot01", "slot11", 50, 3, -2},
      {"items", "slot01", "slot11", -3, 3, -2},
      {"items", "capture", "capture1", 9 * 256 + 1, 7, 0},  // level 9
      {"items", "fire", "fire1", 16, 11, 0},                // bits between the fields
      {"items", "extrahealth", "extrahealth1", 12, 16, 0},
      {"score", "coins", "coins1", -5, 1, 1000},
      {"score", "score", "score1", -3, 0, 0},
      {"bar", "speed", "speed1", 9, 18, 0},
      {"score", "scoretobesent", "score1tobesent", -7, -1, -1},
  };
  const std::string fresh = first_run_file();
  for (const auto& c : cases) {
    Harness h(with_save(set_guarded(fresh, c.section, c.text_key, c.plain_key, c.on_file)));
    const auto& m = h.dialogs().messages;
    // Check -1 is the pending score, which is corrected in silence; its value on file is still
    // compared below.
    if (c.check < 0) {
      EXPECT_TRUE(m.empty()) << c.text_key;
    } else {
      ASSERT_EQ(m.size(), 1u) << c.text_key << " " << c.on_file;
      EXPECT_EQ(m[0].rfind(message(c.check), 0), 0u) << m[0];
    }
    const Pairs p = pairs_of(h.save_file());
    EXPECT_EQ(deciphered(p, c.section, c.text_key), whole(c.reset)) << c.text_key;
    EXPECT_EQ(plain(p, c.section, c.plain_key), whole(c.reset)) << c.text_key;
  }
}

// A text that is not a whole number reads as 0, and the pair is then compared as usual. "abc"
// therefore agrees with a plain 0, while "2.5" becomes 0 and disagrees with a plain 2.5. "1e400"
// is too large for a double and also counts as 0, and "7" is the ordinary case.
TEST(SaveFile, TextCopiesThatAreNotWholeNumbersCountAsZero) {
  const std::string fresh = first_run_file();
  const struct {
    std::string text;  // before enciphering
    double plain;
    bool accepted;
  } cases[] = {{"", 0, true},  {"", 3, false},   {"abc", 0, true},  {"2.5", 2.5, false},
               {"7", 7, true}, {"nan", 0, true}, {"1e400", 0, true}};
  for (const auto& c : cases) {
    // The text is enciphered with the game's own routine, so what is tested is the reading of the
    // deciphered text.
    std::string file = set_text(fresh, "bar", "time", tb::EncDecVIGE(c.text, key(), 1));
    file = set_number(file, "bar", "time1", c.plain);
    Harness h(with_save(file));
    EXPECT_EQ(h.dialogs().messages.empty(), c.accepted) << "'" << c.text << "'";
    EXPECT_EQ(h.g().g_BarExtraTime, c.accepted ? c.plain : 0) << "'" << c.text << "'";
  }
}

// With both lines gone, each copy reads as 0, so they agree and no message appears. The fire pair,
// set to 3, shows that the other values still load.
TEST(SaveFile, AGuardedPairMissingFromAStartedFileReadsAsZero) {
  const std::string file = without_lines_containing(first_run_file(), "capture");
  Harness h(with_save(set_guarded(file, "items", "fire", "fire1", 3)));
  EXPECT_TRUE(h.dialogs().messages.empty());
  EXPECT_EQ(h.g().g_BoughtBallCapture, 0);
  EXPECT_EQ(h.g().g_BoughtBarFire, 3);
}

// The init key alone decides whether a file counts as started. The last case holds a matching pair
// of 7777 coins, yet without init the balance is 1000 again, and the junk pair in the second case
// gives no damage message because the pairs are not checked.
TEST(SaveFile, AFileWithoutTheFirstRunMarkerIsWrittenAfresh) {
  const std::string cases[] = {
      "",
      "[score]\ncoins=\"junk\"\ncoins1=99999\n",
      without_lines_containing(set_guarded(first_run_file(), "score", "coins", "coins1", 7777),
                               "init="),
  };
  for (const std::string& text : cases) {
    Harness h(with_save(text));
    EXPECT_TRUE(h.dialogs().messages.empty());
    EXPECT_EQ(h.g().g_TotalCoins, 1000);
    const Pairs p = pairs_of(h.save_file());
    EXPECT_EQ(plain(p, "check", "init"), "1");
    EXPECT_EQ(deciphered(p, "score", "coins"), "1000");
    EXPECT_EQ(plain(p, "score", "coins1"), "1000");
  }
}

TEST(SaveFile, AFileThatIsNotIniIsKeptAsideAndTheGameStartsAfresh) {
  // The explicit length of 16 is needed because the literal contains zero bytes, at which a plain
  // C string would end.
  const std::string junk("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  Harness h(with_save(junk));
  EXPECT_TRUE(h.dialogs().messages.empty());
  // The unreadable content has to survive byte for byte under the second name, while a new save
  // takes the usual one.
  EXPECT_EQ(h.memory_ini().files[std::string(tb::kSaveName) + ".damaged"], junk);
  EXPECT_EQ(plain(pairs_of(h.save_file()), "check", "init"), "1");
  EXPECT_EQ(h.g().g_TotalCoins, 1000);
  bool logged = false;
  for (const std::string& l : h.log().lines) logged |= l.find(".damaged") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(SaveFile, AFileThatCannotBeReadIsLeftAloneAndTheGameRunsOnDefaults) {
  namespace fs = std::filesystem;
  const TempDir dir("unreadable");
  // create_directories makes a folder under the save's own name and puts another inside it, so the
  // path exists but cannot be read as a file, and it is not empty.
  fs::create_directories(dir.path / tb::kSaveName / "something");  // a folder where the file goes
  Harness::Config c;
  c.save_dir = dir.path.string();
  Harness h(c);
  EXPECT_TRUE(h.dialogs().messages.empty());
  EXPECT_EQ(h.g().g_TotalCoins, 1000);
  EXPECT_EQ(h.g().g_HighScoreTable[0][1], "100000");
  // Changing the coins gives SaveGame something new to write. The inner folder must still be there
  // afterwards, which shows that saving did not replace what it could not read.
  h.g().g_TotalCoins = 5;
  tb::SaveGame(h.w());
  EXPECT_TRUE(fs::is_directory(dir.path / tb::kSaveName / "something"));
}

TEST(SaveFile, OptionsLoadAndSave) {
  std::string file = first_run_file();
  // Each option is set to the opposite of its first-run value, so a load that fell back to the
  // defaults would be noticed.
  file = set_number(file, "options", "music", 0);
  file = set_number(file, "options", "sfx", 0);
  file = set_number(file, "options", "autorefill", 0);
  file = set_number(file, "options", "ingametuto", 1);
  Harness h(with_save(file));
  EXPECT_EQ(h.g().g_MusicOnOff, 0);
  EXPECT_EQ(h.g().g_SFXOnOff, 0);
  EXPECT_EQ(h.g().g_ItemsAutoReFill, 0);
  EXPECT_EQ(h.g().g_InGameTutorial, 1);
  h.g().g_SFXOnOff = 1;
  tb::SaveOptions(h.w());
  EXPECT_EQ(plain(pairs_of(h.save_file()), "options", "sfx"), "1");

  // Hand-written nonsense falls back to the defaults.
  Harness odd(with_save(set_text(file, "options", "music", "loud")));
  EXPECT_EQ(odd.g().g_MusicOnOff, 1);
}

// Every case starts from a fresh first-run file, changes the globals, runs one routine and
// compares the file before and after. A routine that writes a key outside its own set would save
// progress the caller did not ask for.
TEST(SaveFile, EachRoutineWritesOnlyItsOwnKeys) {
  // Takes both key names of each row that has a check number. That leaves out the pending pair,
  // which SaveScore writes and SaveGame does not.
  const std::set<std::string> every_guarded_but_pending = [] {
    std::set<std::string> s;
    for (const GuardedRow& r : kGuardedRows)
      if (r.check >= 0) s.insert({r.text_key}), s.insert({r.plain_key});
    return s;
  }();
  const struct {
    const char* name;
    void (*routine)(eng::World&);
    std::set<std::string> keys;
  } cases[] = {
      {"SaveCoins", tb::SaveCoins, {"coins", "coins1"}},
      {"SaveScore", tb::SaveScore, {"score", "score1", "scoretobesent", "score1tobesent"}},
      {"SaveOptions", tb::SaveOptions, {"music", "sfx", "autorefill", "ingametuto"}},
      {"SaveGame", tb::SaveGame, every_guarded_but_pending},
      {"SaveHighScore", tb::SaveHighScore, {"name00", "name10"}},
  };
  for (const auto& c : cases) {
    Harness h;
    const Pairs before = pairs_of(h.save_file());
    tb::Globals& g = h.g();
    // The new values differ from the first-run ones, because a key rewritten with the same value
    // would not show up as changed.
    g.g_Score = 55, g.g_TotalCoins = 1234, g.g_ScoreToBeSent = 66;
    g.g_BoughtSlot = {-1, 3, -1};
    // owned_state gives a pointer to the global of each power-up kind, so the loop reaches them
    // all without naming them.
    for (int k = 0; k < tb::kPowerUpKinds; ++k) *tb::owned_state(g, k) = 1;
    g.g_BarExtraHealth = g.g_BarExtraSpeed = g.g_BarExtraTime = g.g_BarExtraLucky = 2;
    g.g_MusicOnOff = g.g_SFXOnOff = g.g_ItemsAutoReFill = 0, g.g_InGameTutorial = 1;
    // Only the name in row 0 changes, so SaveHighScore is expected to alter just its two copies,
    // name00 and name10, even if it rewrites the whole table.
    g.g_HighScoreTable[0][0] = "Zed";
    c.routine(h.w());
    std::set<std::string> changed;
    // The section is dropped and only the key name is kept, to match the lists above.
    for (const auto& [k, v] : pairs_of(h.save_file()))
      if (before.at(k) != v) changed.insert(k.second);
    EXPECT_EQ(changed, c.keys) << c.name;
  }
}

TEST(SaveFile, AnyNameAndEveryEncipheredByteReadBackExactly) {
  // Ten names, one for each row, chosen to upset a line-based file: quotes, a backslash, line
  // ends, a section header, a key assignment, outer spaces, and bytes that are not valid text. The
  // four-byte name needs its length given because it begins with a zero byte.
  const std::string names[] = {
      "Ann",        "\"q\" \\ b",
      "two\nlines", std::string("\x00\x01\x7f\xff", 4),
      "Ünïcödé",    "[hscore]",
      "init=-1",    "  spaced  ",
      "#hash#",     std::string(1, '\xC3'),
  };
  Harness h;
  for (size_t r = 0; r < std::size(names); ++r) h.g().g_HighScoreTable[r][0] = names[r];
  tb::SaveHighScore(h.w());
  const Pairs p = pairs_of(h.save_file());
  // The same 88 keys as after a first run. A line end or "init=-1" written raw could have started
  // a line of its own and raised or upset this count.
  EXPECT_EQ(p.size(), 2u + 4u + 2u * std::size(kGuardedRows) + 40u) << "no name made a key";
  Harness next(with_save(h.save_file()));
  EXPECT_TRUE(next.dialogs().messages.empty());
  for (size_t r = 0; r < std::size(names); ++r) {
    const std::string d = std::to_string(r);
    // The loaded name is checked as well as the enciphered copy on file, since either one could
    // lose a byte without the other showing it.
    EXPECT_EQ(next.g().g_HighScoreTable[r][0], names[r]) << r;
    EXPECT_EQ(deciphered(p, "hscore", "name0" + d), names[r]) << r;
  }
}

// Table rows have no check, so an edit to the plain copy alone is taken without a message. After
// loading, 95000 from the last row moves up to second place and pushes 90000 to third and Eve's
// 80000 to fourth. The row whose score was 50000 now counts as 0 and ends last.
TEST(SaveFile, TheTableOnFileIsTrustedAndShownInScoreOrder) {
  std::string file = first_run_file();
  file = set_text(file, "hscore", "name12", "Eve");     // only the plain copy
  file = set_text(file, "hscore", "score19", "95000");  // the last row, edited upwards
  file = set_text(file, "hscore", "score15", "lots");   // not a number: 0
  Harness h(with_save(file));
  EXPECT_TRUE(h.dialogs().messages.empty());
  const auto& t = h.g().g_HighScoreTable;
  EXPECT_EQ(t[0][1], "100000");
  EXPECT_EQ(t[1][1], "95000");
  EXPECT_EQ(t[3][0], "Eve");
  EXPECT_EQ(t[3][1], "80000");
  EXPECT_EQ(t[9][1], "0");
  // The tenth score follows the sorted table, so it is the 0 and not the edited last row of the
  // file.
  EXPECT_EQ(tb::TenthHighScore(h.g()), 0);
  // The list counts ranks from 1, so rank 4 is t[3]. Both must hold the same order after loading.
  EXPECT_EQ(h.high_scores().name(4), "Eve");
}

// 1 March 1900 is day 61, counting 2 days to 1 January, 31 for January and 28 for February, as
// 1900 had no leap day. Dates before the start count down: 1 December 1899 is -29.
TEST(SaveFile, DayNumbersCountFromTheThirtiethOfDecember1899) {
  const struct {
    eng::Date date;
    double day;
  } cases[] = {{{1899, 12, 30}, 0},
               {{1900, 3, 1}, 61},
               {{2000, 2, 29}, 36585},
               {{2026, 1, 1}, 46023},
               {{1899, 12, 1}, -29}};
  for (const auto& c : cases)
    EXPECT_EQ(tb::DayNumber(c.date), c.day) << c.date.year << "-" << c.date.month;
}

// Outer spaces and exponents are accepted, so "1e3" is 1000, but the whole text must be a number:
// "12abc" gives 0, not 12. A fraction is refused, not rounded, and "1e20" is too large and gives
// 0.
TEST(SaveFile, TextsReadAsWholeNumbersOrZero) {
  const std::pair<const char*, double> cases[] = {
      {"", 0},       {"12", 12}, {"-7", -7}, {" 42 ", 42}, {"abc", 0}, {"12.5", 0},
      {"1e3", 1000}, {"nan", 0}, {"inf", 0}, {"1e20", 0},  {"-0", 0},  {"12abc", 0},
  };
  for (const auto& [text, v] : cases) EXPECT_EQ(tb::TextToWhole(text), v) << "'" << text << "'";
  // Negative zero must print without its sign, as the plain text "0".
  EXPECT_EQ(tb::WholeText(-0.0), "0");
  // The fraction is cut off, not rounded, so 1234.9 stays 1234.
  EXPECT_EQ(tb::WholeText(1234.9), "1234");
  EXPECT_EQ(tb::WholeText(-2), "-2");
}

}  // namespace

/*
 * Keeps progress, options and high scores in an INI file and repairs what no longer fits when it
 * is loaded. The rows built once by guarded() drive loading, saving and the damage messages.
 * SaveInit has to run first: it sets the file name that open_save needs, then either writes a
 * first file or loads the options, compares the copies, applies the fix-ups and reads the scores.
 * The savers take their values from the globals and open and close the file themselves, so none
 * may be called while another has it open.
 */
#include "save/save.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/utf8.h"
#include "engine/gfx/draw.h"
#include "engine/services/highscores.h"
#include "engine/services/ini.h"
#include "engine/services/text_input.h"
#include "shell/boot.h"
#include "shell/catalogue.h"
#include "shell/game.h"

namespace tb {
namespace {

// Larger whole numbers are not all exact in a double.
constexpr double kMaxWhole = 9007199254740992.0;  // 2^53

constexpr const char* kDamaged = " Your saved data is corrupted and the value has been reset!";
constexpr const char* kDefaultName = "KDX";

// One number kept under two keys of a section. A value is damaged when its
// copies disagree or when it is one the game cannot hold (a slot state of 50
// would index past every table); `holds` takes what the fix-ups repair.
struct Guarded {
  SaveKeys keys;
  // Stands in for a missing plain key. A missing text counts as 0, so a default of 0 lets two
  // missing keys agree and a default of 1 makes them differ.
  double plain_default;
  double& (*value)(Globals&);
  double (*reset)(int platform_kind);
  bool (*holds)(double);
};

double zero(int) { return 0; }
double no_pending(int) { return -1; }

// `expr` is a member's path (g_BoughtSlot[0]), which parentheses would break.
#define TB_REF(expr) [](Globals& g) -> double& { return g.expr; }  // NOLINT(bugprone-macro-parentheses)

const Guarded kScore{{0, "score", "score", "score1"}, 0, TB_REF(g_Score), zero,
                     guard::non_negative};
const Guarded kCoins{{1, "score", "coins", "coins1"}, 0, TB_REF(g_TotalCoins), StartingBalance,
                     guard::non_negative};
// With both keys missing the copies read 0 and 1, so the value is reset to -1; its check number of
// -1 keeps that silent.
const Guarded kPending{{-1, "score", "scoretobesent", "score1tobesent"}, 1, TB_REF(g_ScoreToBeSent),
                       no_pending, [](double v) { return v >= -1; }};
const Guarded kBarTime{{19, "bar", "time", "time1"}, 0, TB_REF(g_BarExtraTime), zero, guard::any};
const Guarded kBarLucky{{20, "bar", "lucky", "lucky1"}, 0, TB_REF(g_BarExtraLucky), zero,
                        guard::any};

#undef TB_REF

// A damaged kind is reset to what a new player owns of it.
template <int Kind>
double fresh_stock(int) {
  // A default-constructed Globals supplies the value. The kind is a template argument because
  // reset is a plain function pointer and cannot carry it.
  Globals fresh;
  return kItems[Kind].stock(fresh);
}

template <size_t... K>
std::array<Guarded, kItemKinds> item_rows(std::index_sequence<K...>) {
  return {Guarded{kItems[K].save, 0, kItems[K].stock, fresh_stock<K>, kItems[K].holds}...};
}

// Every guarded value in the order in which they are written and examined:
// the score's section, the item kinds in the order of their messages'
// numbers, then the bar's other two.
std::vector<Guarded> all_guarded() {
  // score_value, coins_value and pending_value find their rows by position, so these three must
  // stay first and in this order.
  std::vector<Guarded> rows{kScore, kCoins, kPending};
  std::array<Guarded, kItemKinds> items = item_rows(std::make_index_sequence<kItemKinds>{});
  std::stable_sort(items.begin(), items.end(),
                   [](const Guarded& a, const Guarded& b) { return a.keys.check < b.keys.check; });
  rows.insert(rows.end(), items.begin(), items.end());
  rows.push_back(kBarTime);
  rows.push_back(kBarLucky);
  return rows;
}

const std::vector<Guarded>& guarded() {
  // Built once and never changed, so a row's address identifies it: SaveGame and damage_message
  // compare addresses, and a copied row would not match.
  static const std::vector<Guarded> rows = all_guarded();
  return rows;
}

// The rows that routines write on their own.
const Guarded& score_value() { return guarded()[0]; }
const Guarded& coins_value() { return guarded()[1]; }
const Guarded& pending_value() { return guarded()[2]; }

// Brings a number into the range the file can hold: NaN and infinities become 0, -3.7 becomes -3,
// -0.4 becomes 0, and values beyond 2^53 either way are clamped.
double whole(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::trunc(v);
  if (v > kMaxWhole) return kMaxWhole;
  if (v < -kMaxWhole) return -kMaxWhole;
  return v == 0 ? 0 : v;  // no "-0"
}

std::string key_of(eng::World& w) { return CipherKey(w.system()); }

// The save file opened for one routine; null when the game keeps none.
eng::IniStorage* open_save(eng::World& w) {
  eng::IniStorage* ini = game(w).ini;
  const std::string& name = G(w).SAVE_NAME;
  if (!ini || name.empty()) return nullptr;
  // A failed open is logged and the storage is still returned, so the caller goes on and reaches
  // close_save.
  if (!ini->open(name)) w.log().line("save file " + name + " cannot be read: it is left alone");
  if (ini->damaged())
    w.log().line("save file " + name + " was not an INI file: kept as " + name + ".damaged");
  return ini;
}

void close_save(eng::World& w, eng::IniStorage& ini) {
  if (!ini.close()) w.log().line("save file " + G(w).SAVE_NAME + " could not be written");
}

void write_guarded(eng::IniStorage& ini, const Guarded& v, double value, const std::string& key) {
  // Both copies come from the same whole number, so they agree when compared: 12.7 is written as
  // an enciphered "12" and a plain 12.
  const double n = whole(value);
  ini.write_string(v.keys.section, v.keys.text_key, EncDecVIGE(WholeText(n), key, 1));
  ini.write_real(v.keys.section, v.keys.plain_key, n);
}

void write_guarded(eng::World& w, eng::IniStorage& ini, const Guarded& v, const std::string& key) {
  write_guarded(ini, v, v.value(G(w)), key);
}

std::string number_text(double v) { return eng::ini_format_real(v); }

std::string damage_message(const Guarded& v, const std::string& text, double number, double plain) {
  std::string m = std::to_string(v.keys.check) + kDamaged;
  // The balance is what players edit; its details help when one writes in.
  if (&v == &coins_value())
    m +=
        "#" + eng::utf8_sanitize(text) + " tc=" + number_text(number) + " v0=" + number_text(plain);
  return m;
}

// Compares the two copies of every guarded value; a damaged one is reset and
// both its copies are written at once, so the next start finds them agreeing.
void load_guarded(eng::World& w, eng::IniStorage& ini, const std::string& key) {
  Globals& g = G(w);
  const int kind = w.system().platform_kind;
  for (const Guarded& v : guarded()) {
    const double plain = ini.read_real(v.keys.section, v.keys.plain_key, v.plain_default);
    const std::string text =
        EncDecVIGE(ini.read_string(v.keys.section, v.keys.text_key, ""), key, 0);
    const double number = TextToWhole(text);
    // The text always yields a whole number, so a plain copy of 12.5 or NaN can never match and
    // counts as damaged.
    if (number == plain && v.holds(number)) {
      v.value(g) = number;
      continue;
    }
    if (v.keys.check >= 0) w.dialogs().show_message(damage_message(v, text, number, plain));
    // The global is reset first because write_guarded takes the value from it.
    v.value(g) = v.reset(kind);
    write_guarded(w, ini, v, key);
  }
}

double read_option(eng::IniStorage& ini, const char* key, double def) {
  const double v = ini.read_real("options", key, def);
  return std::isfinite(v) ? v : def;
}

void load_options(Globals& g, eng::IniStorage& ini) {
  g.g_MusicOnOff = read_option(ini, "music", 1);
  g.g_SFXOnOff = read_option(ini, "sfx", 1);
  g.g_ItemsAutoReFill = read_option(ini, "autorefill", 1);
  g.g_InGameTutorial = read_option(ini, "ingametuto", 0);
}

void write_options(const Globals& g, eng::IniStorage& ini) {
  ini.write_real("options", "music", g.g_MusicOnOff);
  ini.write_real("options", "sfx", g.g_SFXOnOff);
  ini.write_real("options", "autorefill", g.g_ItemsAutoReFill);
  ini.write_real("options", "ingametuto", g.g_InGameTutorial);
}

// Older files may hold counts and levels the shop no longer sells.
void apply_fix_ups(eng::World& w) {
  // Each branch saves through SaveGame, which opens the file itself, so the caller must have
  // loaded every guarded value and closed the file first.
  Globals& g = G(w);
  if (g.g_BoughtMultiball > kShopMaxAmount) {
    g.g_BoughtMultiball = kShopMaxAmount;
    SaveGame(w);
  }
  if (g.g_BoughtReduceSpeed > kShopMaxAmount) {
    g.g_BoughtReduceSpeed = kShopMaxAmount;
    SaveGame(w);
  }
  // guard::any lets a negative count load, so -3 is raised to 0 here; g_BoughtReduceSpeed needs no
  // such step because its guard refuses negatives.
  if (g.g_BoughtMultiball < 0) {
    g.g_BoughtMultiball = 0;
    SaveGame(w);
  }
  // The level drops to 3 in the same save that stores the coins, so the next start does not pay
  // again: level 5 with 1000 coins becomes level 3 with 5500.
  if (g.g_BarExtraSpeed == 4) {
    g.g_BarExtraSpeed = kBatSpeedLevels;
    g.g_TotalCoins += 1500;
    SaveGame(w);
  } else if (g.g_BarExtraSpeed == 5) {
    g.g_BarExtraSpeed = kBatSpeedLevels;
    g.g_TotalCoins += 4500;
    SaveGame(w);
  }
}

std::string default_score(int row) { return WholeText(100000 - 10000 * row); }

// A table score as the list ranks it; hand-edited scores such as "1e5" count.
double score_number(const std::string& text) {
  return whole(eng::ini_parse_real(text).value_or(0));
}

void rebuild_list(eng::World& w) {
  eng::HighScoreList* list = game(w).high_scores;
  if (!list) return;
  const Globals& g = G(w);
  list->clear();
  for (const auto& row : g.g_HighScoreTable) list->add(row[0], score_number(row[1]));
}

// Writes the file from the globals as Init_Game and SaveInit left them, so the starting balance
// goes into it. The check/init key marks the file as set up, and later starts take the loading
// path.
void first_run(eng::World& w, eng::IniStorage& ini, const std::string& key) {
  Globals& g = G(w);
  DefaultHighScoreTable(g);
  rebuild_list(w);
  ini.write_real("check", "init", 1);
  ini.write_real("check", "date", DayNumber(w.system().date));
  write_options(g, ini);
  for (const Guarded& v : guarded()) write_guarded(w, ini, v, key);
  // SaveHighScore opens the file itself, so it is closed here first.
  close_save(w, ini);
  SaveHighScore(w);
}

}  // namespace

// Gives the box and a sample text for both forms of damage message. The plain form takes the
// highest check number, 20; the balance form adds its details with eight-digit copies. Both share
// one size and wrap width.
std::vector<eng::TextBox> SaveMessageTextBoxes(eng::World& w) {
  const eng::DialogLayout layout{w.overlay_width(), w.overlay_height()};
  const eng::DialogStyle style;
  const eng::DialogRect room = layout.heading(true);
  int last = 0;
  for (const Guarded& v : guarded()) last = std::max(last, v.keys.check);
  eng::TextBox numbered;
  numbered.where = "damaged value message";
  numbered.font = style.prompt_font;
  numbered.width = room.x2 - room.x1;
  numbered.height = room.y2 - room.y1;
  numbered.wrap = numbered.width;
  eng::TextBox balance = numbered;
  for (const Guarded& v : guarded())
    if (v.keys.check == last) numbered.text = damage_message(v, "", 0, 0);
  balance.where = "damaged balance message";
  balance.text = damage_message(coins_value(), "99999999", 99999999, 1000);
  return {numbered, balance};
}

std::string EncDecVIGE(std::string_view text, std::string_view key, int mode) {
  std::string out(text);
  if (key.empty()) return out;
  for (size_t p = 0; p < out.size(); ++p) {
    const int c = static_cast<unsigned char>(out[p]);
    const int k = static_cast<unsigned char>(key[p % key.size()]);
    // Adding 256 keeps the difference from going negative. Key byte '1' (49) turns '5' (53) into
    // 102, and (256 + 102 - 49) % 256 gives 53 again.
    const int shifted = mode == 1 ? (c + k) % 256 : (256 + c - k) % 256;
    out[p] = static_cast<char>(shifted);
  }
  return out;
}

std::string CipherKey(const eng::SystemInfo& sys) { return WholeText(std::fabs(sys.game_id)); }

std::string WholeText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", whole(v));
  return buf;
}

double TextToWhole(std::string_view text) {
  const std::optional<double> v = eng::ini_parse_real(text);
  // Unlike whole(), this refuses a fraction instead of dropping it: "12.5" gives 0, not 12.
  if (!v || !std::isfinite(*v) || std::trunc(*v) != *v || std::fabs(*v) > kMaxWhole) return 0;
  return *v == 0 ? 0 : *v;
}

double DayNumber(const eng::Date& d) {
  // Days from 1 March of year 0 (proleptic Gregorian), after H. Hinnant.
  auto days = [](int64_t y, int64_t m, int64_t day) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days before each month, counted from March: 1 March gives 0 and 1 April gives (153 + 2) / 5
    // = 31.
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
  };
  // 30 December 1899 gives 0 and 1 January 1900 gives 2.
  return static_cast<double>(days(d.year, d.month, d.day) - days(1899, 12, 30));
}

void DefaultHighScoreTable(Globals& g) {
  for (int r = 0; r < 10; ++r)
    g.g_HighScoreTable[static_cast<size_t>(r)] = {kDefaultName, default_score(r)};
}

void CopyTableFromList(eng::World& w) {
  const eng::HighScoreList* list = game(w).high_scores;
  if (!list) return;
  Globals& g = G(w);
  for (int r = 0; r < 10; ++r)
    g.g_HighScoreTable[static_cast<size_t>(r)] = {list->name(r + 1), WholeText(list->score(r + 1))};
}

void SaveInit(eng::World& w) {
  Globals& g = G(w);
  g.g_MusicOnOff = g.g_SFXOnOff = g.g_ItemsAutoReFill = 1;
  g.g_ScoreToBeSent = -1;
  // Set before open_save, which returns null while the name is empty.
  g.SAVE_NAME = kSaveName;

  eng::IniStorage* ini = open_save(w);
  if (!ini) {
    // Nowhere to keep anything: a first run every time.
    DefaultHighScoreTable(g);
    rebuild_list(w);
    return;
  }
  const std::string key = key_of(w);
  if (ini->read_real("check", "init", -1) == -1) {
    first_run(w, *ini, key);
    return;
  }
  load_options(g, *ini);
  load_guarded(w, *ini, key);
  close_save(w, *ini);
  apply_fix_ups(w);
  ReadHighScore(w);
}

void SaveGame(eng::World& w) {
  eng::IniStorage* ini = open_save(w);
  if (!ini) return;
  const std::string key = key_of(w);
  // The pending score is left to SaveScore, so this save does not touch its stored copies.
  for (const Guarded& v : guarded())
    if (&v != &pending_value()) write_guarded(w, *ini, v, key);
  close_save(w, *ini);
}

void SaveCoins(eng::World& w) {
  eng::IniStorage* ini = open_save(w);
  if (!ini) return;
  write_guarded(w, *ini, coins_value(), key_of(w));
  close_save(w, *ini);
}

void SaveScore(eng::World& w) {
  eng::IniStorage* ini = open_save(w);
  if (!ini) return;
  const std::string key = key_of(w);
  write_guarded(w, *ini, score_value(), key);
  write_guarded(w, *ini, pending_value(), key);
  close_save(w, *ini);
}

void SaveOptions(eng::World& w) {
  eng::IniStorage* ini = open_save(w);
  if (!ini) return;
  write_options(G(w), *ini);
  close_save(w, *ini);
}

void SaveHighScore(eng::World& w) {
  eng::IniStorage* ini = open_save(w);
  if (!ini) return;
  const std::string key = key_of(w);
  const Globals& g = G(w);
  for (int r = 0; r < 10; ++r) {
    // One digit is enough for rows 0 to 9: row 3 uses name03 and score03 for the enciphered
    // copies, name13 and score13 for the plain ones.
    const std::string digit(1, static_cast<char>('0' + r));
    const auto& [name, score] = g.g_HighScoreTable[static_cast<size_t>(r)];
    ini->write_string("hscore", "name0" + digit, EncDecVIGE(name, key, 1));
    ini->write_string("hscore", "name1" + digit, name);
    ini->write_string("hscore", "score0" + digit, EncDecVIGE(score, key, 1));
    ini->write_string("hscore", "score1" + digit, score);
  }
  close_save(w, *ini);
}

void ReadHighScore(eng::World& w) {
  eng::IniStorage* ini = open_save(w);
  if (!ini) return;
  Globals& g = G(w);
  for (int r = 0; r < 10; ++r) {
    const std::string digit(1, static_cast<char>('0' + r));
    auto& row = g.g_HighScoreTable[static_cast<size_t>(r)];
    // Only the plain copies are read, and a missing key gets its own row's default, such as 70000
    // for row 3.
    row[0] = ini->read_string("hscore", "name1" + digit, kDefaultName);
    row[1] = ini->read_string("hscore", "score1" + digit, default_score(r));
  }
  close_save(w, *ini);
  // The round trip through the list also rewrites the texts: a score of "1e5" comes back as
  // "100000". Without a list both calls return at once and the rows stay as read.
  rebuild_list(w);
  CopyTableFromList(w);
}

double TenthHighScore(const Globals& g) {
  const std::string& s = g.g_HighScoreTable[9][1];
  double v = 0;
  // from_chars leaves v untouched when it finds no number, so an empty score gives 0.
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

}  // namespace tb

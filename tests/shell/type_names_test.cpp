// Every entity type name the game's sources spell out is one the game
// registers: a misspelt name would stop the game (engine/core/types.h), and
// this finds it before any run does, as tests/assets does for pictures and
// sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "game/build.h"
#include "play/drops.h"

namespace {

namespace fs = std::filesystem;

// The calls that take an entity type name (the world's, the registry's,
// and the high-score scene's own helper).
constexpr std::string_view kTakesAType[] = {
    "create",  "create_as", "first",      "first_as",    "count",       "exists",
    "each",    "set_all",   "destroy_all", "deactivate", "activate",    "change_type",
    "at_point", "place_meeting", "collide", "add",        "add_base",    "show_buttons",
};

bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string file_text(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

char next_visible(const std::string& s, size_t from) {
  while (from < s.size() && std::isspace(static_cast<unsigned char>(s[from]))) ++from;
  return from < s.size() ? s[from] : '\0';
}

char previous_visible(const std::string& s, size_t before) {
  while (before > 0 && std::isspace(static_cast<unsigned char>(s[before - 1]))) --before;
  return before > 0 ? s[before - 1] : '\0';
}

// The whole string literals among the arguments of each call of `fn` in
// `text` (names built from parts, "Brick0" + k, are left to the scenes'
// tests), with the line each is on.
void literals_in_calls(const std::string& text, std::string_view fn,
                       std::multimap<std::string, int>& out) {
  for (size_t at = text.find(fn); at != std::string::npos; at = text.find(fn, at + 1)) {
    if (at > 0 && ident_char(text[at - 1])) continue;
    size_t p = at + fn.size();
    if (p < text.size() && ident_char(text[p])) continue;
    if (p < text.size() && text[p] == '<') {  // template arguments
      const size_t close = text.find('>', p);
      if (close == std::string::npos) continue;
      p = close + 1;
    }
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    if (p >= text.size() || text[p] != '(') continue;
    int depth = 0;
    for (size_t i = p; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) break;
      if (c == '\'' && i + 2 < text.size()) {  // a character literal, '"' included
        i += text[i + 1] == '\\' ? 3 : 2;
        continue;
      }
      if (c != '"') continue;
      size_t end = i + 1;
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      const std::string lit = text.substr(i + 1, end - i - 1);
      if (previous_visible(text, i) != '+' && next_visible(text, end + 1) != '+')
        out.emplace(lit, static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(i), '\n')) + 1);
      i = end;
    }
  }
}

TEST(TypeNames, EveryTypeTheSourcesNameIsRegistered) {
  eng::TypeRegistry types;
  tb::GameSetup setup(types);
  tb::BuildGame(setup);

  size_t seen = 0;
  for (const char* dir : {"shell", "play", "save", "shop", "menus", "online", "fx", "game"}) {
    const fs::path root = fs::path(TB_SOURCE_DIR) / dir;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      const std::string text = file_text(entry.path());
      std::multimap<std::string, int> names;
      for (std::string_view fn : kTakesAType) literals_in_calls(text, fn, names);
      for (const auto& [name, line] : names) {
        ++seen;
        EXPECT_NE(types.find(name), nullptr)
            << fs::relative(entry.path(), TB_SOURCE_DIR).string() << ":" << line << ": \"" << name
            << "\" is not a registered entity type";
      }
    }
  }
  EXPECT_GT(seen, 150u) << "the scan finds the game's type names";
}

TEST(TypeNames, EveryItemTheDropTableHoldsIsRegistered) {
  eng::TypeRegistry types;
  tb::GameSetup setup(types);
  tb::BuildGame(setup);
  // Globals under which every rule of the table may drop its item.
  tb::Globals g;
  g.g_BallSpeed = 9;
  g.g_AmountOfLinesCreated = 20;
  std::set<std::string> items;
  for (int r = 0; r < 1000; ++r)
    if (const char* item = tb::DropFor(g, 1, r)) items.insert(item);
  EXPECT_EQ(items.size(), 20u) << "one item a rule";
  for (const std::string& item : items) {
    const eng::TypeInfo* t = types.find(item);
    ASSERT_NE(t, nullptr) << item;
    EXPECT_TRUE(t->make) << item << " can be created";
  }
}

}  // namespace

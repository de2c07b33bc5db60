// Reading and editing save files the way a player with a text editor would.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>

#include "engine/services/ini.h"
#include "save/save.h"
#include "tests/support/harness.h"

namespace savetest {

// A fresh folder, removed again however the test ends.
struct TempDir {
  std::filesystem::path path;
  // The process id in the folder name keeps two test programs running at once out of each other's
  // files.
  explicit TempDir(const std::string& name)
      : path(std::filesystem::temp_directory_path() /
             ("tb_save_" + name + "_" + std::to_string(::getpid()))) {
    // An earlier process may have had the same id and left files behind, so the folder is emptied
    // first. Removing a missing folder is no error.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    // The overload with an error code does not report failure by throwing. An exception leaving a
    // destructor would end the whole test program.
    std::filesystem::remove_all(path, ec);
  }
  // A copy would share the path, and whichever object died first would delete the folder under the
  // other.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

using Pairs = std::map<std::pair<std::string, std::string>, std::string>;

inline Pairs pairs_of(const std::string& text) {
  Pairs out;
  // emplace keeps the first value when a section and key come twice; a later one is dropped.
  for (const auto& p : eng::IniDocument::parse(text).pairs())
    out.emplace(std::make_pair(p.section, p.key), p.value);
  return out;
}

// Gets the key from tb::CipherKey itself, with game_id set and the other fields of SystemInfo at
// their defaults.
inline std::string key() {
  eng::SystemInfo sys;
  sys.game_id = TB_GAME_ID;
  return tb::CipherKey(sys);
}

inline std::string set_number(const std::string& text, const std::string& section,
                              const std::string& k, double v) {
  eng::IniDocument doc = eng::IniDocument::parse(text);
  doc.set_number(section, k, v);
  return doc.serialise();
}

inline std::string set_text(const std::string& text, const std::string& section,
                            const std::string& k, const std::string& v) {
  eng::IniDocument doc = eng::IniDocument::parse(text);
  doc.set_text(section, k, v);
  return doc.serialise();
}

// Both copies of a guarded value changed together, as the game would write them.
inline std::string set_guarded(const std::string& text, const std::string& section,
                               const std::string& text_key, const std::string& plain_key,
                               double v) {
  // The second edit starts from the result of the first, so the returned text holds both. Mode 1
  // here is undone by mode 0 in deciphered().
  const std::string t =
      set_text(text, section, text_key, tb::EncDecVIGE(tb::WholeText(v), key(), 1));
  return set_number(t, section, plain_key, v);
}

// The text copy of a guarded value, deciphered.
inline std::string deciphered(const Pairs& p, const std::string& section, const std::string& k) {
  const auto it = p.find({section, k});
  // The marker tells an absent key from one whose value is empty.
  return it == p.end() ? "<missing>" : tb::EncDecVIGE(it->second, key(), 0);
}

inline std::string plain(const Pairs& p, const std::string& section, const std::string& k) {
  const auto it = p.find({section, k});
  return it == p.end() ? "<missing>" : it->second;
}

// The save file a first run writes.
inline std::string first_run_file(int platform_kind = 0) {
  test::Harness::Config c;
  c.platform_kind = platform_kind;
  test::Harness h(c);
  // Nothing is run on the harness after it is built, so the file must be there once the
  // constructor returns.
  return h.save_file();
}

inline test::Harness::Config with_save(const std::string& text, int platform_kind = 0) {
  test::Harness::Config c;
  c.save_text = text;
  c.platform_kind = platform_kind;
  return c;
}

inline const char* damaged_message() {
  return " Your saved data is corrupted and the value has been reset!";
}

}  // namespace savetest

// INI storage: named files of `[section]` headers and `key=value` lines,
// kept readable and hand-editable. The save code reads and writes through
// the IniStorage interface; FileIni keeps real files in one folder,
// MemoryIni keeps them in a map so tests can look at and tamper with them.
//
// The format, as read and written here:
// - Section names and keys are case-sensitive: they match byte for byte, so
//   what the game writes is exactly what it reads back.
// - Blank lines and lines starting with `;` or `#` are comments. They, and any
//   other line that is neither a header nor a pair, are kept as they are when
//   the file is written back.
// - Text values are written between double quotes with `\"`, `\\`, `\n`,
//   `\r`, `\t` and `\xHH` escapes for every byte outside 0x20..0x7E, so any
//   byte string reads back exactly and no value can start a new line.
//   Numbers are written bare in their shortest exact form.
// - A bare value (written by hand) is read as it stands, trimmed, up to a
//   `;` or `#` that begins it or follows a space or a tab: that starts a
//   comment, kept
//   when the file is written back. After a closing quote, the rest of the
//   line is ignored.
// - The first pair of a key in a section wins; a repeated `[section]` header
//   continues the earlier section. Pairs above the first header belong to no
//   section: they are kept but cannot be read.
// - Sections are found by name in logarithmic time and written back in the
//   order they came, so a file with many sections reads and writes in time
//   that grows with its size, not with its square.
#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class IniStorage {
 public:
  virtual ~IniStorage();

  // Loads the named file from the storage's folder, or starts empty if it
  // does not exist. False if an existing file could not be read or, when it
  // was damaged, could not be set aside: the storage is then empty and
  // close() leaves the file alone, so it is never replaced unread.
  virtual bool open(const std::string& name) = 0;
  virtual std::string read_string(std::string_view section, std::string_view key,
                                  std::string_view def) = 0;
  // The value as a number; `def` when missing or not a number.
  virtual double read_real(std::string_view section, std::string_view key, double def) = 0;
  virtual bool key_exists(std::string_view section, std::string_view key) = 0;
  virtual bool section_exists(std::string_view section) = 0;
  // Writes with a section or key that could not be read back as the same
  // name (see ini_name_ok) are ignored.
  virtual void write_string(std::string_view section, std::string_view key,
                            std::string_view value) = 0;
  virtual void write_real(std::string_view section, std::string_view key, double value) = 0;
  // Writes the file back if anything changed; false if that write failed,
  // in which case the file on disk is still the old one, whole.
  virtual bool close() = 0;
  // The last open() found a file that was not INI at all (see ini_damaged)
  // and moved it aside to NAME.damaged, replacing an older one.
  virtual bool damaged() const = 0;
};

// True if a file's text cannot be read as INI at all: it holds a NUL byte,
// or it has lines other than blanks and comments and none of them is a
// section header (nothing in it could ever be read).
bool ini_damaged(std::string_view text);

// Whether a name can be written as a section (`is_section`) or a key and be
// read back as the same name: printable ASCII, not empty, no space at either
// end, no `=` in a key, no `[` or `]` in a section, not starting like a
// comment or a header.
bool ini_name_ok(std::string_view name, bool is_section);

// `"` + the escaped bytes + `"`, and back. unquote takes the text from the
// opening quote and stops at the closing one; an unknown or cut escape is
// kept as written.
std::string ini_quote(std::string_view value);
std::string ini_unquote(std::string_view quoted);

// The shortest text that reads back as exactly `v` (also for -0, inf, nan).
std::string ini_format_real(double v);
// The whole text, trimmed, as a number (an optional leading `+` allowed).
std::optional<double> ini_parse_real(std::string_view text);

// A bare value as the reader takes it: trimmed, and cut at a `;` or `#`
// that begins it or follows a space or a tab (a comment after the value).
std::string_view ini_bare_value(std::string_view text);

// The parsed form of one file, shared by every storage so that they all read
// and write the same way.
class IniDocument {
 public:
  // Never fails: lines it cannot use are kept as they are.
  static IniDocument parse(std::string_view text);
  std::string serialise() const;

  // The decoded value, if the key exists in the section.
  const std::string* find(std::string_view section, std::string_view key) const;
  bool has_section(std::string_view section) const;
  // Sets a value, adding the section and the key at their ends if missing.
  // False if the key already held that value in that form, so that a
  // storage only rewrites a file that changed.
  bool set_text(std::string_view section, std::string_view key, std::string_view value);
  bool set_number(std::string_view section, std::string_view key, double value);

  // Every readable (section, key, value), in file order; for tests.
  struct Pair {
    std::string section, key, value;
    friend bool operator==(const Pair&, const Pair&) = default;
  };
  std::vector<Pair> pairs() const;

 private:
  struct Line {
    enum class Kind { Raw, Text, Bare };
    Kind kind = Kind::Raw;
    std::string key;
    std::string value;  // the decoded value; for Raw, the whole line
    std::string text;   // a Bare line as read, when it held a comment; empty once set
  };
  struct Section {
    std::string name;  // empty only for the lines above the first header
    std::vector<Line> lines;
  };

  static bool blank(const Line& l);
  Section* section(std::string_view name);
  const Section* section(std::string_view name) const;
  // The index of the named section, added at the end if missing.
  size_t add_section(std::string_view name);
  bool set(std::string_view section, std::string_view key, std::string value, Line::Kind kind);

  std::vector<Section> sections_{Section{}};
  std::map<std::string, size_t, std::less<>> index_;  // name -> place in sections_
};

// The reading and writing shared by every storage; a storage only loads,
// stores and sets aside whole files.
class IniStorageBase : public IniStorage {
 public:
  bool open(const std::string& name) override;
  std::string read_string(std::string_view section, std::string_view key,
                          std::string_view def) override;
  double read_real(std::string_view section, std::string_view key, double def) override;
  bool key_exists(std::string_view section, std::string_view key) override;
  bool section_exists(std::string_view section) override;
  void write_string(std::string_view section, std::string_view key,
                    std::string_view value) override;
  void write_real(std::string_view section, std::string_view key, double value) override;
  bool close() override;
  bool damaged() const override { return damaged_; }

 protected:
  enum class Load { Loaded, Missing, Failed };
  virtual Load load(const std::string& name, std::string& text) = 0;
  // Replaces the file as one step: on failure the old file stays whole.
  virtual bool store(const std::string& name, const std::string& text) = 0;
  // Moves a damaged file to NAME.damaged.
  virtual bool set_aside(const std::string& name) = 0;

 private:
  bool writable(std::string_view section, std::string_view key) const;

  IniDocument doc_;
  std::string name_;
  bool open_ = false;
  bool changed_ = false;
  bool read_only_ = false;
  bool damaged_ = false;
};

// Files in one folder (empty: the current folder), made on the first write
// if missing. A file name must not contain a folder separator. Uses POSIX
// calls (fsync, the folder sync) beside the standard library.
class FileIni : public IniStorageBase {
 public:
  explicit FileIni(std::string folder) : folder_(std::move(folder)) {}
  const std::string& folder() const { return folder_; }

 protected:
  Load load(const std::string& name, std::string& text) override;
  bool store(const std::string& name, const std::string& text) override;
  bool set_aside(const std::string& name) override;
  // Reads a file opened for reading to its end into `text` and closes it; a
  // null `f` was not opened, and errno says why (a missing file is Missing).
  static Load read_whole(std::FILE* f, std::string& text);

 private:
  std::string path(const std::string& name) const;
  std::string folder_;
};

// Files kept in memory: tests read and edit `files` directly and can make
// the next writes fail.
class MemoryIni : public IniStorageBase {
 public:
  std::map<std::string, std::string> files;
  bool fail_writes = false;

 protected:
  Load load(const std::string& name, std::string& text) override;
  bool store(const std::string& name, const std::string& text) override;
  bool set_aside(const std::string& name) override;
};

}  // namespace eng

/*
 * Keeps INI text as sections of lines, so that comment lines and unrecognised lines survive a
 * rewrite, and stores it in files or in memory. IniStorageBase::open loads the text, checks it for
 * damage and parses it; reads and writes then touch only that document, and close stores it if a
 * write changed something. FileIni and MemoryIni supply load, store and set_aside. A file that
 * could not be read, or was damaged and could not be moved aside, leaves the storage read-only.
 */
#include "engine/services/ini.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace eng {

IniStorage::~IniStorage() = default;

namespace {

constexpr std::string_view kSpace = " \t\r\v\f";

std::string_view trim(std::string_view s) {
  const size_t b = s.find_first_not_of(kSpace);
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(kSpace);
  return s.substr(b, e - b + 1);
}

bool printable(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// What one line of a file is. Every reader classifies lines here, so the
// damage check and the parser cannot disagree.
struct LineView {
  enum class Kind { Blank, Header, Pair, Other };
  Kind kind = Kind::Other;
  std::string_view name;   // the section of a header, the key of a pair
  std::string_view value;  // the trimmed text after `=`
};

// Blank covers comment lines too. The first = splits a pair, so a=b=c has the key a and the value
// b=c. The views point into line, so parse copies what it keeps.
LineView classify(std::string_view line) {
  const std::string_view t = trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '#') return {LineView::Kind::Blank, {}, {}};
  if (t.front() == '[' && t.back() == ']' && t.size() >= 2) {
    const std::string_view name = trim(t.substr(1, t.size() - 2));
    if (!name.empty()) return {LineView::Kind::Header, name, {}};
    return {};
  }
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {};
  const std::string_view key = trim(line.substr(0, eq));
  if (key.empty()) return {};
  return {LineView::Kind::Pair, key, trim(line.substr(eq + 1))};
}

}  // namespace

// A ; or # begins a comment only at the start or after a space or tab: 12 ; note gives 12, while
// a;b stays whole.
std::string_view ini_bare_value(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if ((text[i] == ';' || text[i] == '#') && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t'))
      return trim(text.substr(0, i));
  return trim(text);
}

namespace {

// Calls f(line) for each line, without its '\n' and the '\r's before it:
// keeping a stray '\r' would come back as a line break of its own.
template <class F>
void for_each_line(std::string_view text, F&& f) {
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    f(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
}

}  // namespace

// Empty text or text of comments alone is not damaged; one NUL byte, or other lines with no header
// among them, is.
bool ini_damaged(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return true;
  bool content = false;
  bool header = false;
  for_each_line(text, [&](std::string_view line) {
    const LineView v = classify(line);
    if (v.kind == LineView::Kind::Header) header = true;
    if (v.kind != LineView::Kind::Blank) content = true;
  });
  return content && !header;
}

// Refuses names that might not come back as written: outer spaces would be trimmed, a leading ; or
// # would turn a key's line into a comment, and a key a=b would be split at its =.
bool ini_name_ok(std::string_view name, bool is_section) {
  if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
  if (name.front() == ';' || name.front() == '#' || name.front() == '[') return false;
  for (const char c : name) {
    if (!printable(static_cast<unsigned char>(c))) return false;
    if (is_section ? (c == '[' || c == ']') : c == '=') return false;
  }
  return true;
}

std::string ini_quote(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size() + 2);
  out += '"';
  for (const char c : value) {
    // Without the cast a byte above 0x7F could be negative where char is signed, and the shifts
    // below would index outside kHex. The bytes C3 A9 come out as \xC3\xA9.
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (printable(u)) {
          out += c;
        } else {
          out += "\\x";
          out += kHex[u >> 4];
          out += kHex[u & 15];
        }
    }
  }
  out += '"';
  return out;
}

// Reverses ini_quote but accepts looser text: a missing closing quote ends at the end of the text,
// unknown escapes keep their backslash, and what follows the closing quote is dropped.
std::string ini_unquote(std::string_view q) {
  std::string out;
  size_t i = (!q.empty() && q.front() == '"') ? 1 : 0;
  while (i < q.size()) {
    const char c = q[i++];
    if (c == '"') break;
    if (c != '\\' || i == q.size()) {
      out += c;
      continue;
    }
    const char e = q[i++];
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        const int hi = i < q.size() ? hex_digit(q[i]) : -1;
        const int lo = i + 1 < q.size() ? hex_digit(q[i + 1]) : -1;
        // With fewer than two hex digits the \x stays as text and i does not move, so the
        // characters after it are read as usual: \x4g comes out unchanged.
        if (hi < 0 || lo < 0) {
          out += "\\x";
          break;
        }
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default:
        out += '\\';
        out += e;
    }
  }
  return out;
}

// to_chars gives the shortest text that reads back as the same double and ignores the locale, so
// 0.1 is written as 0.1 and the buffer has ample room.
std::string ini_format_real(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::optional<double> ini_parse_real(std::string_view text) {
  std::string_view t = trim(text);
  if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  double v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must be a number: 12abc gives nothing, not 12, and a value out of a double's
  // range fails as well.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

// --- IniDocument

IniDocument IniDocument::parse(std::string_view text) {
  IniDocument doc;
  // Section 0 has no name and holds the lines before the first header. Pairs there stay raw, so
  // they are written back but find does not return them.
  size_t current = 0;
  for_each_line(text, [&](std::string_view line) {
    const LineView v = classify(line);
    if (v.kind == LineView::Kind::Header) {
      // A header seen before gives its old index, so the lines of both blocks join in the first
      // one.
      current = doc.add_section(v.name);
      return;
    }
    Line l;
    if (v.kind == LineView::Kind::Pair && current != 0) {
      l.key = v.name;
      if (!v.value.empty() && v.value.front() == '"') {
        l.kind = Line::Kind::Text;
        l.value = ini_unquote(v.value);
      } else {
        l.kind = Line::Kind::Bare;
        l.value = ini_bare_value(v.value);
        // Written back as it came, so a comment after the value stays.
        if (l.value.size() != v.value.size()) l.text = line;
      }
    } else {
      l.value = line;
    }
    doc.sections_[current].lines.push_back(std::move(l));
  });
  return doc;
}

std::string IniDocument::serialise() const {
  std::string out;
  for (const Section& s : sections_) {
    if (!s.name.empty()) out += '[' + s.name + "]\n";
    for (const Line& l : s.lines) {
      switch (l.kind) {
        case Line::Kind::Raw: out += l.value; break;
        case Line::Kind::Text: out += l.key + '=' + ini_quote(l.value); break;
        case Line::Kind::Bare: out += l.text.empty() ? l.key + '=' + l.value : l.text; break;
      }
      out += '\n';
    }
  }
  return out;
}

bool IniDocument::blank(const Line& l) {
  return l.kind == Line::Kind::Raw && trim(l.value).empty();
}

IniDocument::Section* IniDocument::section(std::string_view name) {
  const auto it = index_.find(name);
  return it == index_.end() ? nullptr : &sections_[it->second];
}

// index_ holds positions, not pointers, so it stays right when sections_ grows; pointers taken
// earlier from section() may not.
size_t IniDocument::add_section(std::string_view name) {
  const auto [it, added] = index_.try_emplace(std::string(name), sections_.size());
  if (added) sections_.push_back(Section{std::string(name), {}});
  return it->second;
}

const IniDocument::Section* IniDocument::section(std::string_view name) const {
  return const_cast<IniDocument*>(this)->section(name);
}

// With a key listed twice the first line counts, the same one that set changes.
const std::string* IniDocument::find(std::string_view section_name, std::string_view key) const {
  const Section* s = section(section_name);
  if (!s) return nullptr;
  for (const Line& l : s->lines)
    if (l.kind != Line::Kind::Raw && l.key == key) return &l.value;
  return nullptr;
}

bool IniDocument::has_section(std::string_view name) const { return section(name) != nullptr; }

bool IniDocument::set_text(std::string_view sec, std::string_view key, std::string_view value) {
  return set(sec, key, std::string(value), Line::Kind::Text);
}

bool IniDocument::set_number(std::string_view sec, std::string_view key, double value) {
  return set(sec, key, ini_format_real(value), Line::Kind::Bare);
}

// Returns false when kind and value already match, which lets close skip writing the file. Storing
// the number 5 over the text "5" is still a change, since the quotes go.
bool IniDocument::set(std::string_view sec, std::string_view key, std::string value,
                      Line::Kind kind) {
  Section* s = section(sec);
  if (!s) {
    // A blank line between sections keeps the file easy to read by hand.
    std::vector<Line>& above = sections_.back().lines;
    if (sections_.size() > 1 || !above.empty())
      if (above.empty() || !blank(above.back())) above.push_back(Line{});
    // above may dangle after this, as adding a section can move the others; s is taken only now.
    s = &sections_[add_section(sec)];
  }
  for (Line& l : s->lines) {
    if (l.kind == Line::Kind::Raw || l.key != key) continue;
    if (l.kind == kind && l.value == value) return false;
    l.kind = kind;
    l.value = std::move(value);
    // serialise prefers text over value for a bare line, so a leftover would write the old number
    // back.
    l.text.clear();
    return true;
  }
  // New keys go after the section's last pair or comment, before the blank
  // lines that part it from the next section.
  auto at = s->lines.end();
  while (at != s->lines.begin() && blank(*std::prev(at))) --at;
  s->lines.insert(at, Line{kind, std::string(key), std::move(value), {}});
  return true;
}

std::vector<IniDocument::Pair> IniDocument::pairs() const {
  std::vector<Pair> out;
  for (size_t i = 1; i < sections_.size(); ++i)
    for (const Line& l : sections_[i].lines)
      if (l.kind != Line::Kind::Raw) out.push_back({sections_[i].name, l.key, l.value});
  return out;
}

// --- IniStorageBase

bool IniStorageBase::open(const std::string& name) {
  if (open_) close();
  doc_ = IniDocument();
  name_ = name;
  open_ = true;
  changed_ = false;
  read_only_ = false;
  damaged_ = false;
  std::string text;
  switch (load(name, text)) {
    // A missing file is no error: the document starts empty, and close creates the file once a
    // write has changed something.
    case Load::Missing: return true;
    // Still counts as open: reads give their defaults, writes change the document alone, and close
    // returns false if there were changes.
    case Load::Failed: read_only_ = true; return false;
    case Load::Loaded: break;
  }
  if (!ini_damaged(text)) {
    doc_ = IniDocument::parse(text);
    return true;
  }
  damaged_ = true;
  // Once the damaged file has its new name a fresh one may take its place; if the move fails,
  // read_only_ keeps close from overwriting it.
  if (set_aside(name)) return true;
  read_only_ = true;
  return false;
}

std::string IniStorageBase::read_string(std::string_view section, std::string_view key,
                                        std::string_view def) {
  const std::string* v = open_ ? doc_.find(section, key) : nullptr;
  return v ? *v : std::string(def);
}

double IniStorageBase::read_real(std::string_view section, std::string_view key, double def) {
  const std::string* v = open_ ? doc_.find(section, key) : nullptr;
  if (!v) return def;
  return ini_parse_real(*v).value_or(def);
}

bool IniStorageBase::key_exists(std::string_view section, std::string_view key) {
  return open_ && doc_.find(section, key) != nullptr;
}

bool IniStorageBase::section_exists(std::string_view section) {
  return open_ && doc_.has_section(section);
}

bool IniStorageBase::writable(std::string_view section, std::string_view key) const {
  return open_ && ini_name_ok(section, true) && ini_name_ok(key, false);
}

void IniStorageBase::write_string(std::string_view section, std::string_view key,
                                  std::string_view value) {
  if (writable(section, key) && doc_.set_text(section, key, value)) changed_ = true;
}

void IniStorageBase::write_real(std::string_view section, std::string_view key, double value) {
  if (writable(section, key) && doc_.set_number(section, key, value)) changed_ = true;
}

bool IniStorageBase::close() {
  if (!open_) return true;
  open_ = false;
  bool ok = true;
  // An unchanged document is not stored and counts as success, even when read-only.
  if (changed_) ok = !read_only_ && store(name_, doc_.serialise());
  doc_ = IniDocument();
  return ok;
}

// --- FileIni

namespace {

// With slashes, . and .. refused, a name cannot lead to another folder.
bool plain_file_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool write_all_synced(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fflush hands the C library's buffer to the system and fsync asks for it to reach the disk, so
  // the order matters. fclose runs even after a failure, and its own error counts too.
  ok = ok && std::fflush(f) == 0;
  ok = ok && ::fsync(::fileno(f)) == 0;
  if (std::fclose(f) != 0) ok = false;
  return ok;
}

// Makes the rename itself durable. Not every file system allows syncing a
// folder, and the data is already safe by then, so failures are ignored.
void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string FileIni::path(const std::string& name) const {
  if (folder_.empty()) return name;
  return folder_.back() == '/' ? folder_ + name : folder_ + '/' + name;
}

IniStorageBase::Load FileIni::load(const std::string& name, std::string& text) {
  if (!plain_file_name(name)) return Load::Failed;
  return read_whole(std::fopen(path(name).c_str(), "rb"), text);
}

// Takes over f and closes it. A null f must come straight from fopen, since errno tells a missing
// file from one that cannot be opened. After a read error text may hold part of the file, which
// open does not use.
IniStorageBase::Load FileIni::read_whole(std::FILE* f, std::string& text) {
  if (!f) return errno == ENOENT ? Load::Missing : Load::Failed;
  char buf[8192];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok ? Load::Loaded : Load::Failed;
}

// The new text goes to a temporary file beside the old one and replaces it
// by a rename, so a crash or a full disk leaves either the old file or the
// new one, never a part of either.
bool FileIni::store(const std::string& name, const std::string& text) {
  if (!plain_file_name(name)) return false;
  if (!folder_.empty()) {
    // The error is not looked at here: without the folder, opening the temporary file fails and
    // store returns false.
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
  }
  const std::string target = path(name);
  const std::string temp = target + ".tmp";
  if (!write_all_synced(temp, text) || std::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());  // never a folder that happens to have its name
    return false;
  }
  sync_folder(folder_);
  return true;
}

// Replaces an earlier .damaged file of the same name. The name needs no check because open calls
// this only after load accepted it.
bool FileIni::set_aside(const std::string& name) {
  const std::string p = path(name);
  return std::rename(p.c_str(), (p + ".damaged").c_str()) == 0;
}

// --- MemoryIni

IniStorageBase::Load MemoryIni::load(const std::string& name, std::string& text) {
  const auto it = files.find(name);
  if (it == files.end()) return Load::Missing;
  text = it->second;
  return Load::Loaded;
}

bool MemoryIni::store(const std::string& name, const std::string& text) {
  if (fail_writes) return false;
  files[name] = text;
  return true;
}

// fail_writes stops this as well, so open ends read-only, as it does when FileIni cannot rename
// the file.
bool MemoryIni::set_aside(const std::string& name) {
  const auto it = files.find(name);
  if (fail_writes || it == files.end()) return false;
  std::string text = std::move(it->second);
  files.erase(it);
  files[name + ".damaged"] = std::move(text);
  return true;
}

}  // namespace eng

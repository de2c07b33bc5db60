// The files beside the save, on Windows itself (run under Wine by run.sh):
// what the golden runs cannot reach. A folder of non-ASCII names that does
// not exist yet (SDL names the AppData folder in UTF-8, and a user may be
// called Zoë), a file replaced while it exists (the C library's rename
// refuses), a failed write that keeps the old file, and a damaged file set
// aside. Prints each case and exits 1 if any failed.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/folder_storage.h"

namespace {

std::wstring wide(const std::string& s) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string utf8(const std::wstring& w) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

bool exists(const std::string& path) {
  return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string slurp(const std::string& path) {
  std::string text;
  if (std::FILE* f = _wfopen(wide(path).c_str(), L"rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

void put(const std::string& path, const std::string& text) {
  if (std::FILE* f = _wfopen(wide(path).c_str(), L"wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

// One value written into a fresh storage of `folder`, then closed.
bool save_value(const std::string& folder, const std::string& value) {
  auto s = eng::FolderStorage(folder);
  if (!s->open("TibboBonkleSave.ini")) return false;
  s->write_string("score", "name", value);
  return s->close();
}

std::string read_value(const std::string& folder) {
  auto s = eng::FolderStorage(folder);
  if (!s->open("TibboBonkleSave.ini")) return "(open failed)";
  return s->read_string("score", "name", "(missing)");
}

}  // namespace

int main() {
  wchar_t tmp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, tmp);
  const std::string root = utf8(tmp) + "tb-storage-" + std::to_string(GetCurrentProcessId());
  // "Zoë" and "ゲーム" (game) in UTF-8.
  const std::string deep = root + "\\Zo\xC3\xAB\\\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\\KDX";
  const std::string file = deep + "\\TibboBonkleSave.ini";

  struct Case {
    const char* what;
    std::function<bool()> run;
  };
  const std::vector<Case> cases = {
      {"a missing folder of non-ASCII names is made on the first write, the file is in it",
       [&] { return save_value(deep, "first") && exists(file) && read_value(deep) == "first"; }},
      {"an existing file is replaced, and no temporary file stays",
       [&] {
         return save_value(deep, "second") && read_value(deep) == "second" &&
                !exists(file + ".tmp");
       }},
      {"the folder given with a separator at its end names the same file",
       [&] { return read_value(deep + "\\") == "second"; }},
      {"a write that cannot make its temporary file fails and keeps the old file whole",
       [&] {
         const std::string before = slurp(file);
         CreateDirectoryW(wide(file + ".tmp").c_str(), nullptr);  // in the way
         const bool failed = !save_value(deep, "third");
         RemoveDirectoryW(wide(file + ".tmp").c_str());
         return failed && slurp(file) == before && read_value(deep) == "second";
       }},
      {"a file that is not INI is set aside as .damaged and a fresh one begins",
       [&] {
         put(file, std::string("PK\x03\x04\x00\xff garbage", 14));
         auto s = eng::FolderStorage(deep);
         const bool opened = s->open("TibboBonkleSave.ini");
         const bool damaged = s->damaged();
         const bool fresh = !s->section_exists("score");
         s->write_string("score", "name", "fresh");
         const bool closed = s->close();
         return opened && damaged && fresh && closed && exists(file + ".damaged") &&
                slurp(file + ".damaged").size() == 14 && read_value(deep) == "fresh";
       }},
  };
  int failed = 0;
  for (const Case& c : cases) {
    const bool ok = c.run();
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", c.what);
    if (!ok) ++failed;
  }
  // Clean up, innermost first.
  for (const char* name : {"TibboBonkleSave.ini", "TibboBonkleSave.ini.damaged"})
    DeleteFileW(wide(deep + "\\" + name).c_str());
  std::string dir = deep;
  while (dir.size() > root.size()) {
    RemoveDirectoryW(wide(dir).c_str());
    dir.erase(dir.find_last_of('\\'));
  }
  RemoveDirectoryW(wide(root).c_str());
  std::printf("storage on Windows: %d of %zu cases failed\n", failed, cases.size());
  return failed ? 1 : 0;
}

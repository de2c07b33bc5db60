// The files beside the save on Windows. Its C library's rename refuses to
// replace a file that exists, and its narrow file calls take the system's
// code page, not the UTF-8 of the folder SDL names: the files are opened,
// written and replaced through the wide calls instead.
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "engine/services/folder_storage.h"

namespace eng {

namespace {

std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  return w;
}

bool plain_file_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string::npos;
}

// Every missing folder of the path, outermost first.
void make_folders(const std::wstring& folder) {
  for (size_t at = folder.find_first_of(L"/\\", 1); at != std::wstring::npos;
       at = folder.find_first_of(L"/\\", at + 1))
    CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
  CreateDirectoryW(folder.c_str(), nullptr);
}

class WinFileIni : public FileIni {
 public:
  explicit WinFileIni(std::string folder) : FileIni(std::move(folder)) {}

 protected:
  Load load(const std::string& name, std::string& text) override {
    if (!plain_file_name(name)) return Load::Failed;
    return read_whole(_wfopen(path(name).c_str(), L"rb"), text);
  }

  // As on every edition: a temporary file beside the old one, flushed to the
  // disk, then put in its place in one step.
  bool store(const std::string& name, const std::string& text) override {
    if (!plain_file_name(name)) return false;
    if (!folder().empty()) make_folders(wide(folder()));
    const std::wstring target = path(name);
    const std::wstring temp = target + L".tmp";
    std::FILE* f = _wfopen(temp.c_str(), L"wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = ok && std::fflush(f) == 0 && _commit(_fileno(f)) == 0;
    if (std::fclose(f) != 0) ok = false;
    ok = ok && MoveFileExW(temp.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(temp.c_str());
    return ok;
  }

  bool set_aside(const std::string& name) override {
    const std::wstring p = path(name);
    return MoveFileExW(p.c_str(), (p + L".damaged").c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  }

 private:
  std::wstring path(const std::string& name) const {
    const std::string& dir = folder();
    if (dir.empty()) return wide(name);
    const char last = dir.back();
    return wide(last == '/' || last == '\\' ? dir + name : dir + '\\' + name);
  }
};

}  // namespace

std::unique_ptr<IniStorage> FolderStorage(const std::string& folder) {
  return std::make_unique<WinFileIni>(folder);
}

}  // namespace eng

// Making written save files durable. On the desktop a file is durable once
// FileIni has written it; a browser keeps the save folder in memory and
// copies it to its own storage later, so each write asks for that copy and
// the game holds its next step until the copy is made.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/ini.h"

namespace eng {

class SaveSync {
 public:
  virtual ~SaveSync() = default;
  // A file in the save folder was written.
  virtual void written() = 0;
  // A write is not yet durable: nothing that follows it may run.
  virtual bool pending() const = 0;
};

// Files are durable when written.
class NoSaveSync : public SaveSync {
 public:
  void written() override {}
  bool pending() const override { return false; }
};

// An IniStorage whose every successful write back is followed by a sync.
class SyncedIni : public IniStorage {
 public:
  SyncedIni(std::unique_ptr<IniStorage> inner, SaveSync& sync)
      : inner_(std::move(inner)), sync_(sync) {}
  // Opening another file closes the open one, and a damaged file is moved
  // aside: both write to the folder.
  bool open(const std::string& name) override {
    const bool wrote = dirty_;
    const bool ok = inner_->open(name);
    if (wrote || inner_->damaged()) sync_.written();
    dirty_ = false;
    return ok;
  }
  std::string read_string(std::string_view section, std::string_view key,
                          std::string_view def) override {
    return inner_->read_string(section, key, def);
  }
  double read_real(std::string_view section, std::string_view key, double def) override {
    return inner_->read_real(section, key, def);
  }
  bool key_exists(std::string_view section, std::string_view key) override {
    return inner_->key_exists(section, key);
  }
  bool section_exists(std::string_view section) override { return inner_->section_exists(section); }
  void write_string(std::string_view section, std::string_view key, std::string_view value) override {
    inner_->write_string(section, key, value);
    dirty_ = true;
  }
  void write_real(std::string_view section, std::string_view key, double value) override {
    inner_->write_real(section, key, value);
    dirty_ = true;
  }
  bool close() override {
    const bool ok = inner_->close();
    if (ok && dirty_) sync_.written();
    dirty_ = false;
    return ok;
  }
  bool damaged() const override { return inner_->damaged(); }

 private:
  std::unique_ptr<IniStorage> inner_;
  SaveSync& sync_;
  bool dirty_ = false;  // a write since the last close: one sync per changed file
};

}  // namespace eng

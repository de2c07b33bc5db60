// What a run takes from its command line and from the machine, read and
// checked before anything starts: the input script or replay, the file to
// record into, the save's folder, the local online services' options, the
// built data and the system's facts.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/data.h"
#include "app/options.h"
#include "app/script.h"
#include "engine/base/log.h"
#include "engine/services/ini.h"
#include "engine/services/local_online.h"
#include "engine/services/save_sync.h"
#include "engine/sdl/sdl_draw_path.h"
#include "engine/services/system.h"

namespace tb {

struct Launch {
  std::vector<ScriptEvent> script;
  std::ofstream record;
  // The save file's folder: --save-dir, else the player's own data folder;
  // "" (a headless run without --save-dir): the save lives in memory, so
  // that tests and benchmarks never read or change a player's save.
  std::string folder;
  eng::LocalOnlineConfig online;
  std::string data_dir;
  GameData data;
};

// Files beside the save: real ones in `folder`, each write made durable
// through `sync`, else in memory.
std::unique_ptr<eng::IniStorage> StorageIn(const std::string& folder, eng::SaveSync& sync);

// Reads and checks everything `o` names (a replay's head decides over the
// command line's choices); "" or the message, with the exit code in `code`.
std::string ReadLaunch(Options& o, Launch& out, int& code);

// The system's facts as the options decide them (the language, platform,
// seed and date), else as the machine gives them.
eng::SystemInfo SystemOf(const Options& o);

// --draw, else the setting TB_DRAW, else auto.
eng::DrawAsk DrawAskOf(const Options& o, eng::Log& log);

// The replay's head a recording of this run begins with.
std::string RecordingHead(const Options& o, const eng::SystemInfo& sys);

}  // namespace tb

#include "engine/web/idb_sync.h"

#include <emscripten.h>

namespace eng {
namespace {

// The page keeps the state in Module.tbSave: {mounted, why, busy, again,
// failed, told}. A write while a copy is under way asks for one more copy
// after it, so the last write is in IndexedDB once nothing is pending.
EM_JS(void, idb_start_sync, (), {
  var s = Module.tbSave;
  if (!s || !s.mounted || s.failed) return;
  if (s.busy) { s.again = true; return; }
  var run = function() {
    s.busy = true;
    FS.syncfs(false, function(err) {
      s.busy = false;
      if (err) {
        s.failed = String(err.message || err.errno || err);
        s.again = false;
      } else if (s.again) {
        s.again = false;
        run();
      }
    });
  };
  run();
});

EM_JS(int, idb_pending, (), {
  var s = Module.tbSave;
  return s && (s.busy || s.again) ? 1 : 0;
});

EM_JS(int, idb_mounted, (), {
  return Module.tbSave && Module.tbSave.mounted ? 1 : 0;
});

// Why the save cannot be kept (a copy failed, or the page could not mount
// IndexedDB at all), into `buf`, once; 0 once told or when nothing is wrong.
// The page shows the same words.
EM_JS(int, idb_take_failure, (char* buf, int size), {
  var s = Module.tbSave || {why: "no storage set up by the page"};
  if (s.told) return 0;
  var why = s.failed ? "the browser's storage refused the save (" + s.failed + ")"
          : !s.mounted ? "the browser's storage cannot be used (" + (s.why || "unavailable") + ")"
          : "";
  if (!why) return 0;
  s.told = true;
  Module.tbSave = s;
  var text = why + ": the save is kept in memory for this visit only";
  if (Module.tbNotice) Module.tbNotice(text);
  stringToUTF8(text, buf, size);
  return 1;
});

void tell_failure(Log& log) {
  char why[512];
  if (idb_take_failure(why, sizeof why)) log.line(why);
}

}  // namespace

IdbSync::IdbSync(Log& log) : log_(log) { tell_failure(log_); }

void IdbSync::written() {
  idb_start_sync();
  tell_failure(log_);
}

bool IdbSync::pending() const {
  if (idb_pending()) return true;
  tell_failure(log_);
  return false;
}

bool IdbSync::mounted() { return idb_mounted() != 0; }

}  // namespace eng

// libFuzzer target: the INI reader on any bytes. Parsing never fails, what
// it writes back means the same and is stable, and a value written into any
// file reads back exactly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/ini.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const eng::IniDocument doc = eng::IniDocument::parse(text);
  const std::string once = doc.serialise();
  const eng::IniDocument again = eng::IniDocument::parse(once);
  check(again.pairs() == doc.pairs());
  check(again.serialise() == once);

  eng::MemoryIni ini;
  ini.files["f.ini"] = text;
  check(ini.open("f.ini"));
  check(ini.damaged() == eng::ini_damaged(text));
  // The input's own tail as a value: any bytes must survive.
  const std::string value = text.substr(text.size() / 2);
  ini.write_string("zz fuzz", "k", value);
  ini.read_real("score", "coins1", 0);
  check(ini.close());
  ini.open("f.ini");
  check(ini.read_string("zz fuzz", "k", "missing") == value);
  return 0;
}

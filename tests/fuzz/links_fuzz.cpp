// libFuzzer target: links.ini, read at start-up as the game reads it.
// Every link kept is empty or safe (a text setting printable), and pressing
// each link's button never hands the system a link that is not safe.
#include <memory>

#include "engine/core/world.h"
#include "engine/services/ini.h"
#include "engine/services/urls.h"
#include "menus/links.h"
#include "shell/game.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

struct World {
  eng::NullRenderer renderer;
  eng::HeadlessAudio audio;
  eng::MemoryLog log;
  eng::ScriptedDialogs dialogs{eng::DialogLayout{768, 1024}};
  eng::SystemInfo system;
  eng::RecordingUrls urls;
  eng::TypeRegistry types;
  eng::SpriteTable sprites;
  eng::MemoryIni ini;
  tb::Game game;
  std::unique_ptr<eng::World> world;

  World() {
    game.ini = &ini;
    eng::Services s{&renderer, &audio, &log, &dialogs, &system};
    s.urls = &urls;
    world = std::make_unique<eng::World>(types, sprites, s);
    world->set_user(&game);
  }
};

bool printable(const std::string& s) {
  for (const char c : s)
    if (c < ' ' || c > '~') return false;
  return true;
}

// Written apart from the game's own check, so that a fault in it shows: a
// web or store link, visible characters only, no space.
bool safe(const std::string& url) {
  if (url.size() > 2048) return false;
  for (const char c : url)
    if (c <= ' ' || c > '~') return false;
  for (const std::string_view scheme : {"http://", "https://", "market://", "itms-apps://"})
    if (url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* w = new World();
  w->ini.files[tb::kLinksFile] = fuzz::text(data, size);
  tb::LoadLinks(*w->world);
  for (const auto& [name, url] : w->game.links) {
    const tb::LinkSetting* s = nullptr;
    for (const tb::LinkSetting& l : tb::kLinkSettings)
      if (name == l.name) s = &l;
    fuzz::check(s != nullptr);
    if (s->text) fuzz::check(printable(url) && url.size() <= 256);
    else fuzz::check(url.empty() || safe(url));
  }
  for (const tb::LinkSetting& l : tb::kLinkSettings)
    if (!l.text) tb::OpenLink(*w->world, l.name);
  for (const std::string& url : w->urls.opened) fuzz::check(safe(url));
  // Emptied here rather than at the next start: what an input leaves
  // allocated would make libFuzzer look for leaks after every input.
  w->game.online = eng::OnlineCalls{};
  w->game.links.clear();
  w->urls.opened.clear();
  w->log.lines.clear();
  w->ini.files.clear();
  return 0;
}

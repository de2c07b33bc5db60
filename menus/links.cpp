/*
 * Keeps the link settings in a map by name and opens them on request. The ini file and direct
 * callers both go through SetLink, which checks a value before storing it. Buttons ask the same
 * map whether to show themselves, and OpenLink records a call before it looks at whether there is
 * anything to open.
 */
#include "menus/links.h"

#include "engine/services/ini.h"
#include "shell/game.h"
#include "shell/platform.h"

namespace tb {

namespace {

const LinkSetting* find_setting(std::string_view name) {
  for (const LinkSetting& s : kLinkSettings)
    if (name == s.name) return &s;
  return nullptr;
}

bool text_is_safe(std::string_view text) {
  // Bytes outside ASCII fail either way: they are negative where char is signed and above '~'
  // where it is not.
  for (const char c : text)
    if (c < ' ' || c > '~') return false;
  return text.size() <= 256;
}

}  // namespace

bool IsLinkSetting(std::string_view name) { return find_setting(name) != nullptr; }

bool LinkIsSafe(std::string_view url) {
  constexpr size_t kLongest = 2048;
  if (url.empty() || url.size() > kLongest) return false;
  for (const char c : url)
    if (c <= ' ' || c > '~') return false;
  for (std::string_view scheme : {"https://", "http://", "market://", "itms-apps://"}) {
    if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
  }
  return false;
}

std::string SetLink(std::map<std::string, std::string>& links, const std::string& name,
                    const std::string& url) {
  const LinkSetting* s = find_setting(name);
  if (!s) return "unknown link setting: " + name;
  if (s->text && !text_is_safe(url)) return "setting " + name + " is not printable text";
  if (!s->text && !url.empty() && !LinkIsSafe(url))
    return "link " + name + " is not a web or store link: " + url;
  // Reached only after the checks, so a refused value leaves the earlier one in place.
  links[name] = url;
  return {};
}

void LoadLinks(eng::World& w) {
  eng::IniStorage* ini = game(w).ini;
  if (!ini || !ini->open(kLinksFile)) return;
  auto& links = game(w).links;
  for (const LinkSetting& s : kLinkSettings) {
    // A key absent from the file reads as empty and is stored too, replacing what the map held.
    // Values from elsewhere must therefore be set after this call.
    const std::string url = ini->read_string("links", s.name, "");
    const std::string err = SetLink(links, s.name, url);
    if (!err.empty()) w.log().line(std::string(kLinksFile) + ": " + err + " (left empty)");
  }
  ini->close();
}

bool LinkButtonShown(eng::World& w, std::string_view setting) {
  if (!IsDesktopBuild(w)) return true;
  const auto& links = game(w).links;
  const auto it = links.find(std::string(setting));
  return it != links.end() && !it->second.empty();
}

void OpenLink(eng::World& w, std::string_view setting) {
  const auto& links = game(w).links;
  const auto it = links.find(std::string(setting));
  OpenLink(w, setting, it == links.end() ? std::string() : it->second);
}

void OpenLink(eng::World& w, std::string_view setting, const std::string& url) {
  Game& gm = game(w);
  gm.online.push_back({w.frame(), "links", "open", {{"setting", std::string(setting)}, {"url", url}}});
  if (url.empty()) {
    w.log().line("link setting " + std::string(setting) + " is empty: nothing opened");
    return;
  }
  // With no opener the call is still recorded, but nothing opens.
  if (eng::UrlOpener* opener = w.urls()) opener->open(url);
}

}  // namespace tb

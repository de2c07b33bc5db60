#include "menus/links.h"

#include "engine/services/ini.h"
#include "shell/game.h"

namespace tb {

bool IsLinkSetting(std::string_view name) {
  for (const LinkSetting& s : kLinkSettings)
    if (name == s.name) return true;
  return false;
}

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
  if (!IsLinkSetting(name)) return "unknown link setting: " + name;
  if (!url.empty() && !LinkIsSafe(url))
    return "link " + name + " is not a web or store link: " + url;
  links[name] = url;
  return {};
}

void LoadLinks(eng::World& w) {
  eng::IniStorage* ini = game(w).ini;
  if (!ini || !ini->open(kLinksFile)) return;
  auto& links = game(w).links;
  for (const LinkSetting& s : kLinkSettings) {
    const std::string url = ini->read_string("links", s.name, "");
    const std::string err = SetLink(links, s.name, url);
    if (!err.empty()) w.log().line(std::string(kLinksFile) + ": " + err + " (left empty)");
  }
  ini->close();
}

void OpenLink(eng::World& w, std::string_view setting) {
  Game& gm = game(w);
  const auto it = gm.links.find(std::string(setting));
  const std::string url = it == gm.links.end() ? std::string() : it->second;
  gm.online.push_back({w.frame(), "links", "open", {{"setting", std::string(setting)}, {"url", url}}});
  if (url.empty()) {
    w.log().line("link setting " + std::string(setting) + " is empty: nothing opened");
    return;
  }
  if (eng::UrlOpener* opener = w.urls()) opener->open(url);
}

}  // namespace tb

#include "shell/setup.h"

namespace tb {
namespace {

// One scene function from the parts; none when no subsystem gave any.
std::function<void(eng::World&)> joined(const std::vector<WorldStep>& parts) {
  if (parts.empty()) return nullptr;
  if (parts.size() == 1) return parts.front();
  return [parts](eng::World& w) {
    for (const WorldStep& f : parts) f(w);
  };
}

}  // namespace

void InstallGame(eng::World& w, const GameSetup& setup) {
  for (const SceneInfo& s : kScenes) {
    const SceneCode& code = setup.scenes[static_cast<size_t>(s.number)];
    w.add_scene(eng::SceneDef{s.number, s.name, kSceneWidth, kSceneHeight, s.background,
                              joined(code.setup), joined(code.start)});
  }
  game(w).startup = setup.startup;
}

}  // namespace tb

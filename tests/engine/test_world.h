// A world with headless services and a small sprite table, for tests of the
// runtime itself.
#pragma once

#include "engine/core/world.h"

namespace test {

struct TestWorld {
  eng::NullRenderer renderer;
  eng::HeadlessAudio audio;
  eng::MemoryLog log;
  eng::ScriptedDialogs dialogs{eng::DialogLayout{768, 1024}};
  eng::SystemInfo system;
  eng::SpriteTable sprites;
  eng::TypeRegistry types;
  std::unique_ptr<eng::World> world;

  TestWorld() {
    sprites.parse(
        "spr_Box 1 32 32 16 16 box\n"
        "spr_Ball 2 24 24 12 12 circle 12\n"
        "spr_Anim 4 8 8 0 0 box\n");
  }
  // Call after registering types.
  eng::World& make() {
    eng::Services s{&renderer, &audio, &log, &dialogs, &system};
    world = std::make_unique<eng::World>(types, sprites, s);
    world->add_scene({0, "room_Test", 768, 1024, eng::kBlack, nullptr, nullptr});
    world->start(0);
    return *world;
  }
};

}  // namespace test

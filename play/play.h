// The game scene: layout, the types of the play field, and the routines
// the play-field entities share.
#pragma once

#include "engine/core/world.h"

namespace tb {

// Layout of the play field (the scene is 768 x 1024).
namespace field {
inline constexpr double kWidth = 768;
inline constexpr double kHeight = 1024;
inline constexpr double kWallLeft = 48;     // inner edge of the left wall
inline constexpr double kWallRight = 720;   // inner edge of the right wall
inline constexpr double kWallTop = 60;      // inner edge of the top wall
inline constexpr double kBatY = 912;
inline constexpr double kBrickLimitY = 852;
inline constexpr double kBottomY = 984;     // top of the zone where balls are lost
inline constexpr double kSafeBarY = 944;
}  // namespace field

// What a game scene holds from its start.
void SetupGameScene(eng::World& w, int room);
// The game scene's start code: the lives with the bought extra lives, the
// touch zones, and the fade-in.
void StartGameScene(eng::World& w);
void AddTouchZones(eng::World& w);

// Creates an entity of a type only if the game has that type.
eng::Entity* CreateIfKnown(eng::World& w, const char* type, double x, double y);

}  // namespace tb

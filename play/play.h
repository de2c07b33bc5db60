// The game scene: layout, the types of the play field, and the routines
// the play-field entities share.
#pragma once

#include "engine/core/world.h"
#include "shell/scenes.h"

namespace tb {

// Layout of the play field, which is the whole scene.
namespace field {
inline constexpr double kWidth = kSceneWidth;
inline constexpr double kHeight = kSceneHeight;
inline constexpr double kWallLeft = 48;     // inner edge of the left wall
inline constexpr double kWallRight = 720;   // inner edge of the right wall
inline constexpr double kWallTop = 60;      // inner edge of the top wall
inline constexpr double kBatY = 912;
inline constexpr double kBrickLimitY = 852;
inline constexpr double kBottomY = 984;     // top of the zone where balls are lost
inline constexpr double kSafeBarY = 944;
}  // namespace field

// New bricks and bullets grow in: from a tenth of their size, by a tenth a
// frame, full size on the ninth frame after their creation.
inline constexpr double kGrowStep = 0.1;

// What a game scene holds from its start.
void SetupGameScene(eng::World& w, int room);
// The game scene's start code: the lives with the bought extra lives, the
// touch zones, and the fade-in.
void StartGameScene(eng::World& w);
void AddTouchZones(eng::World& w);

}  // namespace tb

// The flying enemies.
#pragma once

#include "engine/core/world.h"

namespace tb {

// True for an enemy that has not been hit yet.
bool EnemyCanBeHit(const eng::Entity& enemy);
// A ball or bullet hits the enemy.
void HitEnemy(eng::World& w, eng::Entity& enemy);

void register_enemy_types(eng::TypeRegistry& types);

}  // namespace tb

#include "play/enemies.h"

namespace tb {

bool EnemyCanBeHit(const eng::Entity&) { return false; }
void HitEnemy(eng::World&, eng::Entity&) {}
void register_enemy_types(eng::TypeRegistry&) {}

}  // namespace tb

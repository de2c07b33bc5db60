/*
 * Hands the setup's type registry to the particle effects, nothing more.
 */
#include "fx/register.h"

#include "fx/effects.h"

namespace tb {

void RegisterFx(GameSetup& setup) { register_effect_types(setup.types); }

}  // namespace tb

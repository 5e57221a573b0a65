/*
 * Passes the engine's unscaled clock to the board in late update; without a board, nothing
 * happens.
 */
#include "screens/battle/hud/duel_orb_motion.h"

#include "platform/canvas/scene.h"

namespace Pelloran::Screens::Battle {

void DuelOrbMotion::LateUpdate(float /*unscaledDeltaTime*/) {
    if (Board) Board->TickEffects(GetScene().GetEngine().UnscaledTime());
}

} // namespace Pelloran::Screens::Battle

/*
 * Runs the arena's presentation steps for each accepted frame and tears them down together.
 */
#include "screens/battle/arena/arena_presentation_sync.h"

namespace Pelloran::Screens::Battle {

ArenaPresentationSync::ArenaPresentationSync(PvpArenaScene& scene)
    : lanes_(scene), effects_(scene, [this] { return lanes_.HunterBladeViewport(); }),
      projectiles_(scene, lanes_, effects_), damage_(scene, lanes_, effects_), hunterBlades_(scene, lanes_, effects_) {}

void ArenaPresentationSync::Prime(const Core::Records::MatchSnapshot& initial) {
    hunterBlades_.Prime(initial.RecentEvents);
}

void ArenaPresentationSync::Sync(const Core::Records::MatchSnapshot& frame) {
    projectiles_.SyncProjectiles(frame);
    damage_.SyncDamageNumbers(frame);
    hunterBlades_.Present(frame.RecentEvents);
}

void ArenaPresentationSync::Release() {
    effects_.ReleaseHunterBladeVfx();
    hunterBlades_.Release();
    projectiles_.Clear();
    damage_.Clear();
}

} // namespace Pelloran::Screens::Battle

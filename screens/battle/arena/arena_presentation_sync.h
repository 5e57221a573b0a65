#pragma once

#include <vector>

#include "core/records/match_event.h"
#include "core/records/match_snapshot.h"
#include "screens/battle/arena/arena_damage_presenter.h"
#include "screens/battle/arena/arena_effect_player.h"
#include "screens/battle/arena/arena_hunter_blades.h"
#include "screens/battle/arena/arena_lane_probe.h"
#include "screens/battle/arena/arena_projectile_sync.h"

namespace Pelloran::Screens::Battle {

class PvpArenaScene;

// The last steps of accepting a frame, in their fixed order: projectiles, damage numbers, then the
// hunter's blade events; and the blades' release. Owns the lane probe and the effects player the three
// share. Must outlive the effects layer's follow functions, so it lives as long as the arena.
class ArenaPresentationSync {
public:
    explicit ArenaPresentationSync(PvpArenaScene& scene);
    ArenaPresentationSync(const ArenaPresentationSync&) = delete;
    ArenaPresentationSync& operator=(const ArenaPresentationSync&) = delete;

    // The frame the battle started with: its blade events are remembered, not played.
    void Prime(const Core::Records::MatchSnapshot& initial);
    void Sync(const Core::Records::MatchSnapshot& frame);
    // Releases the blades and forgets every lane (dispose and teardown).
    void Release();

    SceneLaneProbe& Lanes() { return lanes_; }
    LayerArenaEffectPlayer& Effects() { return effects_; }
    ArenaProjectileSync& Projectiles() { return projectiles_; }
    ArenaDamagePresenter& Damage() { return damage_; }
    ArenaHunterBlades& HunterBlades() { return hunterBlades_; }

private:
    SceneLaneProbe lanes_;
    LayerArenaEffectPlayer effects_;
    ArenaProjectileSync projectiles_;
    ArenaDamagePresenter damage_;
    ArenaHunterBlades hunterBlades_;
};

} // namespace Pelloran::Screens::Battle

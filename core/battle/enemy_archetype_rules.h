#pragma once

#include <cstdint>
#include <string_view>

#include "core/battle/enemy_definition.h"

namespace Pelloran::Core::Battle {

class EnemyRuntime;

struct EnemyArchetypeRules {
    static constexpr int32_t ShieldHitCount = 3;
    static constexpr int32_t EliteShieldHits = 10;
    static constexpr std::string_view EliteShieldBreak = "elite.shield-break";
    static constexpr float ShieldBreakRootSeconds = 0.7f;
    static constexpr float LightningKillerSleepSeconds = 1.75f;

    static float HealthMultiplier(EnemyKind kind);
    static float MoveSpeedMultiplier(EnemyKind kind);
    // Heals a regenerating monster by 2% of its maximum health per second.
    static void Regenerate(EnemyRuntime* enemy, float seconds);
    static int32_t InitialShieldHits(EnemyKind kind);
    // True when a shield monster's shield took the hit (the hit then deals no damage).
    static bool TryAbsorbHit(EnemyRuntime* enemy);
    // The part of the step the monster may walk; the rest it stands locked.
    static float ConsumeMovableSeconds(EnemyRuntime* enemy, float deltaSeconds);
};

} // namespace Pelloran::Core::Battle

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/enemy_definition.h"
#include "core/battle/status_effects.h"
#include "core/records/enemy_snapshot.h"
#include "core/records/match_enums.h"

namespace Pelloran::Core::Battle {

// One live monster on a lane: the state a snapshot records, and beside it what only the running lane
// keeps (its definition, the timed slow and vulnerability, the effect list and whether it has left).
class EnemyRuntime : public Records::EnemyState {
public:
    EnemyRuntime() { GeneratesPressure = true; }

    int32_t TrialWave = 0;
    std::shared_ptr<const EnemyDefinition> Definition;
    bool AccumulateHealthRounding = false;
    float SlowMultiplier = 1.0f;
    float SlowRemaining = 0.0f;
    float VulnerabilityMultiplier = 1.0f;
    float VulnerabilityRemaining = 0.0f;
    bool Dead = false;
    bool Escaped = false;
    StatusEffectCollection StatusEffects;

    float HpRatio() const;
    bool IsAlive() const { return !Dead && !Escaped && Hp > 0.0f; }

    // A negative loss heals. With AccumulateHealthRounding the part of a loss that float rounding
    // would drop is carried into the next loss.
    void ApplyHealthLoss(float loss);
    float ResistanceFor(Records::DamageElement element) const;

    double PendingHealthLoss() const { return pendingHealthLoss; }

    // Fills a kept snapshot in place, reusing its lists' storage.
    void WriteSnapshot(Records::EnemySnapshot& snapshot) const;
    // Takes a snapshot's state and effects; the caller has matched the definition and checked the rest.
    void Restore(const Records::EnemySnapshot& snapshot, std::shared_ptr<const EnemyDefinition> definition);

private:
    double pendingHealthLoss = 0.0;
};

} // namespace Pelloran::Core::Battle

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/enemy_definition.h"
#include "core/battle/solo_mode_run_rules.h"

namespace Pelloran::Core::Battle {

using EnemyPool = std::vector<std::shared_ptr<const EnemyDefinition>>;

// Which monster to spawn for a drawn kind, which boss closes a wave and how much health a
// monster gets, for one challenge-mode run. Null entries of the pool are skipped.
class TrialWaveRoster {
public:
    // The distinct monsters of one wave, one per step, in listing order. It cannot be restarted.
    class WaveEnemies {
    public:
        bool MoveNext();
        const std::shared_ptr<const EnemyDefinition>& Current() const { return current_; }
        // Throws UnsupportedOperationError: the listing cannot be restarted.
        [[noreturn]] void Reset();

    private:
        friend class TrialWaveRoster;
        WaveEnemies(const TrialWaveRoster* roster, int32_t wave) : roster_(roster), wave_(wave) {}
        bool Offer(const std::shared_ptr<const EnemyDefinition>& candidate);

        const TrialWaveRoster* roster_;
        int32_t wave_;
        int32_t stage_ = 0;
        size_t weightIndex_ = 0;
        bool usedFallbackKind_ = false;
        std::vector<const EnemyDefinition*> listed_;
        std::shared_ptr<const EnemyDefinition> current_;
    };

    // A null rules pointer reads the default spawn profiles.
    TrialWaveRoster(const SoloModeRunRules& run, std::shared_ptr<const BattleRulesDefinition> rules, EnemyPool enemies);

    const std::shared_ptr<const EnemyDefinition>& OpeningShield() const { return openingShield_; }
    bool HasWaveBoss() const { return !bosses_.empty(); }
    const EnemyPool& Bosses() const { return bosses_; }

    std::shared_ptr<const EnemyDefinition> BossAt(int32_t wave) const;
    static std::shared_ptr<const EnemyDefinition> ResolveEnemy(const EnemyPool& pool, EnemyKind kind, bool reserveBoss);
    WaveEnemies EnemiesFor(int32_t wave) const { return WaveEnemies(this, wave); }
    float SpawnHealth(const EnemyDefinition& enemy, int32_t wave) const;
    static float ScaledHealth(const EnemyDefinition& enemy, float normalBaseHp, float multiplier);

private:
    SoloModeRunRules run_;
    std::shared_ptr<const BattleRulesDefinition> rules_;
    EnemyPool enemies_;
    EnemyPool bosses_;
    std::shared_ptr<const EnemyDefinition> openingShield_;
};

} // namespace Pelloran::Core::Battle

/*
 * Declares the status effect list of a single target together with the record for one periodic
 * tick. A caller applies effects, advances the clock once per step, and asks for multipliers and
 * reductions in between; these are worked out from the list on request, and nothing is cached. The
 * reference overloads forward to the pointer ones, so both follow one path. There is no locking,
 * so use from several threads needs it outside.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/status_effect_runtime.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Battle {

// The effects of one monster, in application order. It only keeps books: periodic ticks are
// handed back to the combat code, which turns them into damage.
class StatusEffectCollection {
public:
    // One due tick, copied out of its effect so that it outlives an effect that expires in the
    // same Advance call. Magnitude is per stack and not yet multiplied by Stacks.
    struct PeriodicTick {
        Records::StatusEffectKind Kind = Records::StatusEffectKind::Burn;
        int32_t SourceId = 0;
        std::string SourceUnitId;
        float Magnitude = 0.0f;
        int32_t Stacks = 1;
        Records::StatusDamageMode DamageMode = Records::StatusDamageMode::Flat;
        float MaxHealthFraction = 0.0f;

        PeriodicTick() = default;
        PeriodicTick(Records::StatusEffectKind kind, int32_t sourceId, float magnitude, int32_t stacks,
                     Records::StatusDamageMode damageMode, float maxHealthFraction, std::string sourceUnitId)
            : Kind(kind), SourceId(sourceId), SourceUnitId(std::move(sourceUnitId)), Magnitude(magnitude),
              Stacks(stacks), DamageMode(damageMode), MaxHealthFraction(maxHealthFraction) {}
    };

    static Records::StatusEffectRuntime Timed(Records::StatusEffectKind kind, int32_t sourceId, float duration,
                                              float magnitude,
                                              Records::StatusRefreshRule rule = Records::StatusRefreshRule::Refresh,
                                              int32_t maxStacks = 1, float tickInterval = 0.0f,
                                              Records::StatusDamageMode damageMode = Records::StatusDamageMode::Flat,
                                              std::string sourceUnitId = {});

    // A null incoming is ignored.
    void Apply(const Records::StatusEffectRuntime* incoming, float statusResistance);
    void Apply(const Records::StatusEffectRuntime& incoming, float statusResistance) {
        Apply(&incoming, statusResistance);
    }
    // True when the number of stacks went up: a new effect with at least one stack, a Replace that
    // brings more stacks than were held, or a Stack that was still below its cap. A Refresh
    // reports false.
    bool ApplyAndReportStackGain(const Records::StatusEffectRuntime* incoming, float statusResistance);
    bool ApplyAndReportStackGain(const Records::StatusEffectRuntime& incoming, float statusResistance) {
        return ApplyAndReportStackGain(&incoming, statusResistance);
    }

    // Appends the due ticks to output (which must be given), runs every clock down and drops
    // what expired.
    void Advance(float deltaSeconds, std::vector<PeriodicTick>* output);
    void Advance(float deltaSeconds, std::vector<PeriodicTick>& output) { Advance(deltaSeconds, &output); }
    float Tick(float deltaSeconds);

    float MovementMultiplier() const;
    float VulnerabilityMultiplier() const;
    float ArmorReduction() const;
    float ResistanceReduction() const;
    float LunarResistanceReduction() const;
    float OverclockResistanceReduction() const;
    float EffectiveResistance(float baseResistance) const;

    // Sums magnitude times stacks over all sources, whereas Strongest takes the single highest
    // magnitude and ignores stacks.
    float Total(Records::StatusEffectKind kind) const;
    float StackedTotal(Records::StatusEffectKind kind) const { return Total(kind); }
    float Strongest(Records::StatusEffectKind kind) const;
    bool Has(Records::StatusEffectKind kind) const;

    void Remove(Records::StatusEffectKind kind, int32_t sourceId);
    void Clear() { effects.clear(); }

    // Refers to the live list, whose elements and iterators a later change can invalidate; use
    // CreateSnapshot to keep a state.
    const std::vector<Records::StatusEffectRuntime>& Active() const { return effects; }

    std::vector<Records::StatusEffectRuntime> CreateSnapshot() const;
    void CopyToSnapshot(std::vector<Records::StatusEffectRuntime>& destination) const;
    void Restore(const std::vector<Records::StatusEffectRuntime>* snapshot);
    void Restore(const std::vector<Records::StatusEffectRuntime>& snapshot) { Restore(&snapshot); }

private:
    // Apply adds at most one entry per kind and source; Restore takes entries as given and does
    // not merge duplicates.
    std::vector<Records::StatusEffectRuntime> effects;
};

} // namespace Pelloran::Core::Battle

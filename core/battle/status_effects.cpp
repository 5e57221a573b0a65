/*
 * Keeps the list of status effects on one target and answers what they add up to. Applying an
 * effect shortens it by the target's resistance and then either appends it or merges it into the
 * held one with the same kind and source. Advance runs the clocks, collects due ticks and drops
 * what has expired; the read-only queries scan the list afresh, so they reflect the last change at
 * once. Snapshots copy the list out, and Restore replaces it with a filtered copy.
 */
#include "core/battle/status_effects.h"

#include <algorithm>

#include "platform/base/errors.h"

namespace Pelloran::Core::Battle {

Records::StatusEffectRuntime StatusEffectCollection::Timed(Records::StatusEffectKind kind, int32_t sourceId,
                                                           float duration, float magnitude,
                                                           Records::StatusRefreshRule rule, int32_t maxStacks,
                                                           float tickInterval, Records::StatusDamageMode damageMode,
                                                           std::string sourceUnitId) {
    Records::StatusEffectRuntime effect;
    effect.Kind = kind;
    effect.SourceId = sourceId;
    effect.SourceUnitId = std::move(sourceUnitId);
    effect.Remaining = duration;
    effect.Magnitude = magnitude;
    effect.Stacks = 1;
    effect.MaxStacks = std::max(1, maxStacks);
    effect.RefreshRule = rule;
    effect.TickInterval = tickInterval;
    // The first tick comes one full interval after application, not at once; with an interval of 0
    // the effect never ticks.
    effect.NextTick = tickInterval;
    effect.DamageMode = damageMode;
    effect.MaxHealthFraction = 0.0f;
    return effect;
}

void StatusEffectCollection::Apply(const Records::StatusEffectRuntime* incoming, float statusResistance) {
    ApplyAndReportStackGain(incoming, statusResistance);
}

bool StatusEffectCollection::ApplyAndReportStackGain(const Records::StatusEffectRuntime* incoming,
                                                     float statusResistance) {
    // Written as a negated > so that a NaN duration is rejected too, which a <= 0 test would let
    // through.
    if (!incoming || !(incoming->Remaining > 0.0f)) return false;
    // Only the copy is used from here on: incoming may point into effects itself, and erase or
    // push_back would then invalidate it.
    Records::StatusEffectRuntime copy = *incoming;
    const float resistance = std::clamp(statusResistance, 0.0f, 1.0f);
    // Resistance shortens the duration, never the strength.
    copy.Remaining *= (1.0f - resistance);
    if (!(copy.Remaining > 0.0f)) return false;

    const auto held = std::find_if(effects.begin(), effects.end(), [&](const Records::StatusEffectRuntime& e) {
        return e.Kind == copy.Kind && e.SourceId == copy.SourceId;
    });
    if (held == effects.end()) {
        const bool gained = copy.Stacks > 0;
        effects.push_back(std::move(copy));
        return gained;
    }

    // The rule of the held effect decides, not the one the incoming effect carries.
    switch (held->RefreshRule) {
    case Records::StatusRefreshRule::Ignore: return false;
    case Records::StatusRefreshRule::Replace: {
        const bool gained = copy.Stacks > held->Stacks;
        effects.erase(held);
        effects.push_back(std::move(copy));
        return gained;
    }
    case Records::StatusRefreshRule::Stack: {
        const int32_t before = held->Stacks;
        // Added in 64 bits so that large counts cannot overflow before the cap. With 3 held, a
        // maximum of 5 and 4 incoming, 7 is cut to 5 and a gain is reported; with 5 already held,
        // time and magnitude can still rise but the result is false.
        const int64_t sum = static_cast<int64_t>(held->Stacks) + std::max(1, copy.Stacks);
        held->Stacks = static_cast<int32_t>(std::min<int64_t>(std::max(1, held->MaxStacks), sum));
        held->Remaining = std::max(held->Remaining, copy.Remaining);
        // On a tie the incoming value wins (they are equal, so only the sign of a zero differs).
        held->Magnitude = copy.Magnitude >= held->Magnitude ? copy.Magnitude : held->Magnitude;
        return held->Stacks > before;
    }
    case Records::StatusRefreshRule::Refresh:
    default:
        // Stacks, MaxStacks and the rule stay as held. The new duration applies even when it is
        // shorter, and the wait for the next tick starts over.
        held->SourceUnitId = copy.SourceUnitId;
        held->Remaining = copy.Remaining;
        held->Magnitude = copy.Magnitude;
        held->TickInterval = copy.TickInterval;
        held->DamageMode = copy.DamageMode;
        held->MaxHealthFraction = copy.MaxHealthFraction;
        held->NextTick = copy.TickInterval;
        return false;
    }
}

void StatusEffectCollection::Advance(float deltaSeconds, std::vector<PeriodicTick>* output) {
    if (!output) throw Platform::ArgumentNullError("output");
    if (!(deltaSeconds > 0.0f)) return;
    for (Records::StatusEffectRuntime& effect : effects) {
        if (effect.TickInterval > 0.0f) {
            // Ticks stop at expiry.
            const float span = std::min(deltaSeconds, std::max(0.0f, effect.Remaining));
            if (span > 0.0f) {
                float t = std::max(0.0f, effect.NextTick);
                const float limit = span + 0.000001f;
                // With interval 0.5, NextTick 0.5 and a step of 1.2 on a longer effect, ticks fall
                // at 0.5 and 1.0, t ends at 1.5 and NextTick becomes 0.3. The small margin in
                // limit is there for a tick due right at the end of the step, which rounding could
                // otherwise delay, or lose if the effect expires there.
                while (t <= limit) {
                    output->emplace_back(effect.Kind, effect.SourceId, effect.Magnitude, std::max(1, effect.Stacks),
                                         effect.DamageMode, effect.MaxHealthFraction, effect.SourceUnitId);
                    t += effect.TickInterval;
                }
                effect.NextTick = std::max(0.0f, t - span);
            }
        }
        effect.Remaining -= deltaSeconds;
    }
    // Removal waits until the loop is over, since erasing inside it would invalidate the
    // iteration; the survivors keep their order.
    std::erase_if(effects, [](const Records::StatusEffectRuntime& e) { return e.Remaining <= 0.0f; });
}

// Runs the clocks as well, so use either this or Advance for a given step, not both. Ticks of
// modes other than Flat are used up without entering the sum.
float StatusEffectCollection::Tick(float deltaSeconds) {
    std::vector<PeriodicTick> ticks;
    Advance(deltaSeconds, &ticks);
    float total = 0.0f;
    for (const PeriodicTick& tick : ticks) {
        if (tick.DamageMode == Records::StatusDamageMode::Flat)
            total += tick.Magnitude * static_cast<float>(tick.Stacks);
    }
    return total;
}

// The magnitude of a Slow is the share of speed that remains, so the smallest wins and slows do
// not multiply: 0.7 with 0.5 gives 0.5. The floor of 0.05 leaves a full stop to Stun.
float StatusEffectCollection::MovementMultiplier() const {
    float slowest = 1.0f;
    for (const Records::StatusEffectRuntime& e : effects) {
        if (e.Kind == Records::StatusEffectKind::Stun) return 0.0f;
        if (e.Kind == Records::StatusEffectKind::Slow)
            slowest = std::min(slowest, std::clamp(e.Magnitude, 0.05f, 1.0f));
    }
    return slowest;
}

float StatusEffectCollection::Total(Records::StatusEffectKind kind) const {
    float total = 0.0f;
    for (const Records::StatusEffectRuntime& e : effects) {
        if (e.Kind == kind) total += e.Magnitude * static_cast<float>(std::max(1, e.Stacks));
    }
    return total;
}

float StatusEffectCollection::Strongest(Records::StatusEffectKind kind) const {
    bool any = false;
    float strongest = 0.0f;
    for (const Records::StatusEffectRuntime& e : effects) {
        if (e.Kind != kind) continue;
        // The flag lets the first match replace the initial 0, so a kind with only negative
        // magnitudes reports its real maximum.
        if (!any || e.Magnitude > strongest) strongest = e.Magnitude;
        any = true;
    }
    return strongest;
}

bool StatusEffectCollection::Has(Records::StatusEffectKind kind) const {
    return std::any_of(effects.begin(), effects.end(),
                       [kind](const Records::StatusEffectRuntime& e) { return e.Kind == kind; });
}

float StatusEffectCollection::VulnerabilityMultiplier() const {
    return 1.0f + Total(Records::StatusEffectKind::Vulnerable);
}
float StatusEffectCollection::ArmorReduction() const { return Total(Records::StatusEffectKind::ArmorBreak); }
float StatusEffectCollection::ResistanceReduction() const { return Total(Records::StatusEffectKind::ResistanceBreak); }
float StatusEffectCollection::LunarResistanceReduction() const {
    return Strongest(Records::StatusEffectKind::LunarBlessing);
}
float StatusEffectCollection::OverclockResistanceReduction() const {
    return Strongest(Records::StatusEffectKind::OverclockBossResistance);
}

// Not clamped, so the result can be negative: 0.3 with two ResistanceBreak stacks of 0.1 and a
// LunarBlessing of 0.15 gives about -0.05. MoonShatter overrides all of it.
float StatusEffectCollection::EffectiveResistance(float baseResistance) const {
    if (Has(Records::StatusEffectKind::MoonShatter)) return 0.0f;
    return baseResistance - Total(Records::StatusEffectKind::ResistanceBreak) -
           Strongest(Records::StatusEffectKind::LunarBlessing) -
           Strongest(Records::StatusEffectKind::OverclockBossResistance);
}

void StatusEffectCollection::Remove(Records::StatusEffectKind kind, int32_t sourceId) {
    std::erase_if(effects,
                  [&](const Records::StatusEffectRuntime& e) { return e.Kind == kind && e.SourceId == sourceId; });
}

std::vector<Records::StatusEffectRuntime> StatusEffectCollection::CreateSnapshot() const {
    std::vector<Records::StatusEffectRuntime> snapshot;
    CopyToSnapshot(snapshot);
    return snapshot;
}

void StatusEffectCollection::CopyToSnapshot(std::vector<Records::StatusEffectRuntime>& destination) const {
    destination.clear();
    destination.reserve(effects.size());
    destination.insert(destination.end(), effects.begin(), effects.end());
}

void StatusEffectCollection::Restore(const std::vector<Records::StatusEffectRuntime>* snapshot) {
    effects.clear();
    if (!snapshot) return;
    for (const Records::StatusEffectRuntime& e : *snapshot) {
        const int32_t kind = static_cast<int32_t>(e.Kind);
        // A kind numbered above 10 needs a higher bound here to survive a restore.
        if (e.Remaining > 0.0f && kind >= 0 && kind <= 10) effects.push_back(e);
    }
}

} // namespace Pelloran::Core::Battle

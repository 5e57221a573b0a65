/*
 * Declares the data and the operations of the damage calculation. A request carries the figures of
 * attacker and target, the pipeline combines them with a config through the two resolvers, and the
 * result returns the raw and final damage with a breakdown of the factors used. The operations are
 * static and keep no state between calls, so the same request and config give the same result. An
 * attack snapshot holds the attacker's part of those figures apart from the target's.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "core/records/damage_kinds.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Core::Battle {

// Stored inside the rules asset; the getters normalise whatever was stored.
class DamageConfig {
public:
    DamageConfig() = default;
    // Takes the bounds in either order and replaces unusable numbers, so the stored fields are
    // already normalised on this path.
    DamageConfig(float defenseConstant, float minimumResistance, float maximumResistance, float minimumDamage);

    float DefenseConstant() const;
    float MinimumResistance() const;
    float MaximumResistance() const;
    float MinimumDamage() const;

    DamageConfig Clone() const;

    friend void FromJson(const Platform::Json::json& j, DamageConfig& value);
    friend Platform::Json::json ToJson(const DamageConfig& value);

private:
    // The effective defense at which damage is halved: 100 / (100 + 100) = 0.5.
    float defenseConstant = 100.0f;
    // Resistances are fractions of damage removed; -1 means up to double damage and 0.9 leaves at
    // least a tenth.
    float minimumResistance = -1.0f;
    float maximumResistance = 0.9f;
    float minimumDamage = 1.0f;
};

// Raw input: values may be negative or out of range, since the pipeline and resolvers clamp them.
// Most factors start at 0, so a request left at its defaults has a product of 0 and deals just the
// configured minimum.
struct DamageRequest {
    float Attack = 0.0f;
    float SkillMultiplier = 0.0f;
    bool Critical = false;
    // The whole multiplier, not a bonus on top of 1: 2 doubles the damage. It is ignored unless
    // Critical is set.
    float CritDamage = 0.0f;
    float OutgoingMultiplier = 0.0f;
    float VulnerabilityMultiplier = 0.0f;
    float TargetDefense = 0.0f;
    float TargetResistance = 0.0f;
    // Must be 1 for a target without a boss bonus; left at 0 it wipes out the product.
    float BossMultiplier = 0.0f;
    float FlatDefenseReduction = 0.0f;
    // A fraction, clamped to 0..1 by the resolver: 0.25 removes a quarter of what the flat
    // reduction left.
    float PercentDefenseReduction = 0.0f;
    float FlatDefensePenetration = 0.0f;
    float FlatResistanceReduction = 0.0f;
    float PercentResistancePenetration = 0.0f;
    float FlatResistancePenetration = 0.0f;
    // The two closing modifiers start at 1 so that the shorter constructor, which does not take
    // them, leaves the product unchanged.
    float ModeModifier = 1.0f;
    float FinalSpecialModifier = 1.0f;

    DamageRequest() = default;
    DamageRequest(float attack, float skillMultiplier, bool critical, float critDamage, float outgoingMultiplier,
                  float vulnerabilityMultiplier, float targetDefense, float targetResistance, float bossMultiplier)
        : Attack(attack), SkillMultiplier(skillMultiplier), Critical(critical), CritDamage(critDamage),
          OutgoingMultiplier(outgoingMultiplier), VulnerabilityMultiplier(vulnerabilityMultiplier),
          TargetDefense(targetDefense), TargetResistance(targetResistance), BossMultiplier(bossMultiplier) {}
    // Nearly all parameters are floats, so two swapped arguments still compile; check the order
    // against the parameter names at each call.
    DamageRequest(float attack, float skillMultiplier, bool critical, float critDamage, float outgoingMultiplier,
                  float vulnerabilityMultiplier, float targetDefense, float targetResistance, float bossMultiplier,
                  float flatDefenseReduction, float percentDefenseReduction, float flatDefensePenetration,
                  float flatResistanceReduction, float percentResistancePenetration, float flatResistancePenetration,
                  float modeModifier, float finalSpecialModifier)
        : Attack(attack), SkillMultiplier(skillMultiplier), Critical(critical), CritDamage(critDamage),
          OutgoingMultiplier(outgoingMultiplier), VulnerabilityMultiplier(vulnerabilityMultiplier),
          TargetDefense(targetDefense), TargetResistance(targetResistance), BossMultiplier(bossMultiplier),
          FlatDefenseReduction(flatDefenseReduction), PercentDefenseReduction(percentDefenseReduction),
          FlatDefensePenetration(flatDefensePenetration), FlatResistanceReduction(flatResistanceReduction),
          PercentResistancePenetration(percentResistancePenetration),
          FlatResistancePenetration(flatResistancePenetration), ModeModifier(modeModifier),
          FinalSpecialModifier(finalSpecialModifier) {}
};

// The factors as used after clamping, not as requested. The pipeline fills this by position, so
// moving or inserting a field means changing its initialiser too.
struct DamageBreakdown {
    float RuntimeAttack = 0.0f;
    float SkillMultiplier = 0.0f;
    float CriticalMultiplier = 0.0f;
    // Already includes the boss multiplier: outgoing 1.2 and boss 1.5 show here as 1.8.
    float OutgoingMultiplier = 0.0f;
    float VulnerabilityMultiplier = 0.0f;
    float EffectiveDefense = 0.0f;
    float DefenseMultiplier = 0.0f;
    float EffectiveResistance = 0.0f;
    float ResistanceMultiplier = 0.0f;
    float ModeModifier = 0.0f;
    float FinalSpecialModifier = 0.0f;
    // The product before the minimum is applied; it differs from FinalDamage when the minimum took
    // over.
    float CalculatedDamage = 0.0f;
    float FinalDamage = 0.0f;
};

struct DamageResult {
    // Attack times skill only, before critical, defense and the other factors.
    float RawDamage = 0.0f;
    float FinalDamage = 0.0f;
    bool Critical = false;
    DamageBreakdown Breakdown;

    DamageResult() = default;
    // Leaves the breakdown at zeros, so its FinalDamage does not match the one above it.
    DamageResult(float raw, float final, bool critical) : RawDamage(raw), FinalDamage(final), Critical(critical) {}
    DamageResult(float raw, float final, bool critical, const DamageBreakdown& breakdown)
        : RawDamage(raw), FinalDamage(final), Critical(critical), Breakdown(breakdown) {}
};

// The attacker's figures frozen when a shot is fired.
struct AttackSnapshot {
    int32_t SourceRuntimeId = 0;
    // Shared ownership keeps the definition alive for as long as the snapshot exists.
    std::shared_ptr<const Units::UnitDefinition> SourceDefinition;
    float RuntimeAttack = 0.0f;
    float SkillMultiplier = 0.0f;
    bool Critical = false;
    float CriticalDamage = 0.0f;
    float OutgoingMultiplier = 0.0f;
    // Starts at 0, unlike the 1 in DamageRequest, so a default snapshot is not a neutral one.
    float ModeModifier = 0.0f;
    float FinalSpecialModifier = 0.0f;

    AttackSnapshot() = default;
    AttackSnapshot(int32_t sourceRuntimeId, std::shared_ptr<const Units::UnitDefinition> sourceDefinition,
                   float runtimeAttack, float skillMultiplier, bool critical, float criticalDamage,
                   float outgoingMultiplier, float modeModifier, float finalSpecialModifier)
        : SourceRuntimeId(sourceRuntimeId), SourceDefinition(std::move(sourceDefinition)), RuntimeAttack(runtimeAttack),
          SkillMultiplier(skillMultiplier), Critical(critical), CriticalDamage(criticalDamage),
          OutgoingMultiplier(outgoingMultiplier), ModeModifier(modeModifier),
          FinalSpecialModifier(finalSpecialModifier) {}
};

// A missing config (nullptr) stands for the default (100, -1, 0.9, 1) in every operation.
struct DefenseResolver {
    // Returns the factor to multiply by and writes the defense left after reductions to
    // effectiveDefense, overwriting what was there.
    static float ResolveMultiplier(float defense, float flatReduction, float percentReduction, float flatPenetration,
                                   const DamageConfig* config, float& effectiveDefense);
};

struct ResistanceResolver {
    // The factor can exceed 1, since resistance may be negative; effectiveResistance receives the
    // value after the bounds.
    static float ResolveMultiplier(float resistance, float flatReduction, float percentPenetration,
                                   float flatPenetration, const DamageConfig* config, float& effectiveResistance);
};

struct DamagePipeline {
    static DamageResult Resolve(const DamageRequest& request, const DamageConfig* config);
    static DamageResult Resolve(const DamageRequest& request, const DamageConfig& config) {
        return Resolve(request, &config);
    }
};

} // namespace Pelloran::Core::Battle

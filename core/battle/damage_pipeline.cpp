/*
 * Computes the damage of one hit as a product of clamped factors. The pipeline multiplies attack
 * by skill, critical, outgoing and vulnerability factors, asks the two resolvers for the defense
 * and resistance factors, applies the two closing modifiers and then raises the result to the
 * configured minimum. The configuration cleans its numbers both when constructed and when read, so
 * the resolvers can divide and clamp without checks of their own.
 */
#include "core/battle/damage_pipeline.h"
#include "platform/base/json_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Pelloran::Core::Battle {

namespace {

// The comparison is written so that NaN fails it and becomes 0, just like a negative number.
float Clamp0(float x) { return x >= 0.0f ? x : 0.0f; }

// max(value, minimum) that also holds for a configured NaN, which std::max would pass through, and
// keeps an infinity from reaching the products (infinity over infinity is NaN).
float AtLeast(float value, float minimum) {
    if (std::isnan(value)) return minimum;
    return std::clamp(value, minimum, std::numeric_limits<float>::max());
}

// A resistance bound has no minimum: a NaN one is refused for its default.
float BoundOr(float value, float fallback) { return std::isnan(value) ? fallback : value; }

// These replace a NaN bound and equal the in-class defaults of DamageConfig; keep them in step.
constexpr float DefaultMinimumResistance = -1.0f;
constexpr float DefaultMaximumResistance = 0.9f;

const DamageConfig& OrDefault(const DamageConfig* config) {
    // Built once and never changed, so handing out a reference to it is fine for the whole run.
    static const DamageConfig fallback(100.0f, -1.0f, 0.9f, 1.0f);
    return config ? *config : fallback;
}

} // namespace

// Bounds given in the wrong order are swapped: 0.9 and -1 are stored as minimum -1 and maximum
// 0.9. NaN is replaced before the comparison, because std::min and std::max give an
// order-dependent answer for it.
DamageConfig::DamageConfig(float defenseConstantValue, float minimumResistanceValue, float maximumResistanceValue,
                           float minimumDamageValue)
    : defenseConstant(AtLeast(defenseConstantValue, 0.0001f)),
      minimumResistance(std::min(BoundOr(minimumResistanceValue, DefaultMinimumResistance),
                                 BoundOr(maximumResistanceValue, DefaultMaximumResistance))),
      maximumResistance(std::max(BoundOr(minimumResistanceValue, DefaultMinimumResistance),
                                 BoundOr(maximumResistanceValue, DefaultMaximumResistance))),
      minimumDamage(AtLeast(minimumDamageValue, 0.0f)) {}

// The getters repeat the constructor's work because reading from JSON can fill the fields without
// passing through it. The floor of 0.0001 keeps k / (k + 0) from becoming 0 / 0.
float DamageConfig::DefenseConstant() const { return AtLeast(defenseConstant, 0.0001f); }
float DamageConfig::MinimumResistance() const {
    return std::min(BoundOr(minimumResistance, DefaultMinimumResistance),
                    BoundOr(maximumResistance, DefaultMaximumResistance));
}
float DamageConfig::MaximumResistance() const {
    return std::max(BoundOr(minimumResistance, DefaultMinimumResistance),
                    BoundOr(maximumResistance, DefaultMaximumResistance));
}
float DamageConfig::MinimumDamage() const { return AtLeast(minimumDamage, 0.0f); }

// Copies through the getters, so the clone stores the normalised values rather than the raw ones.
DamageConfig DamageConfig::Clone() const {
    return DamageConfig(DefenseConstant(), MinimumResistance(), MaximumResistance(), MinimumDamage());
}

PELLORAN_JSON_RECORD(DamageConfig, defenseConstant, minimumResistance, maximumResistance, minimumDamage)

float DefenseResolver::ResolveMultiplier(float defense, float flatReduction, float percentReduction,
                                         float flatPenetration, const DamageConfig* config, float& effectiveDefense) {
    const float p = std::clamp(percentReduction, 0.0f, 1.0f);
    // Flat reduction comes off before the percentage, flat penetration after it. Defense 150 with
    // reductions 30 and 0.5 and penetration 10 gives 120 * 0.5 - 10 = 50.
    float effective = (Clamp0(defense) - Clamp0(flatReduction)) * (1.0f - p) - Clamp0(flatPenetration);
    effective = Clamp0(effective);
    effectiveDefense = effective;
    const float k = OrDefault(config).DefenseConstant();
    // Never above 1, as effective is not negative: with k = 100, an effective defense of 50 gives
    // 100 / 150, about 0.67, and 100 gives 0.5.
    return k / (k + effective);
}

float ResistanceResolver::ResolveMultiplier(float resistance, float flatReduction, float percentPenetration,
                                            float flatPenetration, const DamageConfig* config,
                                            float& effectiveResistance) {
    const DamageConfig& c = OrDefault(config);
    const float p = std::clamp(percentPenetration, 0.0f, 1.0f);
    // Unlike defense, nothing is held at zero here, so a negative resistance survives and raises
    // the damage.
    const float raw = (resistance - flatReduction) * (1.0f - p) - flatPenetration;
    // std::clamp keeps a NaN as it is, as the original's comparisons did.
    const float effective = std::clamp(raw, c.MinimumResistance(), c.MaximumResistance());
    effectiveResistance = effective;
    // With the default bounds the factor runs from 0.1 at resistance 0.9 to 2 at resistance -1.
    return 1.0f - effective;
}

// Attack 100, skill 1.5, a critical of 2, outgoing 1.2, defense 100 and resistance 0.1, with the
// other factors at 1 and the default config, go 150, 300, 360, 180 and end near 162.
DamageResult DamagePipeline::Resolve(const DamageRequest& request, const DamageConfig* config) {
    const DamageConfig& c = OrDefault(config);
    const float attack = Clamp0(request.Attack);
    const float skill = Clamp0(request.SkillMultiplier);
    const float raw = attack * skill;
    // A critical hit never deals less than a normal one: a CritDamage of 0.5 counts as 1.
    const float critical = request.Critical ? std::max(request.CritDamage, 1.0f) : 1.0f;
    const float outgoing = Clamp0(request.OutgoingMultiplier) * Clamp0(request.BossMultiplier);
    const float vulnerability = Clamp0(request.VulnerabilityMultiplier);

    float effectiveDefense = 0.0f;
    const float defenseMultiplier = DefenseResolver::ResolveMultiplier(
        request.TargetDefense, request.FlatDefenseReduction, request.PercentDefenseReduction,
        request.FlatDefensePenetration, &c, effectiveDefense);
    float effectiveResistance = 0.0f;
    const float resistanceMultiplier = ResistanceResolver::ResolveMultiplier(
        request.TargetResistance, request.FlatResistanceReduction, request.PercentResistancePenetration,
        request.FlatResistancePenetration, &c, effectiveResistance);

    const float mode = Clamp0(request.ModeModifier);
    const float special = Clamp0(request.FinalSpecialModifier);

    // One product at a time, each rounded to float, in this grouping.
    float calculated = critical * raw;
    // Float multiplication is not associative, so regrouping these steps can change the last bits
    // of the result.
    calculated = calculated * outgoing;
    calculated = vulnerability * calculated;
    calculated = calculated * defenseMultiplier;
    calculated = calculated * resistanceMultiplier;
    calculated = calculated * mode;
    calculated = calculated * special;

    // The minimum also applies when a factor is 0. It is the first argument on purpose to keep:
    // std::max returns the first when the comparison fails, so a NaN product ends as the minimum.
    const float final = std::max(Clamp0(c.MinimumDamage()), calculated);
    // Filled by position, so this order must follow the field order of DamageBreakdown.
    const DamageBreakdown breakdown{attack,
                                    skill,
                                    critical,
                                    outgoing,
                                    vulnerability,
                                    effectiveDefense,
                                    defenseMultiplier,
                                    effectiveResistance,
                                    resistanceMultiplier,
                                    mode,
                                    special,
                                    calculated,
                                    final};
    return DamageResult(raw, final, request.Critical, breakdown);
}

} // namespace Pelloran::Core::Battle

/*
 * Checks how a hit is turned into final damage and how its limits are applied. A request goes
 * through the critical, outgoing, defence and resistance factors, and the result is held at a
 * minimum; the breakdown exposes the single factors. Passing no config uses the defaults, and a
 * DamageConfig corrects bad values both when constructed and when read from JSON. Many results are
 * compared as exact floats, so reordering the multiplications can break tests without changing the
 * formula.
 */
#include "core/battle/damage_pipeline.h"
#include "platform/base/json_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Pelloran::Core::Battle {
namespace {

// A request without a critical hit and with neutral multipliers, so only attack, skill, defence
// and resistance shape the result.
DamageRequest Plain(float attack, float skill, float defense, float resistance) {
    return DamageRequest(attack, skill, false, 0.0f, 1.0f, 1.0f, defense, resistance, 1.0f);
}

// The factor is constant / (constant + defence) = 100 / 200, which halves the 100 raw damage.
TEST(DamagePipeline, DefenceEqualToTheConstantHalvesTheHit) {
    const DamageResult r = DamagePipeline::Resolve(Plain(100, 1, 100, 0), nullptr);
    EXPECT_EQ(r.FinalDamage, 50.0f);
    EXPECT_EQ(r.Breakdown.DefenseMultiplier, 0.5f);
    EXPECT_FALSE(r.Critical);
}

TEST(DamagePipeline, FullExampleGivesTheRoundedFloatResult) {
    // 200 * 1.5 gives 300 raw. The outgoing factor holds 1.2 * 1.5 = 1.8, while the 1.1 enters
    // only the final figure. With a defence factor of 100 / 150 this makes 300 * 2 * 1.8 * 1.1 *
    // 0.6667 * 0.8, about 633.6.
    const DamageRequest request(200.0f, 1.5f, true, 2.0f, 1.2f, 1.1f, 50.0f, 0.2f, 1.5f);
    const DamageConfig config(100.0f, -1.0f, 0.9f, 1.0f);
    const DamageResult r = DamagePipeline::Resolve(request, config);
    EXPECT_EQ(r.RawDamage, 300.0f);
    EXPECT_EQ(r.Breakdown.CriticalMultiplier, 2.0f);
    EXPECT_EQ(r.Breakdown.OutgoingMultiplier, 1.8000001f);
    EXPECT_EQ(r.Breakdown.DefenseMultiplier, 0.6666667f);
    EXPECT_EQ(r.Breakdown.ResistanceMultiplier, 0.8f);
    EXPECT_EQ(r.Breakdown.EffectiveDefense, 50.0f);
    EXPECT_EQ(r.Breakdown.EffectiveResistance, 0.2f);
    EXPECT_EQ(r.FinalDamage, 633.60004f);
    EXPECT_EQ(r.Breakdown.CalculatedDamage, 633.60004f);
    EXPECT_TRUE(r.Critical);
}

struct EdgeCase {
    const char* name;
    DamageRequest request;
    float expectedFinal;
};

TEST(DamagePipeline, EdgeCases) {
    // A hit worth nothing is lifted to the default minimum of 1. Resistance is held between -1 and
    // 0.9, so a hit keeps at least a tenth of its damage and at most doubles. A critical
    // multiplier below 1 cannot weaken a hit.
    const EdgeCase cases[] = {
        {"attack 0 deals the minimum", Plain(0, 1, 0, 0), 1.0f},
        {"skill 0 deals the minimum", Plain(100, 0, 0, 0), 1.0f},
        {"negative attack counts as 0", Plain(-50, 1, 0, 0), 1.0f},
        {"resistance 0.95 clamps to 0.9", Plain(100, 1, 0, 0.95f), 10.000002f},
        {"resistance -3 clamps to -1", Plain(100, 1, 0, -3.0f), 200.0f},
        {"weak critical counts as 1", DamageRequest(100, 1, true, 0.5f, 1, 1, 0, 0, 1), 100.0f},
    };
    for (const EdgeCase& c : cases) {
        EXPECT_EQ(DamagePipeline::Resolve(c.request, nullptr).FinalDamage, c.expectedFinal) << c.name;
    }
}

TEST(DamagePipeline, CriticalMultiplierIsOneWithoutACriticalHit) {
    // The 3.0 is ignored because the critical flag is false.
    const DamageResult r = DamagePipeline::Resolve(DamageRequest(100, 1, false, 3.0f, 1, 1, 0, 0, 1), nullptr);
    EXPECT_EQ(r.Breakdown.CriticalMultiplier, 1.0f);
    EXPECT_EQ(r.FinalDamage, 100.0f);
}

TEST(ResistanceResolver, ClampsToTheConfiguredRange) {
    float effective = 0.0f;
    // The odd last digits come from 1 - 0.9f in float arithmetic. The resistance actually used is
    // returned through the last argument.
    EXPECT_EQ(ResistanceResolver::ResolveMultiplier(0.95f, 0, 0, 0, nullptr, effective), 0.100000024f);
    EXPECT_EQ(effective, 0.9f);
    EXPECT_EQ(ResistanceResolver::ResolveMultiplier(-3.0f, 0, 0, 0, nullptr, effective), 2.0f);
    EXPECT_EQ(effective, -1.0f);
}

TEST(DefenseResolver, PercentReductionAboveOneActsAsOne) {
    // Starts at -1 so that the expected 0 proves the call wrote it.
    float effective = -1.0f;
    // The reduction of 1.5 is held at 1, which leaves 80 * 0 - 5 = -5. That is raised to 0, so the
    // defence factor is 1 and never exceeds it.
    EXPECT_EQ(DefenseResolver::ResolveMultiplier(80.0f, 0.0f, 1.5f, 5.0f, nullptr, effective), 1.0f);
    EXPECT_EQ(effective, 0.0f);
}

TEST(DefenseResolver, ReductionsAndPenetrationApplyInOrder) {
    float effective = 0.0f;
    // (100 - 20) * (1 - 0.5) - 10 = 30.
    const float m = DefenseResolver::ResolveMultiplier(100.0f, 20.0f, 0.5f, 10.0f, nullptr, effective);
    EXPECT_EQ(effective, 30.0f);
    EXPECT_EQ(m, 100.0f / 130.0f);
}

TEST(DamageConfig, ConstructorNormalisesItsValues) {
    // The resistance bounds arrive the wrong way round and are exchanged, and the negative minimum
    // damage becomes 0.
    const DamageConfig swapped(100.0f, 0.5f, -0.5f, -2.0f);
    EXPECT_EQ(swapped.MinimumResistance(), -0.5f);
    EXPECT_EQ(swapped.MaximumResistance(), 0.5f);
    EXPECT_EQ(swapped.MinimumDamage(), 0.0f);
    // A constant of 0 would make the defence factor 0 / 0 for a target without defence, so it is
    // raised to a small positive value.
    EXPECT_EQ(DamageConfig(0.0f, -1.0f, 0.9f, 1.0f).DefenseConstant(), 0.0001f);
    const DamageConfig clone = swapped.Clone();
    EXPECT_EQ(clone.MinimumResistance(), -0.5f);
    EXPECT_EQ(clone.DefenseConstant(), 100.0f);
}

TEST(DamageConfig, NonFiniteValuesTakeTheMinimum) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each NaN falls back to a value of its own field: the resistance bounds become -1 and 0.9, so
    // the range stays usable.
    const DamageConfig nanConfig(nan, nan, nan, nan);
    EXPECT_EQ(nanConfig.DefenseConstant(), 0.0001f);
    EXPECT_EQ(nanConfig.MinimumResistance(), -1.0f);
    EXPECT_EQ(nanConfig.MaximumResistance(), 0.9f);
    EXPECT_EQ(nanConfig.MinimumDamage(), 0.0f);
    EXPECT_EQ(DamageConfig(-inf, -1.0f, 0.9f, -inf).DefenseConstant(), 0.0001f);
    // Positive infinity becomes the largest finite float. Infinity divided by infinity would be
    // NaN, while that value over itself plus 50 rounds to 1.
    EXPECT_EQ(DamageConfig(inf, -1.0f, 0.9f, inf).DefenseConstant(), std::numeric_limits<float>::max());

    // A non-finite number in the record's JSON is not read into the field at all.
    DamageConfig stored(100.0f, -1.0f, 0.9f, 1.0f);
    FromJson(Platform::Json::json{{"defenseConstant", nan}, {"minimumDamage", inf}}, stored);
    EXPECT_EQ(stored.DefenseConstant(), 100.0f);
    EXPECT_EQ(stored.MinimumDamage(), 1.0f);

    // Runs the corrected extremes through the whole pipeline, since finite settings alone would
    // not prove finite results.
    for (const DamageConfig& config : {nanConfig, DamageConfig(inf, -inf, inf, 1.0f)}) {
        DamageRequest request = Plain(100, 1, 50, 0.5f);
        const DamageResult result = DamagePipeline::Resolve(request, config);
        EXPECT_TRUE(std::isfinite(result.FinalDamage)) << result.FinalDamage;
        EXPECT_TRUE(std::isfinite(result.Breakdown.DefenseMultiplier));
        EXPECT_TRUE(std::isfinite(result.Breakdown.ResistanceMultiplier));
    }
}

TEST(DamageConfig, StoredValuesAreNormalisedOnRead) {
    DamageConfig config;
    // Reading applies the same corrections as the constructor: the bounds 0.8 and 0.2 are
    // exchanged, and the negative constant and minimum are raised.
    FromJson(Platform::Json::json::parse(
                 R"({"defenseConstant":-5,"minimumResistance":0.8,"maximumResistance":0.2,"minimumDamage":-1})"),
             config);
    EXPECT_EQ(config.DefenseConstant(), 0.0001f);
    EXPECT_EQ(config.MinimumResistance(), 0.2f);
    EXPECT_EQ(config.MaximumResistance(), 0.8f);
    EXPECT_EQ(config.MinimumDamage(), 0.0f);
    // A zero hit still deals nothing below the clamped minimum.
    EXPECT_EQ(DamagePipeline::Resolve(Plain(0, 1, 0, 0), config).FinalDamage, 0.0f);
}

} // namespace
} // namespace Pelloran::Core::Battle

/*
 * Checks how defeats become pending pressure and how that pressure is paid out as enemies for the
 * opponent. Defeats enter through ObserveEligibleDefeatCount, which takes a running counter, or
 * through RecordDefeatDelta, which takes a difference and an enemy source; both add to one pending
 * amount per player. TryDrain takes up to the tick limit out of that amount and fills a dispatch
 * whose enemies are marked as transferred. Defeats of transferred enemies add no pressure, so a
 * payment cannot feed the next one. The value types clamp out-of-range numbers when they are
 * built.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/match/pvp_pressure_system.h"

namespace Pelloran::Core::Match {
namespace {

// The state a refused TryDrain must leave in its output argument. The health multiplier is not
// compared.
void ExpectEmpty(const PvpPressureDispatch& dispatch) {
    EXPECT_EQ(dispatch.SourcePlayerId(), "");
    EXPECT_EQ(dispatch.TargetPlayerId(), "");
    EXPECT_EQ(dispatch.EnemyCount(), 0);
    EXPECT_EQ(dispatch.EnemySource(), PvpPressureEnemySource());
}

TEST(PvpPressureRules, DefaultsAndClamps) {
    const PvpPressureRules defaults;
    EXPECT_EQ(defaults.MaxEnemiesPerTick(), 4);
    EXPECT_EQ(defaults.PressurePerEligibleKill(), 1);
    EXPECT_EQ(defaults.TransferredHealthMultiplier(), 0.72f);
    // Each argument lies below its range and lands on the lower bound: 1, 0 and 0.01. No pressure
    // per kill is allowed, but a tick limit of 0 is not, since a drain could then pay nothing out.
    const PvpPressureRules clamped(0, -3, 0.0f);
    EXPECT_EQ(clamped.MaxEnemiesPerTick(), 1);
    EXPECT_EQ(clamped.PressurePerEligibleKill(), 0);
    EXPECT_EQ(clamped.TransferredHealthMultiplier(), 0.01f);
    // NaN compares false with everything, so a plain "less than 0.01" test would let it through.
    // It has to end at the lower bound as well.
    EXPECT_EQ(PvpPressureRules(4, 1, std::numeric_limits<float>::quiet_NaN()).TransferredHealthMultiplier(), 0.01f);
    EXPECT_EQ(PvpPressureSystem().Rules().MaxEnemiesPerTick(), 4);
}

TEST(PvpPressureEnemySource, FactoriesAndClamps) {
    struct Case {
        const char* name;
        PvpPressureEnemySource source;
        PvpPressureEnemyOrigin origin;
        std::string player;
        int32_t generation;
        bool pressure;
    };
    // Transferred lifts its generation to at least 1, while the constructor with a scripted origin
    // stops at 0. Only the native origin may generate pressure.
    for (const Case& c : {
             Case{"native", PvpPressureEnemySource::Native("p1"), PvpPressureEnemyOrigin::NativeLane, "p1", 0, true},
             Case{"transferred", PvpPressureEnemySource::Transferred("p2"), PvpPressureEnemyOrigin::OpponentTransfer,
                  "p2", 1, false},
             Case{"generation 0 lifts to 1", PvpPressureEnemySource::Transferred("p2", 0),
                  PvpPressureEnemyOrigin::OpponentTransfer, "p2", 1, false},
             Case{"generation 3", PvpPressureEnemySource::Transferred("p2", 3),
                  PvpPressureEnemyOrigin::OpponentTransfer, "p2", 3, false},
             Case{"scripted", PvpPressureEnemySource::Scripted(), PvpPressureEnemyOrigin::Scripted, "", 0, false},
             Case{"negative generation", PvpPressureEnemySource(PvpPressureEnemyOrigin::Scripted, "s", -4),
                  PvpPressureEnemyOrigin::Scripted, "s", 0, false},
         }) {
        EXPECT_EQ(c.source.Origin(), c.origin) << c.name;
        EXPECT_EQ(c.source.SourcePlayerId(), c.player) << c.name;
        EXPECT_EQ(c.source.TransferGeneration(), c.generation) << c.name;
        EXPECT_EQ(c.source.CanGeneratePressure(), c.pressure) << c.name;
    }
}

TEST(PvpPressureDispatch, ClampsCountAndHealth) {
    const PvpPressureDispatch dispatch("a", "b", -2, 0.001f, PvpPressureEnemySource::Transferred("a"));
    EXPECT_EQ(dispatch.EnemyCount(), 0);
    EXPECT_EQ(dispatch.HealthMultiplier(), 0.01f);
}

TEST(PvpPressureSystem, ObservationCreditsOnlyNewDefeats) {
    PvpPressureSystem system;
    // The steps run on one system, so each row builds on the ones before. After 5, the counter 3
    // becomes the baseline; 4 then credits 4 - 3 = 1 and pending grows from 5 to 6. The counter -7
    // leaves a baseline of 0, so 2 credits 2 and not 9.
    struct Step {
        int32_t counter;
        int32_t credited;
        int64_t pending;
    };
    // A counter that goes back is a new baseline, not negative defeats.
    for (const Step& s : {Step{5, 5, 5}, Step{5, 0, 5}, Step{3, 0, 5}, Step{4, 1, 6}, Step{-7, 0, 6}, Step{2, 2, 8}}) {
        EXPECT_EQ(system.ObserveEligibleDefeatCount("p1", s.counter), s.credited) << s.counter;
        EXPECT_EQ(system.PendingFor("p1"), s.pending) << s.counter;
    }
    // Ids that are empty or only whitespace count as no player: their defeats are dropped, and
    // asking for their pressure gives 0.
    for (const char* invalid : {"", "  ", "\t\n"}) {
        EXPECT_EQ(system.ObserveEligibleDefeatCount(invalid, 9), 0);
        EXPECT_EQ(system.PendingFor(invalid), 0);
    }
    EXPECT_EQ(system.PendingFor("stranger"), 0);
}

TEST(PvpPressureSystem, ObservedDefeatsWithoutPressure) {
    PvpPressureSystem system(PvpPressureRules(4, 0, 0.72f));
    // The return value counts credited defeats, not pressure: 5 here, although 5 * 0 adds nothing
    // to pending.
    EXPECT_EQ(system.ObserveEligibleDefeatCount("p1", 5), 5);
    EXPECT_EQ(system.PendingFor("p1"), 0);
    // The counter was taken as seen: the next observation credits only the difference.
    EXPECT_EQ(system.ObserveEligibleDefeatCount("p1", 7), 2);
    EXPECT_EQ(system.RecordDefeatDelta("p1", 3, PvpPressureEnemySource::Native("p1")), 0);
}

TEST(PvpPressureSystem, OnlyNativeDefeatsAddPressure) {
    PvpPressureSystem system(PvpPressureRules(4, 2, 0.72f));
    // RecordDefeatDelta returns the pending total after the call, not the amount added. Three
    // defeats at 2 each make 6, and the ignored calls below answer with the same 6.
    EXPECT_EQ(system.RecordDefeatDelta("p1", 3, PvpPressureEnemySource::Native("p1")), 6);
    EXPECT_EQ(system.RecordDefeatDelta("p1", 5, PvpPressureEnemySource::Transferred("p2")), 6);
    EXPECT_EQ(system.RecordDefeatDelta("p1", 5, PvpPressureEnemySource::Scripted()), 6);
    EXPECT_EQ(system.RecordDefeatDelta("p1", 0, PvpPressureEnemySource::Native("p1")), 6);
    EXPECT_EQ(system.RecordDefeatDelta("p1", -4, PvpPressureEnemySource::Native("p1")), 6);
    EXPECT_EQ(system.RecordDefeatDelta(" ", 4, PvpPressureEnemySource::Native(" ")), 0);
}

TEST(PvpPressureSystem, DrainPaysAtMostTheTickLimit) {
    PvpPressureSystem system;
    system.ObserveEligibleDefeatCount("p1", 10);
    PvpPressureDispatch dispatch;
    // Ten defeats send 4, 4 and 2 at 72 % health over three ticks.
    for (int32_t expected : {4, 4, 2}) {
        ASSERT_TRUE(system.TryDrain("p1", "p2", dispatch));
        EXPECT_EQ(dispatch.EnemyCount(), expected);
        EXPECT_EQ(dispatch.SourcePlayerId(), "p1");
        EXPECT_EQ(dispatch.TargetPlayerId(), "p2");
        EXPECT_EQ(dispatch.HealthMultiplier(), 0.72f);
        // The source names the sender p1, not the receiver. Recording a defeat with this source
        // adds no pressure.
        EXPECT_EQ(dispatch.EnemySource(), PvpPressureEnemySource::Transferred("p1", 1));
    }
    // 10 - 4 - 4 - 2 leaves nothing. The dispatch still holds the last payment of 2 at this point,
    // so the refused call has to clear it.
    EXPECT_FALSE(system.TryDrain("p1", "p2", dispatch));
    ExpectEmpty(dispatch);

    // With 6 pending for p1, the first two refusals below can only come from the target, not from
    // a lack of pressure.
    system.RecordDefeatDelta("p1", 6, PvpPressureEnemySource::Native("p1"));
    for (const auto& [source, target] :
         {std::pair{"p1", "p1"}, std::pair{"p1", ""}, std::pair{"", "p2"}, std::pair{"stranger", "p2"}}) {
        // Filled before each call, so that an empty dispatch afterwards shows that TryDrain
        // cleared it.
        dispatch = PvpPressureDispatch("x", "y", 3, 1.0f, PvpPressureEnemySource::Native("x"));
        EXPECT_FALSE(system.TryDrain(source, target, dispatch)) << source << " -> " << target;
        ExpectEmpty(dispatch);
    }
    // The refused calls took nothing: 4 of the 6 go out now and 2 stay.
    ASSERT_TRUE(system.TryDrain("p1", "p2", dispatch));
    EXPECT_EQ(dispatch.EnemyCount(), 4);
    EXPECT_EQ(system.PendingFor("p1"), 2);
}

TEST(PvpPressureSystem, PendingSaturates) {
    PvpPressureSystem system(PvpPressureRules(4, std::numeric_limits<int32_t>::max(), 0.72f));
    const int32_t many = std::numeric_limits<int32_t>::max();
    // (2^31 - 1)^2 per call: three calls pass the largest 64-bit value.
    for (int call = 0; call < 3; ++call) system.RecordDefeatDelta("p1", many, PvpPressureEnemySource::Native("p1"));
    // Two calls reach 2^63 - 2^33 + 2, still within range; the third would overflow. Signed
    // overflow is undefined in C++, so the limit has to be checked before adding.
    EXPECT_EQ(system.PendingFor("p1"), std::numeric_limits<int64_t>::max());
    // The observing path adds to the same total and must stop at the same limit.
    system.ObserveEligibleDefeatCount("p1", many);
    EXPECT_EQ(system.PendingFor("p1"), std::numeric_limits<int64_t>::max());
    PvpPressureDispatch dispatch;
    ASSERT_TRUE(system.TryDrain("p1", "p2", dispatch));
    // A saturated amount drains like any other, 4 at a time.
    EXPECT_EQ(system.PendingFor("p1"), std::numeric_limits<int64_t>::max() - 4);
}

TEST(PvpPressureSystem, DiscardKeepsTheCounterAndResetForgetsIt) {
    PvpPressureSystem system;
    system.ObserveEligibleDefeatCount("p1", 5);
    system.DiscardPending("p1");
    EXPECT_EQ(system.PendingFor("p1"), 0);
    // The counter 5 survived the discard, so 6 credits one defeat; a lost baseline would credit
    // all 6.
    EXPECT_EQ(system.ObserveEligibleDefeatCount("p1", 6), 1);
    // Unknown and blank ids are accepted and leave no pressure behind.
    system.DiscardPending("stranger");
    system.DiscardPending("");
    EXPECT_EQ(system.PendingFor("stranger"), 0);
    system.Reset("p1");
    EXPECT_EQ(system.PendingFor("p1"), 0);
    // Forgotten: the next counter counts whole again.
    EXPECT_EQ(system.ObserveEligibleDefeatCount("p1", 6), 6);
    EXPECT_EQ(system.PendingFor("p1"), 6);
}

} // namespace
} // namespace Pelloran::Core::Match

/*
 * Applies timed effects to a StatusEffectCollection and checks what it holds, how it advances and
 * which multipliers it reports. An effect enters through Apply or ApplyAndReportStackGain, where
 * resistance and the refresh rule decide its fate; Advance then spends its time and emits ticks,
 * and the queries combine what is left. Each test builds its own collections, so no state passes
 * between tests.
 */
#include "core/battle/status_effects.h"

#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Battle {
namespace {

using Kind = Records::StatusEffectKind;
using Rule = Records::StatusRefreshRule;

// A burn with the Refresh rule and at most one stack, ticking every half second unless told
// otherwise.
Records::StatusEffectRuntime Burn(int32_t source, float seconds, float magnitude, float interval = 0.5f) {
    return StatusEffectCollection::Timed(Kind::Burn, source, seconds, magnitude, Rule::Refresh, 1, interval);
}

// Resistance scales the time, not the strength: 4 s at 0.5 resistance leaves 2 s, and the
// magnitude stays 0.5. At 1 or above no time is left, so the effect is not stored at all.
TEST(StatusEffectCollection, ResistanceShortensDurationOnly) {
    StatusEffectCollection effects;
    effects.Apply(StatusEffectCollection::Timed(Kind::Slow, 1, 4.0f, 0.5f), 0.5f);
    ASSERT_EQ(effects.Active().size(), 1u);
    EXPECT_EQ(effects.Active()[0].Remaining, 2.0f);
    EXPECT_EQ(effects.Active()[0].Magnitude, 0.5f);

    for (float full : {1.0f, 1.5f}) {
        StatusEffectCollection blocked;
        EXPECT_FALSE(blocked.ApplyAndReportStackGain(StatusEffectCollection::Timed(Kind::Slow, 1, 4.0f, 0.5f), full));
        EXPECT_TRUE(blocked.Active().empty());
    }
}

// A null effect and one with no time left are both ignored without an error, and neither reports a
// gain.
TEST(StatusEffectCollection, IgnoresMissingAndExpiredApplications) {
    StatusEffectCollection effects;
    EXPECT_FALSE(effects.ApplyAndReportStackGain(nullptr, 0.0f));
    EXPECT_FALSE(effects.ApplyAndReportStackGain(Burn(1, 0.0f, 5), 0.0f));
    EXPECT_TRUE(effects.Active().empty());
}

// Effects are kept apart by source as well as by kind, so the second burn does not refresh the
// first. Total adds them, 5 + 8 = 13, while Strongest takes the 8.
TEST(StatusEffectCollection, EffectsFromTwoSourcesAreSeparate) {
    StatusEffectCollection effects;
    effects.Apply(Burn(1, 3, 5), 0);
    effects.Apply(Burn(2, 3, 8), 0);
    EXPECT_EQ(effects.Active().size(), 2u);
    EXPECT_EQ(effects.Total(Kind::Burn), 13.0f);
    EXPECT_EQ(effects.Strongest(Kind::Burn), 8.0f);
}

TEST(StatusEffectCollection, StackRuleCapsAtMaxStacksAndKeepsTheLongerTime) {
    StatusEffectCollection effects;
    auto stacked = [](float seconds, int32_t stacks) {
        auto e = StatusEffectCollection::Timed(Kind::Vulnerable, 7, seconds, 0.1f, Rule::Stack, 3);
        e.Stacks = stacks;
        return e;
    };
    EXPECT_TRUE(effects.ApplyAndReportStackGain(stacked(2.0f, 2), 0));
    // 2 + 2 stacks are cut to the cap of 3. That is still one more than before, so a gain is
    // reported.
    EXPECT_TRUE(effects.ApplyAndReportStackGain(stacked(1.0f, 2), 0));
    EXPECT_EQ(effects.Active()[0].Stacks, 3);
    // At the cap there is no gain to report, but the time still grows: the held 2 s give way to
    // the longer 5 s.
    EXPECT_FALSE(effects.ApplyAndReportStackGain(stacked(5.0f, 1), 0));
    EXPECT_EQ(effects.Active()[0].Stacks, 3);
    EXPECT_EQ(effects.Active()[0].Remaining, 5.0f);
    // The bonus grows with the stacks: 1 + 3 * 0.1 = 1.3.
    EXPECT_FLOAT_EQ(effects.VulnerabilityMultiplier(), 1.3f);
}

TEST(StatusEffectCollection, RefreshKeepsStacksAndRestartsTheTickTimer) {
    StatusEffectCollection effects;
    effects.Apply(Burn(1, 3, 5, 0.5f), 0);
    std::vector<StatusEffectCollection::PeriodicTick> ticks;
    effects.Advance(0.3f, ticks);
    // 0.3 s of the 0.5 s interval are spent, leaving 0.2 s. Without this step the restart checked
    // below could not be seen.
    EXPECT_NEAR(effects.Active()[0].NextTick, 0.2f, 1e-6f);
    auto refresh = Burn(1, 4, 9, 0.5f);
    // The refresh brings four stacks, yet the held effect stays at one and no gain is reported.
    // Time, magnitude, tick timer and source unit are all taken from the new application.
    refresh.Stacks = 4;
    refresh.SourceUnitId = "flare";
    EXPECT_FALSE(effects.ApplyAndReportStackGain(refresh, 0));
    const auto& held = effects.Active()[0];
    EXPECT_EQ(held.Stacks, 1);
    EXPECT_EQ(held.Remaining, 4.0f);
    EXPECT_EQ(held.Magnitude, 9.0f);
    EXPECT_EQ(held.NextTick, 0.5f);
    EXPECT_EQ(held.SourceUnitId, "flare");
}

// A replaced effect is stored anew behind the slow, so its place in Active changes and an index
// kept from before no longer points at it. The new mark has two stacks against one, which counts
// as a gain.
TEST(StatusEffectCollection, ReplaceMovesTheEffectToTheEnd) {
    StatusEffectCollection effects;
    effects.Apply(StatusEffectCollection::Timed(Kind::Mark, 1, 3, 1, Rule::Replace), 0);
    effects.Apply(StatusEffectCollection::Timed(Kind::Slow, 2, 3, 0.5f), 0);
    auto again = StatusEffectCollection::Timed(Kind::Mark, 1, 2, 1, Rule::Replace);
    again.Stacks = 2;
    EXPECT_TRUE(effects.ApplyAndReportStackGain(again, 0));
    ASSERT_EQ(effects.Active().size(), 2u);
    EXPECT_EQ(effects.Active()[0].Kind, Kind::Slow);
    EXPECT_EQ(effects.Active()[1].Kind, Kind::Mark);
    EXPECT_EQ(effects.Active()[1].Remaining, 2.0f);
}

TEST(StatusEffectCollection, IgnoreRuleKeepsTheHeldEffect) {
    StatusEffectCollection effects;
    effects.Apply(StatusEffectCollection::Timed(Kind::Stun, 1, 1, 1, Rule::Ignore), 0);
    // The later stun would last 9 s, but the held one keeps its 1 s and no gain is reported.
    EXPECT_FALSE(effects.ApplyAndReportStackGain(StatusEffectCollection::Timed(Kind::Stun, 1, 9, 1), 0));
    EXPECT_EQ(effects.Active()[0].Remaining, 1.0f);
}

// One row of the tick table: the effect's state before a single Advance, then the tick count,
// timer and number of effects expected afterwards. The timer is not checked where no effect is
// left.
struct TickCase {
    const char* name;
    float remaining;
    float nextTick;
    float step;
    size_t ticks;
    float nextTickAfter;
    size_t effectsLeft;
};

// In the first row ticks fall at 0.5 s and 1.0 s, and the timer is back at 0.5. In the second the
// burn ends after 0.3 s, before its tick is due, so the longer step must not make it fire. In the
// third the step ends 0.0000005 s short of the tick, which fires all the same, so rounding in the
// step length does not delay it.
TEST(StatusEffectCollection, PeriodicTicks) {
    const TickCase cases[] = {
        {"two ticks in one second", 3.0f, 0.5f, 1.0f, 2, 0.5f, 1},
        {"no tick before expiry", 0.3f, 0.5f, 1.0f, 0, 0.0f, 0},
        {"a tick on the end of the step fires", 3.0f, 0.5f, 0.4999995f, 1, 0.5000005f, 1},
    };
    for (const TickCase& c : cases) {
        StatusEffectCollection effects;
        auto burn = Burn(1, c.remaining, 4.0f, 0.5f);
        burn.NextTick = c.nextTick;
        // Zero stacks are reported as one in the tick, so damage multiplied by the stacks does not
        // vanish.
        burn.Stacks = 0;
        effects.Apply(burn, 0);
        std::vector<StatusEffectCollection::PeriodicTick> ticks;
        effects.Advance(c.step, ticks);
        EXPECT_EQ(ticks.size(), c.ticks) << c.name;
        for (const auto& t : ticks) EXPECT_EQ(t.Stacks, 1) << c.name;
        ASSERT_EQ(effects.Active().size(), c.effectsLeft) << c.name;
        if (c.effectsLeft > 0) {
            EXPECT_NEAR(effects.Active()[0].NextTick, c.nextTickAfter, 1e-6f) << c.name;
        }
    }
}

TEST(StatusEffectCollection, TickSumsOnlyFlatTicks) {
    StatusEffectCollection effects;
    auto flat = Burn(1, 3, 4.0f, 0.5f);
    flat.Stacks = 2;
    effects.Apply(flat, 0);
    auto percent = StatusEffectCollection::Timed(Kind::RuzezireBlaze, 2, 3, 0.05f, Rule::Refresh, 1, 0.5f,
                                                 Records::StatusDamageMode::CurrentHealthPercentage);
    effects.Apply(percent, 0);
    // The flat burn gives 4 * 2 stacks = 8. The percentage tick is due at the same moment but is
    // left out, because its damage depends on a health value that Tick is not given.
    EXPECT_EQ(effects.Tick(0.5f), 8.0f);
}

TEST(StatusEffectCollection, AdvanceNeedsAnOutputList) {
    StatusEffectCollection effects;
    try {
        effects.Advance(1.0f, nullptr);
        FAIL();
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "output");
    }
}

TEST(StatusEffectCollection, MovementTakesOnlyTheStrongestSlowAndStunStops) {
    StatusEffectCollection effects;
    effects.Apply(StatusEffectCollection::Timed(Kind::Slow, 1, 3, 0.4f), 0);
    effects.Apply(StatusEffectCollection::Timed(Kind::Slow, 2, 3, 0.02f), 0);
    // A slow's magnitude is the share of speed that remains, so the smaller number is the stronger
    // slow. Here 0.02 wins over 0.4 and is then raised to the floor of 0.05. A stun goes below
    // that floor, to zero.
    EXPECT_EQ(effects.MovementMultiplier(), 0.05f);
    effects.Apply(StatusEffectCollection::Timed(Kind::Stun, 3, 1, 1), 0);
    EXPECT_EQ(effects.MovementMultiplier(), 0.0f);
    EXPECT_EQ(StatusEffectCollection().MovementMultiplier(), 1.0f);
}

TEST(StatusEffectCollection, EffectiveResistance) {
    StatusEffectCollection effects;
    effects.Apply(StatusEffectCollection::Timed(Kind::ResistanceBreak, 1, 3, 0.1f), 0);
    effects.Apply(StatusEffectCollection::Timed(Kind::ResistanceBreak, 2, 3, 0.1f), 0);
    effects.Apply(StatusEffectCollection::Timed(Kind::LunarBlessing, 3, 3, 0.2f), 0);
    effects.Apply(StatusEffectCollection::Timed(Kind::LunarBlessing, 4, 3, 0.15f), 0);
    effects.Apply(StatusEffectCollection::Timed(Kind::OverclockBossResistance, 5, 3, 0.05f), 0);
    // Resistance breaks add up (0.1 + 0.1), but of the two lunar blessings only the stronger
    // counts (0.2, not 0.35). The result is -0.15, so it may drop below zero.
    EXPECT_FLOAT_EQ(effects.EffectiveResistance(0.3f), 0.3f - 0.2f - 0.2f - 0.05f);
    effects.Apply(StatusEffectCollection::Timed(Kind::MoonShatter, 6, 3, 1), 0);
    // With MoonShatter present the answer is exactly 0, whatever the other effects would have made
    // of it.
    EXPECT_EQ(effects.EffectiveResistance(0.3f), 0.0f);
}

TEST(StatusEffectCollection, RemoveAndClear) {
    StatusEffectCollection effects;
    effects.Apply(Burn(1, 3, 1), 0);
    effects.Apply(Burn(2, 3, 1), 0);
    // Kind and source must both match, so the burn from source 2 stays.
    effects.Remove(Kind::Burn, 1);
    ASSERT_EQ(effects.Active().size(), 1u);
    EXPECT_EQ(effects.Active()[0].SourceId, 2);
    effects.Clear();
    EXPECT_TRUE(effects.Active().empty());
}

TEST(StatusEffectCollection, SnapshotCopiesAndRestoreDropsDeadRecords) {
    StatusEffectCollection effects;
    effects.Apply(Burn(1, 3, 2), 0);
    effects.Apply(StatusEffectCollection::Timed(Kind::Slow, 2, 2, 0.5f), 0);
    // The list starts with an old entry to show that CopyToSnapshot replaces the contents and does
    // not append.
    std::vector<Records::StatusEffectRuntime> snapshot{Burn(9, 1, 1)};
    effects.CopyToSnapshot(snapshot);
    ASSERT_EQ(snapshot.size(), 2u);
    EXPECT_EQ(snapshot, effects.CreateSnapshot());

    snapshot[0].Magnitude = 99.0f; // a copy: the collection keeps its own value
    EXPECT_EQ(effects.Active()[0].Magnitude, 2.0f);

    Records::StatusEffectRuntime expired = Burn(3, 0.0f, 1);
    Records::StatusEffectRuntime undefined = Burn(4, 1.0f, 1);
    // A kind outside the enum, as a damaged record could hold. Restore drops it together with the
    // expired one, so two of the four records remain.
    undefined.Kind = static_cast<Records::StatusEffectKind>(11);
    snapshot.push_back(expired);
    snapshot.push_back(undefined);
    StatusEffectCollection restored;
    restored.Restore(snapshot);
    ASSERT_EQ(restored.Active().size(), 2u);
    EXPECT_EQ(restored.Active()[0].Magnitude, 99.0f);
    // Restoring from null empties the collection and does not leave the old effects in place.
    restored.Restore(nullptr);
    EXPECT_TRUE(restored.Active().empty());
}

// The values are picked to differ from one another, so a field that is lost or swapped on the way
// through JSON breaks the equality.
TEST(StatusEffectRuntime, JsonRoundTrip) {
    Records::StatusEffectRuntime e =
        StatusEffectCollection::Timed(Kind::RuzezireBlaze, 12, 2.5f, 0.1f, Rule::Stack, 4, 0.25f,
                                      Records::StatusDamageMode::CurrentHealthPercentage, "ruzezire");
    e.MaxHealthFraction = 0.03f;
    Records::StatusEffectRuntime back;
    FromJson(ToJson(e), back);
    EXPECT_EQ(back, e);
}

} // namespace
} // namespace Pelloran::Core::Battle

/*
 * Checks the hero abilities and timed effects of a battle session: the hunter's one-time cast,
 * dark blades that take a star, pursuit stacks and timed growth into another hero. A test sets up
 * a board through the snapshot restore path, calls one action or tick, and then compares the board
 * text, the raised events and the random state. Where an effect draws random numbers, a second
 * generator restored to the session's state before the action predicts the draws, so the order and
 * number of draws are part of what is checked. Refused actions are also expected to leave the
 * state and the generator as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle_session_test_support.h"
#include "core/units/hunter_x_definition.h"
#include "core/units/pursue_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Battle {
namespace {

using namespace TestSupport;
using C = Units::ConstellationEffectKind;

// Starts from the plain test hero and applies the game's own definition, so the tests follow the
// costs and nodes that the definition sets.
UnitPtr HunterX() {
    auto hero = Hero("hunter-x");
    Units::HunterXDefinition::Configure(*hero);
    return hero;
}

UnitPtr Pursue() {
    auto hero = Hero("pursue");
    Units::PursueDefinition::Configure(*hero);
    return hero;
}

// Lays out board and blades through the restore path.
void ArrangeWithBlades(BattleSession& s, std::vector<Records::BoardUnitSnapshot> board,
                       std::vector<Records::DarkBladeSnapshot> blades) {
    // Starts from a captured lane so that everything except the board and blades stays consistent
    // with the session.
    Records::LaneSnapshot lane = Capture(s);
    lane.Board = std::move(board);
    lane.DarkBlades = std::move(blades);
    // The next unit id must lie above all ids on the board, or a unit created later would share
    // one. A board holding ids 1 and 8 gives 9, and an empty board gives 1.
    int32_t largest = 0;
    for (const auto& e : lane.Board) largest = std::max(largest, e.RuntimeId);
    lane.NextBoardUnitId = largest + 1;
    s.ApplySnapshotRestore(s.PrepareSnapshotRestore(&lane));
}

// One way for the cast to be refused. The rank is the hunter's level, and the code is the exact
// text the session must report.
struct HunterCase {
    const char* name;
    int32_t rank;
    bool used;
    bool onBoard;
    int32_t gold;
    std::string code;
};

TEST(BattleSessionAbilities, HunterAbilityCodes) {
    // Each row breaks a single condition and satisfies the others, so the code names that
    // condition without doubt. The last row is one gold short of the price of 2000.
    const HunterCase cases[] = {
        {"locked", 0, false, true, 5000, "HunterAbilityLocked"},
        {"already used", 1, true, true, 5000, "HunterAbilityAlreadyUsed"},
        {"not on the board", 1, false, false, 5000, "HunterAbilityNotOnBoard"},
        {"short of gold", 1, false, true, 1999, "InsufficientGold"},
    };
    for (const HunterCase& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSession s(MakeRules(), Roster({HunterX(), Hero("ember")}), 1, nullptr, nullptr,
                        Levels({{"hunter-x", c.rank}}));
        if (c.onBoard) Arrange(s, {{2, 1, "hunter-x", 1}});
        s.SetHunterActiveUsed(c.used);
        s.SetGold(c.gold);
        EXPECT_FALSE(s.CanActivateHunterAbility());
        const SessionState before = SessionState::Of(s);
        // The caster and the code start out filled, so the checks can tell that a refusal clears
        // the one and overwrites the other.
        BoardUnitPtr caster = std::make_shared<BoardUnit>();
        std::string code = "stale";
        EXPECT_FALSE(s.TryConsumeHunterAbility(caster, code));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(caster, nullptr);
        // A refusal must not spend gold or mark the ability as used, so the whole state is
        // compared.
        EXPECT_EQ(SessionState::Of(s), before);
    }
}

TEST(BattleSessionAbilities, HunterAbilityCastsFromTheOldestHunter) {
    BattleSession s(MakeRules(), Roster({HunterX(), Hero("ember")}), 1, nullptr, nullptr, Levels({{"hunter-x", 1}}));
    // Each entry holds slot, runtime id, hero and star. The hunter with id 3 is older than the one
    // with id 8, though it stands in a later slot and has fewer stars.
    Arrange(s, {{1, 8, "hunter-x", 2}, {6, 3, "hunter-x", 1}, {7, 2, "ember", 1}});
    // Exactly the price, so the cast is allowed at the limit and leaves 0 gold.
    s.SetGold(2000);
    EXPECT_TRUE(s.HunterActiveUnlocked());
    EXPECT_TRUE(s.CanActivateHunterAbility());
    BoardUnitPtr caster;
    std::string code = "stale";
    ASSERT_TRUE(s.TryConsumeHunterAbility(caster, code));
    EXPECT_EQ(code, "");
    ASSERT_NE(caster, nullptr);
    EXPECT_EQ(caster->RuntimeId, 3);
    EXPECT_EQ(s.Gold(), 0);
    EXPECT_TRUE(s.HunterActiveUsed());
    // There is no gold left either, yet the code says already used: that condition is checked
    // before the price.
    EXPECT_FALSE(s.TryConsumeHunterAbility(caster, code));
    EXPECT_EQ(code, "HunterAbilityAlreadyUsed");
}

TEST(BattleSessionAbilities, DarkBladeTakesAStarAfterTwoAndAHalfSeconds) {
    BattleSession s(MakeRules(), Roster({Hero("ember")}), 1);
    Arrange(s, {{0, 1, "ember", 1}, {5, 2, "ember", 3}});
    std::vector<std::pair<int32_t, int32_t>> resolved;
    auto sub =
        s.DarkBladeResolved.Subscribe([&resolved](int32_t slot, int32_t id) { resolved.emplace_back(slot, id); });
    EXPECT_TRUE(s.ApplyDarkBlade(1));
    EXPECT_TRUE(s.ApplyDarkBlade(2));
    // No unit has this id, so no blade is placed.
    EXPECT_FALSE(s.ApplyDarkBlade(99));
    s.TickDarkBlades(1.0f);
    s.TickDarkBlades(1.0f);
    // Neither a negative nor a NaN tick may touch the remaining time. One NaN subtracted from it
    // would make it NaN for good, and the blade could never expire by comparison.
    s.TickDarkBlades(-1.0f);
    s.TickDarkBlades(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s.CreateDarkBladeSnapshot().size(), 2u);
    EXPECT_TRUE(resolved.empty());
    // The valid ticks add up to 1 + 1 + 0.5 = 2.5 seconds, exactly the blade's full time.
    s.TickDarkBlades(0.5f);
    // Losing a star takes the three-star unit to two and removes the one-star unit from the board
    // altogether. The event is raised for both, so a listener can get the slot of a unit that is
    // already gone.
    EXPECT_EQ(Describe(s), "5:ember*2#2");
    EXPECT_EQ(resolved, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {5, 2}}));
    EXPECT_TRUE(s.CreateDarkBladeSnapshot().empty());
}

TEST(BattleSessionAbilities, DarkBladeRestartsAndIsPrunedWhenTheUnitChanges) {
    BattleSession s(MakeRules(), Roster({Hero("ember")}), 1);
    Arrange(s, {{0, 1, "ember", 2}, {1, 2, "ember", 2}, {2, 3, "ember", 2}});
    ASSERT_TRUE(s.ApplyDarkBlade(3));
    s.TickDarkBlades(2.0f);
    // Applying a blade again sets its time back to 2.5 seconds instead of adding a second blade.
    // The next 2 seconds leave 0.5, so the star is still there.
    ASSERT_TRUE(s.ApplyDarkBlade(3));
    ASSERT_EQ(s.CreateDarkBladeSnapshot().size(), 1u);
    EXPECT_FLOAT_EQ(s.CreateDarkBladeSnapshot()[0].SecondsRemaining, 2.5f);
    s.TickDarkBlades(2.0f);
    EXPECT_EQ(s.Board()[2]->StarRank, 2);

    // Merged away before expiry: pruned without a sound.
    ASSERT_TRUE(s.ApplyDarkBlade(1));
    int resolved = 0;
    auto sub = s.DarkBladeResolved.Subscribe([&resolved](int32_t, int32_t) { ++resolved; });
    // Merging slot 0 into slot 1 uses up the unit with id 1, and its blade goes with it; the blade
    // on id 3 stays.
    ASSERT_EQ(s.TryMerge(0, 1), MergeFailure::None);
    ASSERT_EQ(s.CreateDarkBladeSnapshot().size(), 1u);
    EXPECT_EQ(s.CreateDarkBladeSnapshot()[0].TargetRuntimeId, 3);
    // A star change clears the blade of its unit.
    ASSERT_TRUE(s.TryChangeStarRank(2, 4));
    EXPECT_TRUE(s.CreateDarkBladeSnapshot().empty());
    s.TickDarkBlades(5.0f);
    EXPECT_EQ(resolved, 0);
}

TEST(BattleSessionAbilities, ZeroTickResolvesExpiredBlades) {
    BattleSession s(MakeRules(), Roster({Hero("ember")}), 1);
    // A blade entry holds the unit's runtime id, its star rank and the seconds left. The tiny
    // remainder is above zero, so the restore accepts it, yet a tick of zero resolves it: expiry
    // allows for rounding, and a zero tick is not skipped as a negative one is.
    ArrangeWithBlades(s, {{4, 1, "ember", 2}}, {{1, 2, 1e-7f}});
    s.TickDarkBlades(0.0f);
    EXPECT_EQ(s.Board()[4]->StarRank, 1);
}

TEST(BattleSessionAbilities, BladesSparePetrifiedUnitsAndProtectedMint) {
    BattleSession s(MakeRules(), Roster({Hero("ember"), Hero("mint")}), 1, nullptr, nullptr, Levels({{"mint", 4}}));
    Arrange(s, {{0, 1, "ember", 2}, {1, 2, "mint", 2}});
    // A mint at level 4 refuses the blade when it is applied, whereas a petrified unit is spared
    // when the blade runs out.
    EXPECT_FALSE(s.ApplyDarkBlade(2));
    ASSERT_TRUE(s.ApplyDarkBlade(1));
    // Petrified after the blade was placed: the blade still runs out and is removed after 3
    // seconds, but the unit keeps its star.
    s.SetPetrifiedUnitRuntimeId(1);
    s.TickDarkBlades(3.0f);
    EXPECT_EQ(s.Board()[0]->StarRank, 2);
    EXPECT_TRUE(s.CreateDarkBladeSnapshot().empty());
}

TEST(BattleSessionAbilities, DarkBladeSnapshotChecks) {
    struct Case {
        const char* name;
        Records::DarkBladeSnapshot blade;
        bool valid;
    };
    // The one unit on the board has id 1 and star 2. A valid blade must name that unit, match its
    // current star and have a finite time above 0 and up to 2.5 seconds, that limit included.
    const Case cases[] = {
        {"valid", {1, 2, 1.0f}, true},          {"full time", {1, 2, 2.5f}, true},
        {"no runtime id", {0, 2, 1.0f}, false}, {"expired", {1, 2, 0.0f}, false},
        {"too long", {1, 2, 2.6f}, false},      {"not finite", {1, 2, std::numeric_limits<float>::infinity()}, false},
        {"other rank", {1, 3, 1.0f}, false},    {"no such unit", {7, 2, 1.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records::LaneSnapshot lane;
        lane.Board = {{0, 1, "ember", 2}};
        lane.DarkBlades = {c.blade};
        if (c.valid) {
            EXPECT_EQ(BattleSession::ValidateAndCopyDarkBlades(lane).size(), 1u);
        } else {
            EXPECT_THROW(BattleSession::ValidateAndCopyDarkBlades(lane), Platform::InvalidOperationError);
        }
    }
    Records::LaneSnapshot twice;
    twice.Board = {{0, 1, "ember", 2}};
    // Each blade would be valid alone. Together they break the rule of at most one blade per unit,
    // which applying a blade in battle also keeps.
    twice.DarkBlades = {{1, 2, 1.0f}, {1, 2, 2.0f}};
    try {
        BattleSession::ValidateAndCopyDarkBlades(twice);
        FAIL();
    } catch (const Platform::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Dark blade snapshot is invalid.");
    }
}

TEST(BattleSessionAbilities, PursuitStartsWithItsSecondNode) {
    BattleSession locked(MakeRules(), Roster({Pursue()}), 1, nullptr, nullptr, Levels({{"pursue", 1}}));
    EXPECT_EQ(locked.PursuitStacks(), 0);
    BattleSession unlocked(MakeRules(), Roster({Pursue()}), 1, nullptr, nullptr, Levels({{"pursue", 2}}));
    // The starting stacks are granted when the session is built, from level 2 on; level 1 starts
    // with none.
    EXPECT_EQ(unlocked.PursuitStacks(), 15);
    unlocked.AddPursuitStacks(-4);
    EXPECT_EQ(unlocked.PursuitStacks(), 15);
    // Adding the largest 32-bit number to 15 would overflow, so the count stops at that maximum. A
    // negative amount changes nothing.
    unlocked.AddPursuitStacks(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(unlocked.PursuitStacks(), std::numeric_limits<int32_t>::max());
}

TEST(BattleSessionAbilities, PursuitStarChangesDrawForTheDoubleStack) {
    auto pursue = Pursue();
    BattleSession s(MakeRules(), Roster({pursue, Hero("ember")}), 12, nullptr, nullptr, Levels({{"pursue", 1}}));
    Arrange(s, {{0, 1, "pursue", 1}, {1, 2, "ember", 1}});
    std::vector<int32_t> tiers;
    int activations = 0;
    auto a = s.AuthoredStarActivated.Subscribe([&tiers](const auto&, int32_t, int32_t tier) { tiers.push_back(tier); });
    auto b = s.PursuitActivated.Subscribe([&activations](const auto&, int32_t) { ++activations; });
    // The seed does not matter, as the state is replaced at once by the session's. This has to
    // happen before the star changes so that both generators start level.
    DeterministicRandomProvider expected(0);
    expected.RestoreState(s.RandomState());
    int32_t stacks = 0;
    std::vector<int32_t> doubled;
    for (int32_t rank = 2; rank <= 5; ++rank) {
        // Each star change makes one draw, and a result below 0.5 counts two stacks instead of
        // one. If two of the four draws fall below 0.5, the stacks come to 6 and the tier 1 event
        // is raised twice.
        const bool twice = expected.NextDouble() < 0.5;
        stacks += twice ? 2 : 1;
        if (twice) doubled.push_back(1);
        ASSERT_TRUE(s.TryChangeStarRank(0, rank));
    }
    EXPECT_EQ(s.PursuitStacks(), stacks);
    EXPECT_EQ(tiers, doubled);
    // Raised once for each star change, whether or not the stack was doubled.
    EXPECT_EQ(activations, 4);
    // Equal states prove exactly four draws. An extra draw would shift the random results that
    // follow in the battle.
    EXPECT_EQ(s.RandomState(), expected.State());
    // Other heroes draw and count nothing.
    ASSERT_TRUE(s.TryChangeStarRank(1, 3));
    EXPECT_EQ(s.PursuitStacks(), stacks);
    EXPECT_EQ(s.RandomState(), expected.State());
}

TEST(BattleSessionAbilities, MergingHighPursueUnitsAddsTheMergeBonus) {
    // Only the merge node, so no double-stack draw.
    auto pursue = Pursue();
    Nodes(*pursue, {Node(C::PursuitInitialAndMerge, 15.0f, 10.0f)});
    BattleSession s(MakeRules(), Roster({pursue}), 12, nullptr, nullptr, Levels({{"pursue", 1}}));
    // Takes away the starting stacks that this node grants, so the sums below start from zero.
    s.SetPursuitStacks(0);
    Arrange(s, {{0, 1, "pursue", 4}, {1, 2, "pursue", 4}, {5, 3, "pursue", 3}, {6, 4, "pursue", 3}});
    std::vector<int32_t> tiers;
    auto a = s.AuthoredStarActivated.Subscribe([&tiers](const auto&, int32_t, int32_t tier) { tiers.push_back(tier); });
    ASSERT_EQ(s.TryMerge(0, 1), MergeFailure::None);
    EXPECT_EQ(s.PursuitStacks(), 11); // one for the target's star change, ten for the pair
    EXPECT_EQ(tiers, (std::vector<int32_t>{2}));
    // Merging two units of star 3 earns the one stack for the star change but no bonus, so 11
    // becomes 12.
    ASSERT_EQ(s.TryMerge(5, 6), MergeFailure::None);
    EXPECT_EQ(s.PursuitStacks(), 12);
}

TEST(BattleSessionAbilities, PursuitPassiveCountsBattleTime) {
    BattleSession s(MakeRules(), Roster({Pursue()}), 1, nullptr, nullptr, Levels({{"pursue", 4}}));
    // Level 4 also brings the starting stacks, so they are reset to let the passive be counted
    // alone.
    s.SetPursuitStacks(0);
    std::vector<int32_t> tiers;
    std::vector<int32_t> slots;
    auto a = s.AuthoredStarActivated.Subscribe([&tiers](const auto&, int32_t, int32_t tier) { tiers.push_back(tier); });
    auto b = s.PursuitActivated.Subscribe([&slots](const auto&, int32_t slot) { slots.push_back(slot); });

    // Nothing on the board: the time stands still.
    s.TickPursuit(20.0f);
    EXPECT_EQ(s.PursuitPassiveElapsed(), 0.0f);
    Arrange(s, {{3, 1, "pursue", 1}, {9, 2, "pursue", 1}});

    // 32 seconds hold two full periods of 15 with 2 left over, which carry on into the next tick.
    // Both stacks arrive under one event, and a second pursue unit on the board does not double
    // them.
    s.TickPursuit(32.0f);
    EXPECT_EQ(s.PursuitStacks(), 2);
    EXPECT_FLOAT_EQ(s.PursuitPassiveElapsed(), 2.0f);
    EXPECT_EQ(tiers, (std::vector<int32_t>{4}));
    EXPECT_EQ(slots, (std::vector<int32_t>{3}));

    s.SetPursuitPassiveElapsed(14.5f);
    // The sum is just short of 15 seconds but counts as a full period, so rounding in the frame
    // times cannot delay a stack. The leftover is set to 0 and does not turn negative.
    s.TickPursuit(0.4999995f);
    EXPECT_EQ(s.PursuitStacks(), 3);
    EXPECT_EQ(s.PursuitPassiveElapsed(), 0.0f);

    s.TickPursuit(0.0f);
    s.TickPursuit(-3.0f);
    // An infinite tick would hold endless periods, so it is ignored like the zero and negative
    // ones.
    s.TickPursuit(std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.PursuitStacks(), 3);
    EXPECT_EQ(s.PursuitPassiveElapsed(), 0.0f);
}

TEST(BattleSessionAbilities, StarRankChangeRefusals) {
    BattleSession s(MakeRules(), Roster({Hero("ember"), Hero("mint")}), 1, nullptr, nullptr, Levels({{"mint", 4}}));
    Arrange(s, {{0, 1, "ember", 2}, {1, 2, "mint", 3}, {2, 3, "ember", 1}});
    s.SetPetrifiedUnitRuntimeId(3);
    std::vector<int32_t> tiers;
    auto a = s.AuthoredStarActivated.Subscribe([&tiers](const auto&, int32_t, int32_t tier) { tiers.push_back(tier); });
    // In order: two slots off the board, an empty slot, ranks below 1 and above 7, the rank the
    // unit already has, and the petrified unit in slot 2.
    const std::pair<int32_t, int32_t> refused[] = {{-1, 2}, {15, 2}, {7, 2}, {0, 0}, {0, 8}, {0, 2}, {2, 2}};
    for (const auto& [slot, rank] : refused) EXPECT_FALSE(s.TryChangeStarRank(slot, rank)) << slot << " " << rank;
    EXPECT_TRUE(tiers.empty());
    // A protected mint refuses to lose a star and says so.
    EXPECT_FALSE(s.TryChangeStarRank(1, 2));
    // This is the one refusal here that raises an event, so the protection can be shown to the
    // player; the ones above stay silent.
    EXPECT_EQ(tiers, (std::vector<int32_t>{4}));
    // The protection blocks losing stars, not gaining them. The next line shows that a change may
    // also skip ranks, going from 2 straight to 7.
    EXPECT_TRUE(s.TryChangeStarRank(1, 4));
    EXPECT_TRUE(s.TryChangeStarRank(0, 7));
    EXPECT_EQ(Describe(s), "0:ember*7#1 1:mint*4#2 2:ember*1#3");
}

// Gives a plain hero the timed growth mechanic. The tests call the resolution directly, so no
// battle time has to pass.
UnitPtr Grower(const std::string& id) {
    auto hero = Hero(id);
    hero->Mechanic().Configure(Units::UnitMechanicKind::TimedRankGrowth, "", "", 10.0f);
    return hero;
}

TEST(BattleSessionAbilities, TimedGrowthRaisesAStarAndTransforms) {
    auto growth = Grower("growth");
    BattleSession s(MakeRules(), Roster({growth, Hero("ember"), Hero("frost")}), 5);
    Arrange(s, {{0, 1, "growth", 2}, {1, 2, "growth", 7}, {2, 3, "ember", 1}});
    DeterministicRandomProvider expected(0);
    expected.RestoreState(s.RandomState());
    // Under the reworked rule "growth" may stay itself.
    const std::string picked =
        std::vector<std::string>{"growth", "ember", "frost"}[static_cast<size_t>(expected.Next(3))];
    BattleSession::UnitDefinitionPtr previous;
    BattleSession::UnitDefinitionPtr transformed;
    ASSERT_TRUE(s.TryResolveTimedRankGrowth(s.Board()[0], previous, transformed));
    EXPECT_EQ(previous, growth);
    EXPECT_EQ(transformed->Id(), picked);
    EXPECT_EQ(s.Board()[0]->Definition->Id(), picked);
    EXPECT_EQ(s.Board()[0]->StarRank, 3);
    // The unit changes its hero and gains a star but keeps its runtime id, so anything that refers
    // to the unit by id still finds it.
    EXPECT_EQ(s.Board()[0]->RuntimeId, 1);
    EXPECT_EQ(s.RandomState(), expected.State());

    // At the star cap, petrified, not growing, or off the board: nothing.
    const uint64_t random = s.RandomState();
    // Both outputs are still filled from the success above, so the null checks show that a refusal
    // clears them.
    EXPECT_FALSE(s.TryResolveTimedRankGrowth(s.Board()[1], previous, transformed));
    EXPECT_EQ(transformed, nullptr);
    EXPECT_FALSE(s.TryResolveTimedRankGrowth(s.Board()[2], previous, transformed));
    EXPECT_FALSE(s.TryResolveTimedRankGrowth(std::make_shared<BoardUnit>(9, growth, 1), previous, transformed));
    EXPECT_FALSE(s.TryResolveTimedRankGrowth(nullptr, previous, transformed));
    EXPECT_EQ(previous, nullptr);
    // A refusal is decided before anything is drawn.
    EXPECT_EQ(s.RandomState(), random);
}

TEST(BattleSessionAbilities, TimedGrowthCandidates) {
    // Without the rework a hero never turns into itself.
    {
        BattleSession s(MakeRules(), Roster({Grower("growth"), Hero("ember")}), 5);
        // With the rework off the unit's own hero is left out, which leaves ember as the sole
        // candidate and makes the result certain.
        s.SetBossRework(false);
        Arrange(s, {{0, 1, "growth", 1}});
        BattleSession::UnitDefinitionPtr previous;
        BattleSession::UnitDefinitionPtr transformed;
        ASSERT_TRUE(s.TryResolveTimedRankGrowth(s.Board()[0], previous, transformed));
        EXPECT_EQ(transformed->Id(), "ember");
    }
    // A roster of one hero turns the unit into the same hero.
    {
        BattleSession s(MakeRules(), Roster({Grower("sprout")}), 5);
        Arrange(s, {{0, 1, "sprout", 1}});
        BattleSession::UnitDefinitionPtr previous;
        BattleSession::UnitDefinitionPtr transformed;
        // With no other hero to turn into, the unit is not refused: it keeps its hero and still
        // gains the star.
        ASSERT_TRUE(s.TryResolveTimedRankGrowth(s.Board()[0], previous, transformed));
        EXPECT_EQ(transformed->Id(), "sprout");
        EXPECT_EQ(s.Board()[0]->StarRank, 2);
    }
    // "mint" at the cap flips a coin for the star and still transforms.
    {
        BattleSession s(MakeRules(), Roster({Grower("mint"), Hero("ember")}), 5);
        Arrange(s, {{0, 1, "mint", 7}});
        DeterministicRandomProvider expected(0);
        expected.RestoreState(s.RandomState());
        // The star's coin flip comes first and the pick of the hero second. The pick has one
        // candidate, yet its draw still counts, so leaving it out would make the states differ.
        expected.Next(2);
        expected.Next(1);
        BattleSession::UnitDefinitionPtr previous;
        BattleSession::UnitDefinitionPtr transformed;
        ASSERT_TRUE(s.TryResolveTimedRankGrowth(s.Board()[0], previous, transformed));
        EXPECT_EQ(transformed->Id(), "ember");
        // The star stays at the limit of 7, where an ordinary growing hero is refused outright.
        EXPECT_EQ(s.Board()[0]->StarRank, 7);
        EXPECT_EQ(s.RandomState(), expected.State());
    }
}

} // namespace
} // namespace Pelloran::Core::Battle

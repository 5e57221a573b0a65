/*
 * Drives legendary hero mechanics through a small battle lane and checks attack multipliers,
 * haste, after-hit effects and the starfall volley. Most tests build a hero with one mechanic, put
 * it on a board, place monsters at chosen path positions and call one runtime step directly
 * through the test access class. Results are read from three places: the step's return value, the
 * status effects and health left on the monsters, and the damage events the lane collects.
 * Starfall tests also move the clock by hand, because stones have to be launched before they can
 * be resolved. Path positions are set on a scale of 0 to 100, while projectiles and passive events
 * report them as fractions of 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board_lane.h"
#include "combat_runtime_test_access.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;
using Units::UnitMechanicKind;

// Magnitude, secondary, duration and cadence mean something different to each mechanic. Cadence,
// for instance, is the number of hits before a release for TidalPulse, the number of victims for
// StormConduction and the number of stones for MeteorCadence.
UnitPtr Legend(const std::string& id, UnitMechanicKind kind, float magnitude, float secondary = 0.0f,
               float duration = 0.0f, int32_t cadence = 0) {
    auto hero = Hero(id);
    hero->Mechanic().Configure(kind, "legend", "", magnitude, secondary, duration, 1.0f, cadence, 0.0f);
    return hero;
}

// Adds monster placement and single-hit helpers to the shared board lane. Both hit helpers assume
// that slot 0 holds the hero under test.
struct Lane : BoardLane {
    using BoardLane::BoardLane;

    // Spawns a monster and then overwrites its health and position, so 1000 health applies
    // whatever the spawn computed. The list holds pointers, so the returned reference stays good
    // when later calls add more monsters.
    Battle::EnemyRuntime& Place(float progress, float hpRatio = 1.0f,
                                Battle::EnemyKind kind = Battle::EnemyKind::Normal) {
        EXPECT_TRUE(runtime->SpawnEnemy(1.0f, true, nullptr, 0, Enemy("target", kind, 100.0f, 0.0f)));
        // The new monster is taken from the back of the list, so this must directly follow the
        // spawn.
        Battle::EnemyRuntime& e = *runtime->Enemies().back();
        e.MaxHp = 1000.0f;
        e.Hp = 1000.0f * hpRatio;
        e.Progress = progress;
        return e;
    }

    // The after-hit step of a basic hit from the hero in slot 0.
    Battle::ProjectileRuntime AfterHit(Battle::EnemyRuntime& target) {
        // Each call builds a new shot, so LegendaryEffectApplied tells about this hit alone. State
        // that carries over from one hit to the next, such as a slow or a mark, lives on the
        // monster.
        Battle::ProjectileRuntime shot = Shot(0, target);
        CombatRuntimeTestAccess::ApplyMechanicAfterHit(*runtime, shot, target, Records::DamageElement::Neutral);
        return shot;
    }

    // What the hero in slot 0 deals with a skill multiplier of 1 to a fresh monster.
    float Reference() {
        // The monster is needed only as a damage target. Tests compare later events with this
        // amount times a factor, so they need not know the hero's attack.
        Battle::EnemyRuntime& dummy = Place(0.0f);
        const float amount = CombatRuntimeTestAccess::LegendaryDamage(*runtime, Shot(0, dummy), &dummy, 1.0f,
                                                                      Records::DamageElement::Neutral);
        // Whatever was collected so far is dropped, so this helper has to run before the hits
        // whose events a test counts.
        events.clear();
        // The dummy stays in the lane, so it is marked dead to keep it from being chosen as a
        // victim or counted as another living monster.
        dummy.Hp = 0.0f;
        dummy.Dead = true;
        return amount;
    }
};

// Returns the magnitude of the first active status of that kind. The -1 for an absent status
// cannot be confused with the values expected here, which are all positive when the status is
// present.
float StatusMagnitude(const Battle::EnemyRuntime& enemy, Records::StatusEffectKind kind) {
    for (const auto& status : enemy.StatusEffects.Active()) {
        if (status.Kind == kind) return status.Magnitude;
    }
    return -1.0f;
}

// Each hero has magnitude 0.5, so a met condition gives 1 + 0.5 = 1.5 and an unmet one gives 1.
TEST(CombatRuntimeLegendary, AttackMultipliers) {
    struct Case {
        const char* name;
        UnitMechanicKind kind;
        float secondary;
        float progress;
        float hpRatio;
        bool boss;
        float expected;
    };
    // The limits are inclusive: dawn applies at 0.8 health and above and at 0.3 and below, and
    // ambush applies at exactly its secondary value of 0.6. The anchor's boundary lies somewhere
    // between positions 65 and 75. The last three rows meet several conditions at once, a
    // full-health boss near the core, yet stay at 1 because their kinds have no attack multiplier.
    const std::vector<Case> cases = {
        {"dawn full", UnitMechanicKind::DawnJudgement, 0.0f, 10.0f, 1.0f, false, 1.5f},
        {"dawn at 0.8", UnitMechanicKind::DawnJudgement, 0.0f, 10.0f, 0.8f, false, 1.5f},
        {"dawn middle", UnitMechanicKind::DawnJudgement, 0.0f, 10.0f, 0.5f, false, 1.0f},
        {"dawn at 0.3", UnitMechanicKind::DawnJudgement, 0.0f, 10.0f, 0.3f, false, 1.5f},
        {"boss judgement boss", UnitMechanicKind::BossJudgement, 0.0f, 10.0f, 1.0f, true, 1.5f},
        {"boss judgement mob", UnitMechanicKind::BossJudgement, 0.0f, 10.0f, 1.0f, false, 1.0f},
        {"ambush healthy", UnitMechanicKind::NightAmbush, 0.6f, 10.0f, 0.6f, false, 1.5f},
        {"ambush hurt", UnitMechanicKind::NightAmbush, 0.6f, 10.0f, 0.5f, false, 1.0f},
        {"anchor near the core", UnitMechanicKind::AnchorGuard, 0.0f, 75.0f, 1.0f, false, 1.5f},
        {"anchor far", UnitMechanicKind::AnchorGuard, 0.0f, 65.0f, 1.0f, false, 1.0f},
        {"after-hit kind", UnitMechanicKind::FrozenShatter, 0.0f, 90.0f, 1.0f, true, 1.0f},
        {"starfall kind", UnitMechanicKind::MeteorCadence, 0.0f, 90.0f, 1.0f, true, 1.0f},
        {"not legendary", UnitMechanicKind::BossHunter, 0.0f, 90.0f, 1.0f, true, 1.0f},
    };
    for (const Case& c : cases) {
        auto hero = Legend("h", c.kind, 0.5f, c.secondary);
        Lane lane({hero}, {{0, 1, "h", 1}});
        Battle::EnemyRuntime& target =
            lane.Place(c.progress, c.hpRatio, c.boss ? Battle::EnemyKind::Boss : Battle::EnemyKind::Normal);
        EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::ResolveLegendaryAttackMultiplier(*lane.runtime, lane.At(0), &target),
                        c.expected)
            << c.name;
        // Without a target there is no health, rank or position to judge, so each of these kinds
        // falls back to 1.
        EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::ResolveLegendaryAttackMultiplier(*lane.runtime, lane.At(0), nullptr),
                        1.0f)
            << c.name;
    }
}

TEST(CombatRuntimeLegendary, DragonFormationCountsTheOthersInItsRow) {
    auto dragon = Legend("dragon", UnitMechanicKind::DragonFormation, 0.25f);
    auto plain = Hero("plain");
    // Rows are five slots wide, so slots 2 and 12 share the dragon's column but not its row.
    // Neither counts, and the dragon does not count itself.
    Lane alone({dragon, plain}, {{7, 1, "dragon", 1}, {2, 2, "plain", 1}, {12, 3, "plain", 1}});
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::ResolveLegendaryAttackMultiplier(*alone.runtime, alone.At(7), nullptr),
                    1.0f);
    // Slots 5, 6, 8 and 9 fill the rest of the row, giving 1 + 4 * 0.25 = 2. This bonus depends on
    // the board alone, so it holds with no target.
    Lane full({dragon, plain},
              {{7, 1, "dragon", 1}, {5, 2, "plain", 1}, {6, 3, "plain", 1}, {8, 4, "plain", 1}, {9, 5, "plain", 1}});
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::ResolveLegendaryAttackMultiplier(*full.runtime, full.At(7), nullptr),
                    1.0f + 4.0f * 0.25f);
}

TEST(CombatRuntimeLegendary, LanternHasteSumsOrthogonalNeighboursUpToTheCap) {
    struct Case {
        const char* name;
        float magnitude;
        std::vector<int32_t> lanterns;
        float expected;
    };
    const std::vector<Case> cases = {
        {"none", 0.4f, {}, 1.0f},
        {"one beside", 0.4f, {6}, 1.4f},
        {"two beside are capped", 0.4f, {6, 2}, 1.6f},
        {"two small beside", 0.1f, {8, 12}, 1.2f},
        {"diagonal", 0.4f, {1, 13}, 1.0f},
        {"two columns away", 0.4f, {9}, 1.0f},
        {"row edge does not wrap", 0.4f, {10}, 1.0f},
    };
    for (const Case& c : cases) {
        auto lantern = Legend("lantern", UnitMechanicKind::LanternHaste, c.magnitude);
        auto plain = Hero("plain");
        // The receiver stands in slot 7 (row 1, column 2); slot 10 opens row 2, just after slot 9.
        std::vector<Records::BoardUnitSnapshot> board{{7, 1, "plain", 1}};
        // Runtime ids start at 2 because the receiver already uses 1.
        int32_t id = 2;
        for (int32_t slot : c.lanterns) board.push_back({slot, id++, "lantern", 1});
        Lane lane({lantern, plain}, board);
        EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::ResolveLegendaryHaste(*lane.runtime, lane.At(7)), c.expected)
            << c.name;
    }
}

TEST(CombatRuntimeLegendary, HasteDividesTheIntervalAndNeverHastesTheLanternItself) {
    auto lantern = Legend("lantern", UnitMechanicKind::LanternHaste, 0.4f);
    auto plain = Hero("plain");
    // Slot 4 is the far end of the same row, so this lantern reaches nobody and the plain hero's
    // interval serves as the unhasted baseline.
    Lane without({lantern, plain}, {{0, 1, "plain", 1}, {4, 2, "lantern", 1}});
    Lane with({lantern, plain}, {{0, 1, "plain", 1}, {1, 2, "lantern", 1}});
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::ResolveLegendaryHaste(*without.runtime, without.At(4)), 1.0f);
    // Haste is a speed factor, so the interval is divided by it: at 1.4 an attack comes after
    // about 71 percent of the usual wait.
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::BaseAttackInterval(*with.runtime, with.At(0)),
                    CombatRuntimeTestAccess::BaseAttackInterval(*without.runtime, without.At(0)) / 1.4f);
    // A lantern beside another lantern is hasted by the other one only.
    Lane pair({lantern}, {{0, 1, "lantern", 1}, {1, 2, "lantern", 1}});
    // If the lantern counted itself, the sum would be 1.8 and the cap would turn it into 1.6, so
    // 1.4 shows that just the neighbour was added.
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::ResolveLegendaryHaste(*pair.runtime, pair.At(0)), 1.4f);
}

// What the lane holds of the board follows every kind of board change: each answer is the one the
// board itself gives, read slot by slot.
TEST(CombatRuntimeLegendary, BoardWideAnswersFollowPlaceMergeRemoveAndRestore) {
    auto lantern = Legend("lantern", UnitMechanicKind::LanternHaste, 0.4f);
    auto plain = Hero("plain");
    auto taiji = Hero(std::string(Units::HeroIds::Taiji));
    Lane lane({lantern, plain, taiji}, {{7, 1, "plain", 1}});
    Battle::BattleSession& session = *lane.session;
    // Compares the values the lane keeps with ones worked out afresh from the session. Equality is
    // exact, since both sides must come from the same arithmetic. It has to be called after each
    // board change, and slot 7 must stay occupied throughout.
    const auto expectBoard = [&](const char* step) {
        // The unit is looked up again on each call, because restoring the board may replace the
        // object in slot 7.
        const Battle::BoardUnit& receiver = lane.At(7);
        const auto held = CombatRuntimeTestAccess::HeldBoard(*lane.runtime, receiver, receiver.Definition->Id(), 0.1f);
        // Passed as an output argument: the call returns the chance and writes the team's critical
        // damage here.
        float teamCritDamage = -1.0f;
        const float chance = session.ResolveCriticalChance(receiver.Definition->Id(), 0.1f, teamCritDamage);
        EXPECT_EQ(held.Haste, CombatRuntimeTestAccess::ResolveLegendaryHaste(*lane.runtime, receiver)) << step;
        EXPECT_EQ(held.CriticalChance, chance) << step;
        EXPECT_EQ(held.TeamCritDamage, teamCritDamage) << step;
        return held;
    };
    // This first result is the baseline for the later steps, with neither a lantern beside the
    // receiver nor a Taiji pair on the board.
    const auto bare = expectBoard("a plain hero alone");
    EXPECT_EQ(bare.Haste, 1.0f);

    // Restored: a lantern beside the receiver and a Taiji pair.
    Battle::TestSupport::Arrange(session,
                                 {{7, 1, "plain", 1}, {6, 2, "lantern", 1}, {0, 3, "taiji", 1}, {1, 4, "taiji", 1}});
    const auto full = expectBoard("restored");
    EXPECT_FLOAT_EQ(full.Haste, 1.4f);
    EXPECT_GT(full.CriticalChance, bare.CriticalChance);

    // Removed: the Taiji pair merged away into one (its source slot left empty), then the lantern
    // taken off by a restore.
    ASSERT_EQ(session.TryMerge(1, 0), Battle::MergeFailure::None);
    expectBoard("merged away");
    std::vector<Records::BoardUnitSnapshot> left;
    // The loop must bind by reference: the slot number is worked out below from the element's
    // address within the board's storage, and a copy would have an unrelated address.
    for (const auto& unit : session.Board()) {
        // Empty slots hold null, so that check has to come before the id is read.
        if (unit == nullptr || unit->Definition->Id() == "lantern") continue;
        left.push_back({static_cast<int32_t>(&unit - session.Board().data()), unit->RuntimeId, unit->Definition->Id(),
                        unit->StarRank});
    }
    Battle::TestSupport::Arrange(session, left);
    const auto removed = expectBoard("removed");
    EXPECT_EQ(removed.Haste, 1.0f);
    // One Taiji at most is left, and one alone forms nothing.
    EXPECT_EQ(removed.CriticalChance, bare.CriticalChance);

    // Placed: summons fill the empty slots with heroes of the roster.
    session.SetGold(1 << 20);
    int32_t slot = -1;
    while (session.TrySummon(slot) == Battle::SummonFailure::None) expectBoard("placed");
    // Merged: the first pair that merges.
    const auto& units = session.Board();
    bool merged = false;
    // Tries slot pairs in order until one merge succeeds, since the summoned heroes are not known
    // in advance. Both loop conditions test the flag, so no second merge happens before the check.
    for (size_t a = 0; a < units.size() && !merged; ++a) {
        for (size_t b = a + 1; b < units.size() && !merged; ++b) {
            // Slot 7 is left out because expectBoard reads its unit afterwards.
            if (a == 7 || b == 7) continue;
            merged = session.TryMerge(static_cast<int32_t>(a), static_cast<int32_t>(b)) == Battle::MergeFailure::None;
        }
    }
    EXPECT_TRUE(merged);
    expectBoard("merged");
}

TEST(CombatRuntimeLegendary, StrengthFollowsTheSpecialUpgrade) {
    auto dawn = Legend("dawn", UnitMechanicKind::DawnJudgement, 0.5f);
    Lane lane({dawn}, {{0, 1, "dawn", 1}});
    // Strength is the special upgrade's multiplier for this hero and star rank. Power is the
    // mechanic's magnitude times that strength, here 0.5 * strength.
    const float strength = CombatRuntimeTestAccess::LegendaryStrength(*lane.runtime, dawn.get(), 1);
    EXPECT_FLOAT_EQ(strength, lane.session->SpecialUpgradeMultiplier("dawn", 1));
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::LegendaryPower(*lane.runtime, dawn.get(), 1), 0.5f * strength);
}

TEST(CombatRuntimeLegendary, PresentingRaisesKindTargetAndPathFraction) {
    auto dawn = Legend("dawn", UnitMechanicKind::DawnJudgement, 0.5f);
    Lane lane({dawn}, {{0, 1, "dawn", 1}});
    Battle::EnemyRuntime& target = lane.Place(40.0f);
    std::vector<std::tuple<UnitMechanicKind, int32_t, float>> raised;
    auto subscription = lane.runtime->LegendaryPassiveTriggered.Subscribe(
        [&](UnitMechanicKind kind, int32_t id, float fraction) { raised.emplace_back(kind, id, fraction); });
    // The kind passed here differs from the hero's own, so the event must carry the argument and
    // not a kind looked up on the board. Position 40 of 100 arrives as 0.4.
    CombatRuntimeTestAccess::PresentLegendaryPassive(*lane.runtime, UnitMechanicKind::AnchorGuard, target);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(std::get<0>(raised[0]), UnitMechanicKind::AnchorGuard);
    EXPECT_EQ(std::get<1>(raised[0]), target.RuntimeId);
    EXPECT_FLOAT_EQ(std::get<2>(raised[0]), 0.4f);
}

TEST(CombatRuntimeLegendary, HeroesWithoutALegendaryMechanicAreUntouched) {
    auto dawn = Legend("dawn", UnitMechanicKind::DawnJudgement, 0.5f);
    auto plain = Hero("plain");
    // The plain hero has a dawn hero on both sides, in slots 1 and 5, and faces a full-health boss
    // near the core. Both results staying at 1 shows that a neighbour's attack mechanic does not
    // leak to it.
    Lane lane({dawn, plain}, {{0, 1, "plain", 1}, {1, 2, "dawn", 1}, {5, 3, "dawn", 1}});
    Battle::EnemyRuntime& target = lane.Place(90.0f, 1.0f, Battle::EnemyKind::Boss);
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::ResolveLegendaryAttackMultiplier(*lane.runtime, lane.At(0), &target),
                    1.0f);
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::ResolveLegendaryHaste(*lane.runtime, lane.At(0)), 1.0f);
}

// Checks which status a single hit leaves and whether the hit raises the passive event. A slow's
// magnitude is the share of speed that remains, so a lower number is a stronger slow.
TEST(CombatRuntimeLegendary, AfterHitStatuses) {
    struct Case {
        const char* name;
        UnitMechanicKind kind;
        float magnitude;
        float secondary;
        float progress;
        bool boss;
        Records::StatusEffectKind status;
        float expected; // -1 when the status is absent
        int32_t presented;
    };
    // Worked values: a frozen slow of 0.3 leaves 1 - 0.3 = 0.7, and 2.0 stops at the floor of
    // 0.25. Sand scales with the distance walked, so at position 60 it takes 0.5 * 0.6 = 0.3 and
    // leaves 0.7. The anchor slows by its secondary value, 1 - 0.4 = 0.6. The prism's resistance
    // break of 0.8 is capped at 0.5.
    const std::vector<Case> cases = {
        {"frozen slow", UnitMechanicKind::FrozenShatter, 0.3f, 1.0f, 10.0f, false, Records::StatusEffectKind::Slow,
         0.7f, 0},
        {"frozen slow floor", UnitMechanicKind::FrozenShatter, 2.0f, 1.0f, 10.0f, false,
         Records::StatusEffectKind::Slow, 0.25f, 0},
        {"sand slow by distance", UnitMechanicKind::SandOfTime, 0.5f, 0.2f, 60.0f, false,
         Records::StatusEffectKind::Slow, 0.7f, 0},
        {"sand vulnerable", UnitMechanicKind::SandOfTime, 0.5f, 0.2f, 60.0f, false,
         Records::StatusEffectKind::Vulnerable, 0.2f, 0},
        {"prism break capped", UnitMechanicKind::PrismaticPierce, 0.8f, 1.0f, 10.0f, false,
         Records::StatusEffectKind::ResistanceBreak, 0.5f, 0},
        {"eclipse burn", UnitMechanicKind::EclipseCorrosion, 0.2f, 0.1f, 10.0f, false, Records::StatusEffectKind::Burn,
         20.0f, 1},
        {"eclipse break", UnitMechanicKind::EclipseCorrosion, 0.2f, 0.1f, 10.0f, false,
         Records::StatusEffectKind::ResistanceBreak, 0.1f, 1},
        {"judgement boss", UnitMechanicKind::BossJudgement, 0.5f, 0.3f, 10.0f, true,
         Records::StatusEffectKind::Vulnerable, 0.3f, 1},
        {"judgement mob", UnitMechanicKind::BossJudgement, 0.5f, 0.3f, 10.0f, false,
         Records::StatusEffectKind::Vulnerable, -1.0f, 0},
        {"anchor near the core", UnitMechanicKind::AnchorGuard, 0.5f, 0.4f, 75.0f, false,
         Records::StatusEffectKind::Slow, 0.6f, 1},
        {"anchor far", UnitMechanicKind::AnchorGuard, 0.5f, 0.4f, 65.0f, false, Records::StatusEffectKind::Slow, -1.0f,
         0},
        {"dawn leaves nothing", UnitMechanicKind::DawnJudgement, 0.5f, 0.4f, 90.0f, false,
         Records::StatusEffectKind::Slow, -1.0f, 0},
    };
    for (const Case& c : cases) {
        auto hero = Legend("h", c.kind, c.magnitude, c.secondary, 3.0f, 2);
        Lane lane({hero}, {{0, 1, "h", 1}});
        Battle::EnemyRuntime& target =
            lane.Place(c.progress, 1.0f, c.boss ? Battle::EnemyKind::Boss : Battle::EnemyKind::Normal);
        int32_t presented = 0;
        auto subscription = lane.runtime->LegendaryPassiveTriggered.Subscribe(
            [&](UnitMechanicKind, int32_t id, float) { presented += id == target.RuntimeId ? 1 : 100; });
        lane.AfterHit(target);
        EXPECT_FLOAT_EQ(StatusMagnitude(target, c.status), c.expected) << c.name;
        EXPECT_EQ(presented, c.presented) << c.name;
    }
}

TEST(CombatRuntimeLegendary, FrozenShatterBreaksOnlyChilledMonsters) {
    auto hero = Legend("ice", UnitMechanicKind::FrozenShatter, 0.3f, 2.0f, 3.0f);
    Lane lane({hero}, {{0, 1, "ice", 1}});
    Battle::EnemyRuntime& target = lane.Place(10.0f);
    // The chill is looked for before this hit adds its own slow. In the opposite order the first
    // hit would already shatter.
    EXPECT_FALSE(lane.AfterHit(target).LegendaryEffectApplied);
    EXPECT_TRUE(lane.events.empty());
    // The first hit left a slow, so the second shatters.
    EXPECT_TRUE(lane.AfterHit(target).LegendaryEffectApplied);
    ASSERT_EQ(lane.events.size(), 1u);
    EXPECT_EQ(lane.events[0].AbilityId, "ice.trait");
    EXPECT_EQ(lane.events[0].StyleKey, "damage.legendary");
    EXPECT_EQ(lane.events[0].SourceKind, Records::DamageSourceKind::Skill);
}

// Victims are taken from the most advanced backwards, without the struck monster, and cadence 3
// limits them to three.
TEST(CombatRuntimeLegendary, StormConductionFadesAlongTheFront) {
    auto hero = Legend("storm", UnitMechanicKind::StormConduction, 1.2f, 0.0f, 0.0f, 3);
    Lane lane({hero}, {{0, 1, "storm", 1}});
    const float reference = lane.Reference();
    // The monsters are placed out of path order, so a pass depends on sorting by progress. The two
    // at position 30 tie and keep the order in which they were placed.
    Battle::EnemyRuntime& struck = lane.Place(50.0f);
    Battle::EnemyRuntime& rear = lane.Place(10.0f);
    Battle::EnemyRuntime& front = lane.Place(90.0f);
    Battle::EnemyRuntime& middle = lane.Place(30.0f);
    Battle::EnemyRuntime& tied = lane.Place(30.0f);
    EXPECT_TRUE(lane.AfterHit(struck).LegendaryEffectApplied);
    // A magnitude of 1.2 still gives just 0.9 on the first jump, and each further jump multiplies
    // by 0.9 again: 0.9 * 0.9 = 0.81, then 0.81 * 0.9 = 0.729.
    const std::vector<std::pair<int32_t, float>> expected = {
        {front.RuntimeId, 0.9f}, {middle.RuntimeId, 0.81f}, {tied.RuntimeId, 0.729f}};
    ASSERT_EQ(lane.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lane.events[i].TargetRuntimeId, expected[i].first) << i;
        EXPECT_NEAR(lane.events[i].AppliedAmount, reference * expected[i].second, reference * 1.0e-4f) << i;
    }
    // The monster at position 10 would be the fourth victim, so the limit leaves it unhurt.
    EXPECT_EQ(rear.Hp, rear.MaxHp);
}

TEST(CombatRuntimeLegendary, TidalPulseReleasesOnTheCadenceMarkAndClearsIt) {
    auto hero = Legend("tide", UnitMechanicKind::TidalPulse, 0.3f, 0.5f, 2.0f, 3);
    Lane lane({hero}, {{0, 1, "tide", 1}});
    Battle::EnemyRuntime& struck = lane.Place(50.0f);
    // Eight monsters are now alive, more than a pulse can hit. The third hit releases it and
    // produces six damage events, with the struck monster first.
    for (int32_t i = 0; i < 7; ++i) lane.Place(static_cast<float>(10 + i));
    EXPECT_FALSE(lane.AfterHit(struck).LegendaryEffectApplied);
    EXPECT_FALSE(lane.AfterHit(struck).LegendaryEffectApplied);
    EXPECT_TRUE(lane.events.empty());
    EXPECT_TRUE(lane.AfterHit(struck).LegendaryEffectApplied);
    EXPECT_EQ(lane.events.size(), 6u);
    EXPECT_EQ(lane.events.front().TargetRuntimeId, struck.RuntimeId);
    // The release removes the mark, so the count starts over. The slow it leaves is 1 - 0.3 = 0.7.
    EXPECT_FALSE(struck.StatusEffects.Has(Records::StatusEffectKind::Mark));
    EXPECT_FLOAT_EQ(StatusMagnitude(struck, Records::StatusEffectKind::Slow), 0.7f);
}

TEST(CombatRuntimeLegendary, SoulHarvestPaysAndSpreadsOnlyOnAKill) {
    auto hero = Legend("soul", UnitMechanicKind::SoulHarvest, 2.5f, 0.5f, 0.0f, 2);
    Lane lane({hero}, {{0, 1, "soul", 1}});
    const int32_t gold = lane.session->Gold();
    Battle::EnemyRuntime& struck = lane.Place(50.0f);
    Battle::EnemyRuntime& rear = lane.Place(10.0f);
    Battle::EnemyRuntime& front = lane.Place(90.0f);
    Battle::EnemyRuntime& middle = lane.Place(30.0f);
    EXPECT_FALSE(lane.AfterHit(struck).LegendaryEffectApplied);
    EXPECT_EQ(lane.session->Gold(), gold);
    // A kill is imitated by setting both health and the dead flag before the after-hit step runs.
    // The first hit, on a living monster, paid and spread nothing.
    struck.Hp = 0.0f;
    struck.Dead = true;
    EXPECT_TRUE(lane.AfterHit(struck).LegendaryEffectApplied);
    // 2.5 rounds half to even.
    EXPECT_EQ(lane.session->Gold(), gold + 2);
    // Cadence 2 limits the spread to two victims, the most advanced first, so the monster at
    // position 10 is spared.
    ASSERT_EQ(lane.events.size(), 2u);
    EXPECT_EQ(lane.events[0].TargetRuntimeId, front.RuntimeId);
    EXPECT_EQ(lane.events[1].TargetRuntimeId, middle.RuntimeId);
    EXPECT_EQ(rear.Hp, rear.MaxHp);
}

TEST(CombatRuntimeLegendary, MirrorEchoStrikesTheRearmostOrTheStruckAlone) {
    auto hero = Legend("mirror", UnitMechanicKind::MirrorEcho, 0.5f, 0.4f);
    Lane alone({hero}, {{0, 1, "mirror", 1}});
    const float reference = alone.Reference();
    // The reference dummy is dead by now, so this monster counts as alone and takes the echo
    // itself at the secondary factor of 0.4.
    Battle::EnemyRuntime& single = alone.Place(50.0f);
    EXPECT_TRUE(alone.AfterHit(single).LegendaryEffectApplied);
    ASSERT_EQ(alone.events.size(), 1u);
    EXPECT_EQ(alone.events[0].TargetRuntimeId, single.RuntimeId);
    EXPECT_NEAR(alone.events[0].AppliedAmount, reference * 0.4f, reference * 1.0e-4f);

    Lane crowd({hero}, {{0, 1, "mirror", 1}});
    Battle::EnemyRuntime& struck = crowd.Place(50.0f);
    crowd.Place(90.0f);
    Battle::EnemyRuntime& rear = crowd.Place(10.0f);
    // With others present the echo goes to the one least far along, at position 10, and uses the
    // magnitude of 0.5. The reference from the first lane still applies because hero, rank and
    // board are the same.
    EXPECT_TRUE(crowd.AfterHit(struck).LegendaryEffectApplied);
    ASSERT_EQ(crowd.events.size(), 1u);
    EXPECT_EQ(crowd.events[0].TargetRuntimeId, rear.RuntimeId);
    EXPECT_NEAR(crowd.events[0].AppliedAmount, reference * 0.5f, reference * 1.0e-4f);
}

TEST(CombatRuntimeLegendary, PrismaticPierceHitsTheMostResistantOther) {
    auto hero = Legend("prism", UnitMechanicKind::PrismaticPierce, 0.2f, 0.5f, 2.0f);
    Lane lane({hero}, {{0, 1, "prism", 1}});
    Battle::EnemyRuntime& struck = lane.Place(50.0f);
    // The choice goes by resistance and not by position, which is why this monster wins over the
    // one at 90. The struck monster is earlier in the list but is excluded.
    Battle::EnemyRuntime& first = lane.Place(10.0f);
    lane.Place(90.0f);
    lane.AfterHit(struck);
    // Equal resistances: the first in list order takes it.
    ASSERT_EQ(lane.events.size(), 1u);
    EXPECT_EQ(lane.events[0].TargetRuntimeId, first.RuntimeId);
}

TEST(CombatRuntimeLegendary, MarksCountPerSourceUpToTheCadence) {
    auto hero = Legend("tide", UnitMechanicKind::TidalPulse, 0.3f);
    Lane lane({hero}, {{0, 1, "tide", 1}});
    Battle::EnemyRuntime& target = lane.Place(10.0f);
    // Each source keeps its own count, and here the second mark completes it. Source 1 reaches two
    // on the third call although source 2 marked in between, and the call after that starts again
    // from one.
    EXPECT_FALSE(CombatRuntimeTestAccess::CountLegendaryMark(target, 1, 2, 8.0f));
    EXPECT_FALSE(CombatRuntimeTestAccess::CountLegendaryMark(target, 2, 2, 8.0f));
    EXPECT_TRUE(CombatRuntimeTestAccess::CountLegendaryMark(target, 1, 2, 8.0f));
    EXPECT_FALSE(CombatRuntimeTestAccess::CountLegendaryMark(target, 1, 2, 8.0f));
    target.Dead = true;
    // This would be source 2's second mark, but a dead monster does not complete a count.
    EXPECT_FALSE(CombatRuntimeTestAccess::CountLegendaryMark(target, 2, 2, 8.0f));
}

// A meteor hero in slot 0; with nodes, its star-fate rank unlocks them all.
struct Meteor {
    UnitPtr hero;
    std::unique_ptr<Lane> lane;
    // Copies made at launch. Later changes in flight, such as a new target, do not show up here
    // and have to be read from the runtime.
    std::vector<Battle::ProjectileRuntime> stones;
    Platform::Subscription launched;

    Meteor(std::vector<Units::ConstellationNodeDefinition> nodes, int32_t cadence = 3, float aftershock = 0.5f) {
        hero = Legend("meteor", UnitMechanicKind::MeteorCadence, 2.0f, aftershock, 0.1f, cadence);
        // The size is read before the nodes are moved away, because a moved-from vector can no
        // longer be relied on for its length. One rank per node unlocks them all.
        const int32_t rank = static_cast<int32_t>(nodes.size());
        if (!nodes.empty()) Battle::TestSupport::Nodes(*hero, std::move(nodes));
        // The types are spelled out because make_unique cannot deduce them from braced lists. The
        // lane is built only after the nodes have been added to the hero.
        lane = std::make_unique<Lane>(std::vector<std::shared_ptr<const Units::UnitDefinition>>{hero},
                                      std::vector<Records::BoardUnitSnapshot>{{0, 1, "meteor", 1}},
                                      Battle::TestSupport::Levels({{"meteor", rank}}));
        launched = lane->runtime->ProjectileLaunched.Subscribe(
            [this](const Battle::ProjectileRuntime& p) { stones.push_back(p); });
    }

    void Drop() { CombatRuntimeTestAccess::QueueStarfall(*lane->runtime, lane->At(0), 0); }

    // Moves the clock past the last stone's landing and resolves the flights.
    void Land() {
        float last = 0.0f;
        for (const auto& stone : CombatRuntimeTestAccess::Projectiles(*lane->runtime))
            last = std::max(last, stone.ImpactAt);
        CombatRuntimeTestAccess::SetElapsedSeconds(*lane->runtime, last + 0.01f);
        lane->runtime->ResolveProjectiles();
    }
};

TEST(CombatRuntimeLegendary, StarfallVolleySizes) {
    using Kind = Units::ConstellationEffectKind;
    struct Case {
        const char* name;
        std::vector<Units::ConstellationNodeDefinition> nodes;
        int32_t cadence;
        size_t expected;
    };
    // A count node replaces the cadence, and 4.5 rounds to 4. A critical node overrides both, so
    // its volley has 20 stones even beside a count node of 5.
    const std::vector<Case> cases = {
        {"cadence", {}, 3, 3},
        {"no cadence", {}, 0, 0},
        {"count node rounds half to even", {Battle::TestSupport::Node(Kind::StarfallCount, 4.5f)}, 3, 4},
        {"critical node always drops twenty",
         {Battle::TestSupport::Node(Kind::StarfallCount, 5.0f),
          Battle::TestSupport::Node(Kind::StarfallCritical, 0.25f)},
         3,
         20},
    };
    for (const Case& c : cases) {
        Meteor meteor(c.nodes, c.cadence);
        meteor.lane->Place(40.0f);
        meteor.Drop();
        EXPECT_EQ(meteor.stones.size(), c.expected) << c.name;
        for (size_t i = 0; i < meteor.stones.size(); ++i) {
            const Battle::ProjectileRuntime& stone = meteor.stones[i];
            EXPECT_TRUE(stone.IsStarfall) << c.name;
            EXPECT_FLOAT_EQ(stone.HitRadius, 0.012f) << c.name;
            // The mechanic's duration is the gap between stones: the first lands after 0.42
            // seconds, the second after 0.52 and the third after 0.62.
            EXPECT_FLOAT_EQ(stone.TravelSeconds, 0.1f * static_cast<float>(i) + 0.42f) << c.name;
            // A target id of 0 means the stone is not locked to a monster. Its aim can vary, but
            // it does not go beyond the only monster, which stands at 0.4.
            EXPECT_EQ(stone.TargetEnemyRuntimeId, 0) << c.name;
            EXPECT_LE(stone.AimedPathProgress, 0.4f) << c.name;
        }
    }
}

TEST(CombatRuntimeLegendary, CertainNodesLockEveryStoneAndMakeItCritical) {
    using Kind = Units::ConstellationEffectKind;
    // Both chances are 1, so locking and critical hits do not depend on the random draw. Which
    // monster a stone picks still may, so the checks below accept either one.
    Meteor meteor(
        {Battle::TestSupport::Node(Kind::StarfallLock, 1.0f), Battle::TestSupport::Node(Kind::StarfallCritical, 1.0f)});
    Battle::EnemyRuntime& near = meteor.lane->Place(20.0f);
    Battle::EnemyRuntime& far = meteor.lane->Place(60.0f);
    meteor.Drop();
    ASSERT_EQ(meteor.stones.size(), 20u);
    for (const Battle::ProjectileRuntime& stone : meteor.stones) {
        EXPECT_TRUE(stone.Critical);
        ASSERT_TRUE(stone.TargetEnemyRuntimeId == near.RuntimeId || stone.TargetEnemyRuntimeId == far.RuntimeId);
        EXPECT_FLOAT_EQ(stone.AimedPathProgress, stone.TargetEnemyRuntimeId == near.RuntimeId ? 0.2f : 0.6f);
        EXPECT_FLOAT_EQ(stone.PreviousTargetPathProgress, stone.AimedPathProgress);
    }
}

TEST(CombatRuntimeLegendary, AStarfallWithoutMonstersLandsAtTheStartAndMisses) {
    Meteor meteor({}, 2);
    // With no monster to aim at, the volley still launches at full size. Each stone is resolved as
    // a miss and recorded, so it does not linger in flight.
    meteor.Drop();
    ASSERT_EQ(meteor.stones.size(), 2u);
    for (const Battle::ProjectileRuntime& stone : meteor.stones) EXPECT_FLOAT_EQ(stone.AimedPathProgress, 0.0f);
    meteor.Land();
    EXPECT_TRUE(CombatRuntimeTestAccess::Projectiles(*meteor.lane->runtime).empty());
    const auto& history = CombatRuntimeTestAccess::RecentProjectileResolutions(*meteor.lane->runtime);
    ASSERT_EQ(history.size(), 2u);
    for (const auto& record : history) {
        EXPECT_TRUE(record.IsStarfall);
        EXPECT_EQ(record.Kind, Records::HitResolutionKind::Missed);
    }
}

TEST(CombatRuntimeLegendary, StonesStrikeEveryMonsterInTheirRadiusWithAnAftershockForNonBosses) {
    using Kind = Units::ConstellationEffectKind;
    Meteor meteor({Battle::TestSupport::Node(Kind::StarfallCount, 1.0f)}, 3, 0.5f);
    Battle::EnemyRuntime& locked = meteor.lane->Place(50.0f);
    meteor.Drop();
    ASSERT_EQ(meteor.stones.size(), 1u);
    // The stone fell on the only monster; gather others around its landing point before it lands.
    const float landing = meteor.stones[0].AimedPathProgress;
    locked.Progress = landing * 100.0f;
    // The offset of 0.5 is 0.005 of the path, inside the hit radius of 0.012. The next monster is
    // 0.30 away, well outside.
    Battle::EnemyRuntime& boss = meteor.lane->Place(landing * 100.0f + 0.5f, 1.0f, Battle::EnemyKind::Boss);
    Battle::EnemyRuntime& away = meteor.lane->Place(landing * 100.0f + 30.0f);
    meteor.Land();
    std::vector<std::pair<int32_t, std::string>> hits;
    for (const auto& e : meteor.lane->events) {
        EXPECT_EQ(e.Element, Records::DamageElement::Arcane);
        EXPECT_EQ(e.StyleKey, "damage.legendary");
        hits.emplace_back(e.TargetRuntimeId, e.AbilityId);
    }
    // Order matters: monsters are hit in list order, and the aftershock follows directly on the
    // main hit to the same monster. The boss takes the main hit alone.
    const std::vector<std::pair<int32_t, std::string>> expected = {{locked.RuntimeId, "starfall.galaxy"},
                                                                   {locked.RuntimeId, "starfall.aftershock"},
                                                                   {boss.RuntimeId, "starfall.galaxy"}};
    EXPECT_EQ(hits, expected);
    EXPECT_EQ(away.Hp, away.MaxHp);
    // A stone leaves one resolution record no matter how many monsters it hits.
    ASSERT_EQ(CombatRuntimeTestAccess::RecentProjectileResolutions(*meteor.lane->runtime).size(), 1u);
    EXPECT_EQ(CombatRuntimeTestAccess::RecentProjectileResolutions(*meteor.lane->runtime)[0].Kind,
              Records::HitResolutionKind::Confirmed);
    EXPECT_TRUE(CombatRuntimeTestAccess::Projectiles(*meteor.lane->runtime).empty());
}

TEST(CombatRuntimeLegendary, ALockedStoneWhoseMonsterDiesFallsOnTheNearestOther) {
    using Kind = Units::ConstellationEffectKind;
    Meteor meteor(
        {Battle::TestSupport::Node(Kind::StarfallCount, 1.0f), Battle::TestSupport::Node(Kind::StarfallLock, 1.0f)});
    Battle::EnemyRuntime& locked = meteor.lane->Place(50.0f);
    meteor.Drop();
    ASSERT_EQ(meteor.stones.size(), 1u);
    // Placed before the nearer one, so list order would pick the wrong monster. From position 50
    // the distances are 30 and 15, which makes 35 the new target.
    Battle::EnemyRuntime& farther = meteor.lane->Place(80.0f);
    Battle::EnemyRuntime& nearer = meteor.lane->Place(35.0f);
    locked.Hp = 0.0f;
    locked.Dead = true;
    meteor.Land();
    // Without this check the loop below would pass even if the stone had hit nothing.
    ASSERT_FALSE(meteor.lane->events.empty());
    for (const auto& e : meteor.lane->events) EXPECT_EQ(e.TargetRuntimeId, nearer.RuntimeId);
    EXPECT_EQ(farther.Hp, farther.MaxHp);
}

TEST(CombatRuntimeLegendary, AMeteorMergeDropsTheStarfallUnlessItEqualizes) {
    struct Case {
        const char* name;
        Units::UnitMergeKind kind;
        bool meteorIsSource;
        size_t expected;
    };
    const std::vector<Case> cases = {
        {"standard onto a meteor", Units::UnitMergeKind::Standard, false, 3},
        {"meteor as the source", Units::UnitMergeKind::RankCatalyst, true, 3},
        {"equalizer", Units::UnitMergeKind::Equalizer, false, 0},
    };
    for (const Case& c : cases) {
        auto meteor = Legend("meteor", UnitMechanicKind::MeteorCadence, 2.0f, 0.5f, 0.1f, 3);
        auto plain = Hero("plain");
        Lane lane({meteor, plain}, {{0, 1, "meteor", 1}, {1, 2, "plain", 1}});
        lane.Place(40.0f);
        size_t stones = 0;
        auto launched = lane.runtime->ProjectileLaunched.Subscribe([&](const Battle::ProjectileRuntime& p) {
            if (p.IsStarfall) ++stones;
        });
        const auto& board = lane.session->Board();
        const Battle::BoardUnitPtr& source = c.meteorIsSource ? board[0] : board[1];
        const Battle::BoardUnitPtr& target = c.meteorIsSource ? board[1] : board[0];
        // The merge handler is called directly with a hand-built result, so no merge runs in the
        // session and both units stay in their slots. The starfall is due if either side is a
        // meteor hero, except when the merge is an equalizer.
        CombatRuntimeTestAccess::HandleBattleUnitMerged(
            *lane.runtime, Battle::MergeResolution(1, 0, 0, source, target, board[0], c.kind));
        EXPECT_EQ(stones, c.expected) << c.name;
    }
}

TEST(CombatRuntimeLegendary, StonesCarryTheSupportAuraAndTheMechanicMagnitude) {
    auto meteor = Legend("meteor", UnitMechanicKind::MeteorCadence, 2.0f, 0.5f, 0.1f, 1);
    auto support = Hero("support");
    EditCombat(*support, [](HeroCombat& edit) {
        edit.style = Units::UnitCombatStyle::Support;
        edit.aura = 0.1f;
    });
    // The support has star rank 2, so its aura of 0.1 adds 0.1 * 2 and the stone's attack is 1.2
    // times the hero's own. Cadence 1 keeps the volley to a single stone.
    Lane lane({meteor, support}, {{0, 1, "meteor", 1}, {1, 2, "support", 2}});
    std::vector<Battle::ProjectileRuntime> stones;
    auto launched =
        lane.runtime->ProjectileLaunched.Subscribe([&](const Battle::ProjectileRuntime& p) { stones.push_back(p); });
    CombatRuntimeTestAccess::QueueStarfall(*lane.runtime, lane.At(0), 0);
    ASSERT_EQ(stones.size(), 1u);
    const float attack =
        lane.session->ResolveAttack(meteor.get(), 1, 1) * lane.session->ResolveTaijiAttackMultiplier("meteor", false);
    EXPECT_FLOAT_EQ(stones[0].RuntimeAttack, (0.1f * 2.0f + 1.0f) * attack);
    // The mechanic's magnitude travels as the skill multiplier and is not folded into the attack.
    // Without a critical node the stone is not critical, yet it still carries the critical damage
    // factor, which is at least 1.
    EXPECT_FLOAT_EQ(stones[0].SkillMultiplier, 2.0f);
    EXPECT_FALSE(stones[0].Critical);
    EXPECT_FLOAT_EQ(stones[0].CriticalDamage, std::max(1.0f, lane.session->Rules().BaseCritDamage()));
}

TEST(CombatRuntimeLegendary, ShotsCarryTheLegendaryMultiplier) {
    // The same anchor hero fires at a monster near the core and at one far from it.
    std::vector<float> attacks;
    // A new lane is built for each position, so neither cooldowns nor monsters carry over between
    // the two measurements.
    for (float progress : {80.0f, 40.0f}) {
        auto anchor = Legend("anchor", UnitMechanicKind::AnchorGuard, 0.5f, 0.2f, 1.0f);
        EditCombat(*anchor, [](HeroCombat& edit) { edit.targets = 1; });
        Lane lane({anchor}, {{0, 1, "anchor", 1}});
        lane.Place(progress);
        std::vector<Battle::ProjectileRuntime> shots;
        auto launched =
            lane.runtime->ProjectileLaunched.Subscribe([&](const Battle::ProjectileRuntime& p) { shots.push_back(p); });
        // The first attack time is not assumed: the clock advances in quarter seconds, for at most
        // 10 seconds, until a shot is launched.
        for (int32_t step = 0; step < 40 && shots.empty(); ++step) {
            CombatRuntimeTestAccess::SetElapsedSeconds(*lane.runtime, lane.runtime->ElapsedSeconds() + 0.25f);
            lane.runtime->ScheduleAttacks(0.0f);
        }
        ASSERT_FALSE(shots.empty()) << progress;
        attacks.push_back(shots[0].RuntimeAttack);
    }
    // Position 80 meets the anchor's condition and 40 does not, so the ratio is 1 + 0.5 = 1.5
    // whatever the base attack is.
    EXPECT_FLOAT_EQ(attacks[0], attacks[1] * 1.5f);
}

TEST(CombatRuntimeLegendary, ALockedStoneWithNoMonsterLeftLandsWhereItsMonsterWas) {
    using Kind = Units::ConstellationEffectKind;
    Meteor meteor(
        {Battle::TestSupport::Node(Kind::StarfallCount, 1.0f), Battle::TestSupport::Node(Kind::StarfallLock, 1.0f)});
    Battle::EnemyRuntime& locked = meteor.lane->Place(50.0f);
    meteor.Drop();
    // The stone follows its monster while it lives.
    locked.Progress = 55.0f;
    // The clock has not moved, so the stone does not land here. The call just lets it take over
    // its monster's new position, and without it the last known point would still be 0.5.
    meteor.lane->runtime->ResolveProjectiles();
    locked.Hp = 0.0f;
    locked.Dead = true;
    meteor.Land();
    EXPECT_TRUE(meteor.lane->events.empty());
    const auto& history = CombatRuntimeTestAccess::RecentProjectileResolutions(*meteor.lane->runtime);
    ASSERT_EQ(history.size(), 1u);
    // No living monster is left to retarget, so the stone keeps its last tracked point of 0.55 and
    // is recorded as a miss there.
    EXPECT_EQ(history[0].Kind, Records::HitResolutionKind::Missed);
    EXPECT_FLOAT_EQ(history[0].TargetPathProgress, 0.55f);
    EXPECT_TRUE(CombatRuntimeTestAccess::Projectiles(*meteor.lane->runtime).empty());
}

} // namespace
} // namespace Pelloran::Core::Combat

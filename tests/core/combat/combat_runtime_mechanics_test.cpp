/*
 * Checks how unit mechanics, passives and timed growth change combat, by driving single steps of a
 * CombatRuntime instead of a whole battle. A test configures heroes, puts them on a board through
 * Lane, places enemies by hand, then calls one runtime step through CombatRuntimeTestAccess.
 * Results are read from returned multipliers, target health and statuses, session gold, or the
 * damage events gathered in lane.events. Enemies, projectile ids and events are shared by all
 * calls on one lane, so the order of calls inside a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_lane.h"
#include "combat_runtime_test_access.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;
using Units::ConstellationEffectKind;
using Units::UnitMechanicKind;

// The defaults give a certain chance of 1 and zero for the rest, so a call spells out parameters
// only up to the last one it needs. Cadence and threshold come last, which is why some callers
// repeat the earlier defaults.
UnitPtr WithMechanic(const std::string& id, UnitMechanicKind kind, float magnitude, float secondary = 0.0f,
                     float duration = 0.0f, float chance = 1.0f, int32_t cadence = 0, float threshold = 0.0f) {
    auto hero = Hero(id);
    hero->Mechanic().Configure(kind, "mechanic", "", magnitude, secondary, duration, chance, cadence, threshold);
    return hero;
}

// Inherits the board constructors and adds two shortcuts: an enemy at a chosen spot, and a basic
// hit that lands at once with no flight.
struct Lane : BoardLane {
    using BoardLane::BoardLane;

    // Relies on a spawned enemy being appended, so back() is the one just made. Health and maximum
    // are set together, so the enemy starts at full health; a test that wants a wounded one lowers
    // Hp afterwards. The reference points into the runtime's own enemy, not a copy.
    Battle::EnemyRuntime& Place(float progress, float hp = 1000.0f,
                                Battle::EnemyKind kind = Battle::EnemyKind::Normal) {
        EXPECT_TRUE(runtime->SpawnEnemy(1.0f, true, nullptr, 0, Enemy("target", kind, 100.0f, 0.0f)));
        Battle::EnemyRuntime& e = *runtime->Enemies().back();
        e.Hp = e.MaxHp = hp;
        e.Progress = progress;
        return e;
    }

    // Builds the shot and the request from the same attack value and applies them directly,
    // skipping the projectile queue and the clock. Health, statuses and events can therefore be
    // checked as soon as it returns.
    float Basic(int32_t slot, Battle::EnemyRuntime& target, float attack = 100.0f) {
        Battle::ProjectileRuntime shot = Shot(slot, target, attack);
        const Battle::DamageRequest request = CombatRuntimeTestAccess::CreateDamageRequest(
            *runtime, attack, 1.0f, false, 1.5f, 1.0f, 1.0f, 1.0f, target, Records::DamageElement::Neutral, 1.0f);
        return CombatRuntimeTestAccess::ApplyStandardUnitAttack(*runtime, shot, target, request,
                                                                Records::DamageElement::Neutral);
    }
};

// Runs a table of mechanics with one shared magnitude of 0.5, so the expected value shows which
// rule applied: 1.0 when the condition fails and 1.5 for a single bonus.
TEST(CombatRuntimeMechanics, AttackMultipliers) {
    struct Case {
        const char* name;
        UnitMechanicKind kind;
        int32_t cadence;
        float threshold;
        float targetHpRatio;
        bool boss;
        int32_t starRank;
        int32_t active;
        float expected;
    };
    // Worked values at magnitude 0.5: star rank 3 gives 1 + 0.5 x (3 - 1) = 2.0, and three active
    // enemies give the crowd breaker 1 + 0.5 x 3 = 2.5. Cadence acts as that mechanic's cap, so
    // nine enemies with cadence 2 count as two: 1 + 0.5 x 2 = 2.0. Scorch acts after a hit and
    // leaves the multiplier at 1.
    const Case cases[] = {
        {"execute low", UnitMechanicKind::Execute, 0, 0.5f, 0.4f, false, 1, 3, 1.5f},
        {"execute high", UnitMechanicKind::Execute, 0, 0.5f, 0.6f, false, 1, 3, 1.0f},
        {"opening full", UnitMechanicKind::OpeningStrike, 0, 0.9f, 1.0f, false, 1, 3, 1.5f},
        {"opening hurt", UnitMechanicKind::OpeningStrike, 0, 0.9f, 0.5f, false, 1, 3, 1.0f},
        {"boss hunter boss", UnitMechanicKind::BossHunter, 0, 0.0f, 1.0f, true, 1, 3, 1.5f},
        {"boss hunter mob", UnitMechanicKind::BossHunter, 0, 0.0f, 1.0f, false, 1, 3, 1.0f},
        {"star growth", UnitMechanicKind::StarGrowth, 0, 0.0f, 1.0f, false, 3, 3, 2.0f},
        {"last enemy alone", UnitMechanicKind::LastEnemy, 0, 0.0f, 1.0f, false, 1, 1, 1.5f},
        {"last enemy crowd", UnitMechanicKind::LastEnemy, 0, 0.0f, 1.0f, false, 1, 2, 1.0f},
        {"crowd breaker", UnitMechanicKind::CrowdBreaker, 4, 0.0f, 1.0f, false, 1, 3, 2.5f},
        {"crowd breaker capped", UnitMechanicKind::CrowdBreaker, 2, 0.0f, 1.0f, false, 1, 9, 2.0f},
        {"pack alone", UnitMechanicKind::PackResonance, 0, 0.0f, 1.0f, false, 1, 3, 1.0f},
        {"no effect here", UnitMechanicKind::Scorch, 0, 0.0f, 1.0f, false, 1, 3, 1.0f},
    };
    for (const Case& c : cases) {
        auto hero = WithMechanic("h", c.kind, 0.5f, 0.0f, 0.0f, 1.0f, c.cadence, c.threshold);
        Lane lane({hero}, {{0, 1, "h", c.starRank}});
        Battle::EnemyRuntime& target =
            lane.Place(10.0f, 100.0f, c.boss ? Battle::EnemyKind::Boss : Battle::EnemyKind::Normal);
        // Lowered after placing, so the maximum stays at 100. A ratio of 0.4 leaves 40 of 100,
        // under the execute threshold of 0.5, while 0.6 is above it.
        target.Hp = 100.0f * c.targetHpRatio;
        // The active enemy count is handed in, not read from the lane, which holds a single enemy
        // in each case.
        EXPECT_FLOAT_EQ(
            CombatRuntimeTestAccess::ResolveMechanicAttackMultiplier(*lane.runtime, lane.At(0), &target, c.active),
            c.expected)
            << c.name;
    }
}

TEST(CombatRuntimeMechanics, PackResonanceCountsCopies) {
    auto hero = WithMechanic("pack", UnitMechanicKind::PackResonance, 0.25f);
    Lane lane({hero}, {{0, 1, "pack", 1}, {1, 2, "pack", 1}, {2, 3, "pack", 1}});
    // Two copies besides the unit itself give 1 + 0.25 x 2 = 1.5. The mechanic looks at the board
    // alone, so a null target is accepted here.
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::ResolveMechanicAttackMultiplier(*lane.runtime, lane.At(0), nullptr, 1),
                    1.5f);
}

TEST(CombatRuntimeMechanics, CadenceBurstPowersEveryThirdVolley) {
    auto hero = WithMechanic("beat", UnitMechanicKind::CadenceBurst, 1.0f, 0.0f, 0.0f, 1.0f, 3);
    Lane lane({hero}, {{0, 2, "beat", 1}});
    Battle::EnemyRuntime& target = lane.Place(10.0f);
    std::vector<bool> powered;
    // The multiplier must be asked for before the shot is queued, because it depends on the id the
    // next projectile will get.
    for (int i = 0; i < 6; ++i) {
        // Next projectile id 1, 2, ...: (id + 2) mod 3 = 0 at ids 1 and 4.
        powered.push_back(
            CombatRuntimeTestAccess::ResolveMechanicAttackMultiplier(*lane.runtime, lane.At(0), &target, 1) > 1.0f);
        // Queuing is what moves the next id on. Without it, all six rounds would see id 1 and
        // report a powered volley.
        CombatRuntimeTestAccess::QueueProjectile(*lane.runtime, lane.At(0), 0, &target, 1.0f);
    }
    EXPECT_EQ(powered, (std::vector<bool>{true, false, false, true, false, false}));
}

// Neighbours are found by row and column, and their magnitudes are summed before being added to 1.
// Auras at 1 and 7 touch slot 6, giving 1 + 0.2 + 0.2 = 1.4; slot 13 is row 2, column 3 and does
// not count.
TEST(CombatRuntimeMechanics, AdjacentAuraAddsItsNeighboursMagnitudes) {
    auto aura = WithMechanic("aura", UnitMechanicKind::AdjacentDamageAura, 0.2f);
    auto hero = Hero("nova");
    // Slot 6 is row 1, column 1 of a 5 x 3 board: above is 1, below 11, left 5, right 7.
    Lane lane({aura, hero}, {{6, 1, "nova", 1}, {1, 2, "aura", 1}, {7, 3, "aura", 1}, {13, 4, "aura", 1}});
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::ResolveAdjacentDamageAuraMultiplier(*lane.runtime, lane.At(6)), 1.4f);
    // The unit in slot 1 carries an aura itself but gains nothing from it, and its neighbour in
    // slot 6 has none to give.
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::ResolveAdjacentDamageAuraMultiplier(*lane.runtime, lane.At(1)), 1.0f);
}

TEST(CombatRuntimeMechanics, BasicHitsAreLabelledByHeroAndMechanic) {
    auto plain = Hero("nova");
    auto scorch = WithMechanic("ember", UnitMechanicKind::Scorch, 0.1f, 0.5f, 3.0f);
    Lane lane({plain, scorch}, {{0, 1, "nova", 1}, {1, 2, "ember", 1}});
    Battle::EnemyRuntime& target = lane.Place(10.0f);
    // The order of these two hits fixes the event indexes used below: the plain hero first, then
    // the one with the mechanic.
    lane.Basic(0, target);
    lane.Basic(1, target);
    // Applying the burn adds no damage event of its own, so two hits leave exactly two. The
    // assertion stops the test before the indexing if that fails.
    ASSERT_EQ(lane.events.size(), 2u);
    EXPECT_EQ(lane.events[0].AbilityId, "nova.basic");
    EXPECT_EQ(lane.events[0].StyleKey, "");
    EXPECT_EQ(lane.events[1].AbilityId, "ember.basic");
    EXPECT_EQ(lane.events[1].StyleKey, "damage.mechanic.Scorch");
    // The scorch leaves a burn of 0.1 x the shot's attack.
    EXPECT_TRUE(target.StatusEffects.Has(Records::StatusEffectKind::Burn));
    EXPECT_FLOAT_EQ(target.StatusEffects.Total(Records::StatusEffectKind::Burn), 10.0f);
}

// Checks that a hit leaves the status belonging to its mechanic. Presence is what is tested, not
// strength or remaining time.
TEST(CombatRuntimeMechanics, AfterHitEffects) {
    struct Case {
        const char* name;
        UnitMechanicKind kind;
        float magnitude;
        float secondary;
        Records::StatusEffectKind status;
    };
    const Case cases[] = {
        {"frost lock", UnitMechanicKind::FrostLock, 0.6f, 0.0f, Records::StatusEffectKind::Slow},
        {"armor crack", UnitMechanicKind::ArmorCrack, 5.0f, 0.0f, Records::StatusEffectKind::ArmorBreak},
        {"weakness", UnitMechanicKind::WeaknessMark, 0.2f, 0.0f, Records::StatusEffectKind::Vulnerable},
        {"stun at chance 1", UnitMechanicKind::StunPulse, 1.0f, 0.0f, Records::StatusEffectKind::Stun},
        {"gravity", UnitMechanicKind::GravityWell, 0.6f, 0.3f, Records::StatusEffectKind::Vulnerable},
        {"resistance break", UnitMechanicKind::ResistanceBreak, 0.2f, 0.0f, Records::StatusEffectKind::ResistanceBreak},
    };
    for (const Case& c : cases) {
        // A duration of 2 seconds and a chance of 1 are shared by the whole table, so the stun
        // case does not hang on a random roll.
        auto hero = WithMechanic("h", c.kind, c.magnitude, c.secondary, 2.0f, 1.0f, 2);
        // A new lane per case keeps a status left by one mechanic from satisfying the check of the
        // next.
        Lane lane({hero}, {{0, 1, "h", 1}});
        Battle::EnemyRuntime& target = lane.Place(10.0f);
        // An attack of 10 against 1000 health keeps the target alive to carry the status.
        lane.Basic(0, target, 10.0f);
        EXPECT_TRUE(target.StatusEffects.Has(c.status)) << c.name;
    }
}

// Splash picks from the enemies other than the struck one, by progress and not by spawn order.
// They stand at 10, 90 and 30 and are placed in that order; with cadence 2 the picks are 90, then
// 30.
TEST(CombatRuntimeMechanics, SplashHitsTheFrontmostOthers) {
    auto hero = WithMechanic("wave", UnitMechanicKind::SplashPulse, 0.5f, 0.0f, 0.0f, 1.0f, 2);
    Lane lane({hero}, {{0, 1, "wave", 1}});
    Battle::EnemyRuntime& struck = lane.Place(50.0f);
    Battle::EnemyRuntime& rear = lane.Place(10.0f);
    Battle::EnemyRuntime& front = lane.Place(90.0f);
    Battle::EnemyRuntime& middle = lane.Place(30.0f);
    lane.Basic(0, struck, 100.0f);
    // One event for the direct hit, then two for the splash. The direct hit comes first, so the
    // splash events start at index 1.
    ASSERT_EQ(lane.events.size(), 3u);
    EXPECT_EQ(lane.events[1].TargetRuntimeId, front.RuntimeId);
    EXPECT_EQ(lane.events[2].TargetRuntimeId, middle.RuntimeId);
    EXPECT_EQ(lane.events[1].AbilityId, "wave.splash");
    EXPECT_EQ(lane.events[1].StyleKey, "damage.mechanic.splash");
    // The enemy at 10 is third in line, beyond the two picks, so its health must be untouched.
    EXPECT_EQ(rear.Hp, 1000.0f);
}

TEST(CombatRuntimeMechanics, BountyPaysOnTheKillingBlow) {
    auto hero = WithMechanic("coin", UnitMechanicKind::BountyCore, 2.5f);
    Lane lane({hero}, {{0, 1, "coin", 1}});
    // Taken after the lane is built, so the checks below compare against the session's starting
    // gold whatever that is.
    const int32_t gold = lane.session->Gold();
    Battle::EnemyRuntime& tough = lane.Place(10.0f, 1000.0f);
    lane.Basic(0, tough, 10.0f);
    // The enemy survives an attack of 10 with 1000 health, so a hit alone pays nothing.
    EXPECT_EQ(lane.session->Gold(), gold);
    Battle::EnemyRuntime& weak = lane.Place(10.0f, 1.0f);
    lane.Basic(0, weak, 10.0f);
    // 2.5 rounds half to even.
    EXPECT_EQ(lane.session->Gold(), gold + 2);
}

// Follows the strike through its cycle: open and charging, closed with the charge released as
// shots, then open again with nothing new launched.
TEST(CombatRuntimeMechanics, RangerChargesAndReleasesItsStrike) {
    auto ranger = Hero("syl", 50.0f);
    Lane lane({ranger}, {{0, 1, "syl", 1}});
    lane.Place(10.0f);
    lane.Place(20.0f);
    EXPECT_FALSE(CombatRuntimeTestAccess::RangerClosed(*lane.runtime));
    CombatRuntimeTestAccess::ChargeRanger(*lane.runtime, lane.At(0), 1.0f);
    // Saved before toggling, since closing resets the stored charge to zero and the value is
    // needed to check the shots.
    const float charge = CombatRuntimeTestAccess::RangerCharge(*lane.runtime);
    EXPECT_GT(charge, 0.0f);
    EXPECT_TRUE(lane.runtime->ToggleRanger());
    EXPECT_TRUE(CombatRuntimeTestAccess::RangerClosed(*lane.runtime));
    EXPECT_EQ(CombatRuntimeTestAccess::RangerCharge(*lane.runtime), 0.0f);
    // Two enemies stand in the lane and one shot goes to each. The first carries the full charge
    // as its attack, so the charge is not divided between them.
    ASSERT_EQ(CombatRuntimeTestAccess::Projectiles(*lane.runtime).size(), 2u);
    EXPECT_EQ(CombatRuntimeTestAccess::Projectiles(*lane.runtime)[0].RuntimeAttack, charge);
    // Closed, it neither charges nor fires; opening again launches nothing.
    CombatRuntimeTestAccess::ChargeRanger(*lane.runtime, lane.At(0), 1.0f);
    EXPECT_EQ(CombatRuntimeTestAccess::RangerCharge(*lane.runtime), 0.0f);
    EXPECT_TRUE(lane.runtime->ToggleRanger());
    EXPECT_EQ(CombatRuntimeTestAccess::Projectiles(*lane.runtime).size(), 2u);
}

TEST(CombatRuntimeMechanics, BlazeBurnsOnlySurvivors) {
    for (float initial : {0.5f, 1.0f}) {
        auto blaze = Hero("ruzezire");
        // Chance and interval are passed back as the hero already had them, so the call changes
        // just the values written out here.
        blaze->ConfigurePassive(Units::UnitPassiveKind::RuzezireBlaze, initial, 2.0f, blaze->PassiveChance(), 0.1f,
                                blaze->PassiveInterval());
        Lane lane({blaze}, {{0, 1, "ruzezire", 1}});
        Battle::EnemyRuntime& target = lane.Place(10.0f, 100.0f);
        CombatRuntimeTestAccess::TriggerRuzezireBlaze(*lane.runtime, lane.At(0));
        EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(*lane.runtime), "東劍引燃整條戰線");
        EXPECT_EQ(target.Hp, 100.0f * (1.0f - initial)) << initial;
        EXPECT_EQ(target.StatusEffects.Has(Records::StatusEffectKind::RuzezireBlaze), initial < 1.0f) << initial;
        ASSERT_FALSE(lane.events.empty());
        EXPECT_EQ(lane.events[0].AbilityId, "ruzezire.blaze.initial");
    }
}

// Echo nodes replace the label on a combined attack. With both unlocked, the first hit reports c1
// and the third reports c2, and each attack still yields one event.
TEST(CombatRuntimeMechanics, MoonfanEchoesAreLabelled) {
    auto moon = Hero("moonfan");
    Battle::TestSupport::Nodes(*moon,
                               {Battle::TestSupport::Node(ConstellationEffectKind::MoonfanBasicEcho, 0.5f),
                                Battle::TestSupport::Node(ConstellationEffectKind::MoonfanThirdHitEcho, 0.5f, 3.0f)});
    // Level 2 is what brings both nodes into play; the third-hit rule could not show at a lower
    // level.
    Lane lane({moon}, {{0, 1, "moonfan", 1}}, Battle::TestSupport::Levels({{"moonfan", 2}}));
    // A million health keeps the target alive through three hits, as the third one is needed to
    // reach the second echo.
    Battle::EnemyRuntime& target = lane.Place(10.0f, 1.0e6f);
    // The hits are counted by the runtime, so all three must go through the same lane.
    for (int i = 0; i < 3; ++i) {
        Battle::ProjectileRuntime shot = lane.Shot(0, target);
        const Battle::DamageRequest request = CombatRuntimeTestAccess::CreateDamageRequest(
            *lane.runtime, 100.0f, 1.0f, false, 1.5f, 1.0f, 1.0f, 1.0f, target, Records::DamageElement::Arcane, 1.0f);
        EXPECT_GT(CombatRuntimeTestAccess::ApplyMoonfanCombinedAttack(*lane.runtime, shot, target, request), 0.0f);
    }
    ASSERT_EQ(lane.events.size(), 3u);
    EXPECT_EQ(lane.events[0].AbilityId, "moonfan.c1");
    EXPECT_EQ(lane.events[0].StyleKey, "damage.moonfan.c1");
    EXPECT_EQ(lane.events[2].AbilityId, "moonfan.c2");
    EXPECT_EQ(lane.events[2].StyleKey, "damage.moonfan.c2");
    EXPECT_EQ(lane.events[2].Element, Records::DamageElement::Arcane);
}

// Each observation is compared with the last, so an accent marks a change on the board and not a
// standing state.
TEST(CombatRuntimeMechanics, ObservingTheBoardAccentsArrivals) {
    auto firefly = Hero("firefly");
    auto swift = Hero("swift");
    Lane lane({firefly, swift}, {{0, 1, "firefly", 1}, {4, 2, "swift", 1}});
    // Declared before the subscription, so it is destroyed after it and the listener cannot
    // outlive the list it writes to.
    std::vector<int32_t> accented;
    auto subscription = lane.runtime->HeroBoardAccent.Subscribe(
        [&](const CombatRuntime::UnitDefinitionPtr&, int32_t slot) { accented.push_back(slot); });
    CombatRuntimeTestAccess::ObserveBoard(*lane.runtime);
    // The firefly has no neighbour yet; the swift hero is accented once.
    EXPECT_EQ(accented, (std::vector<int32_t>{4}));
    CombatRuntimeTestAccess::ObserveBoard(*lane.runtime);
    EXPECT_EQ(accented, (std::vector<int32_t>{4}));
    // A new unit, id 3, arrives beside the firefly. Slot 0 is accented because it now has a
    // neighbour and slot 1 because it is new; unit 2 stays in slot 4 and is not repeated.
    Battle::TestSupport::Arrange(*lane.session, {{0, 1, "firefly", 1}, {1, 3, "swift", 1}, {4, 2, "swift", 1}});
    CombatRuntimeTestAccess::ObserveBoard(*lane.runtime);
    EXPECT_EQ(accented, (std::vector<int32_t>{4, 0, 1}));
}

} // namespace
} // namespace Pelloran::Core::Combat

namespace Pelloran::Core::Combat {
namespace {

// The magnitude of 2 is the growth period in seconds. When it runs out, the unit in the slot is
// swapped for the other hero of the session, one star higher.
TEST(CombatRuntimeMechanics, TimedGrowthTurnsTheHeroIntoAnother) {
    auto sprout = WithMechanic("sprout", UnitMechanicKind::TimedRankGrowth, 2.0f);
    auto nova = Hero("nova");
    Lane lane({sprout, nova}, {{0, 1, "sprout", 1}});
    std::vector<std::pair<int32_t, std::string>> grown;
    auto subscription = lane.runtime->GrowthCompleted.Subscribe(
        [&](int32_t slot, const std::string& before) { grown.emplace_back(slot, before); });
    // The clock moves first, then the passives run with the same step, so the scheduler can find
    // the start of the step as the current time minus dt.
    const auto step = [&](float dt) {
        CombatRuntimeTestAccess::SetElapsedSeconds(*lane.runtime, lane.runtime->ElapsedSeconds() + dt);
        lane.runtime->SchedulePassives(dt);
    };
    // First seen at 0.5 s: the first period counts from the start of that step, so growth is due at 2.
    step(0.5f);
    // The clock stands at 1.75, still short of 2. These step sizes add up exactly in binary
    // floating point, so the next 0.25 lands on the due time itself.
    step(1.25f);
    EXPECT_TRUE(grown.empty());
    step(0.25f);
    ASSERT_EQ(grown.size(), 1u);
    // The event carries the id from before the change; the new hero must be read from the board.
    EXPECT_EQ(grown[0], (std::pair<int32_t, std::string>{0, "sprout"}));
    EXPECT_EQ(lane.At(0).Definition->Id(), "nova");
    EXPECT_EQ(lane.At(0).StarRank, 2);
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(*lane.runtime), "sprout成長完成：變成nova・2星");
    // The new hero has no growth mechanic, so more time brings no second change.
    step(5.0f);
    EXPECT_EQ(grown.size(), 1u);
}

} // namespace
} // namespace Pelloran::Core::Combat

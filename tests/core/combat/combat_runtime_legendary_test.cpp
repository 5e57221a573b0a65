#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../battle/battle_session_test_support.h"
#include "combat_test_support.h"

namespace Pelloran::Core::Battle {
namespace {

using namespace CombatTest;
using Units::UnitMechanicKind;

UnitPtr Legend(const std::string& id, UnitMechanicKind kind, float magnitude, float secondary = 0.0f,
               float duration = 0.0f, int32_t cadence = 0) {
    auto hero = Hero(id);
    hero->Mechanic().Configure(kind, "legend", "", magnitude, secondary, duration, 1.0f, cadence, 0.0f);
    return hero;
}

// One 5 x 3 board of standing monsters; slot s is row s / 5, column s % 5.
struct Lane {
    std::shared_ptr<BattleSession> session;
    std::unique_ptr<CombatRuntime> runtime;
    std::vector<DamageAppliedEvent> events;
    Platform::Subscription subscription;

    Lane(std::vector<std::shared_ptr<const Units::UnitDefinition>> roster,
         std::vector<Match::BoardUnitSnapshot> board) {
        session = Session(NormalOnlyRules(), roster);
        TestSupport::Arrange(*session, std::move(board));
        runtime = std::make_unique<CombatRuntime>(session, Pool({Enemy("idle", EnemyKind::Normal, 100.0f, 0.0f)}),
                                                  BattleModeId::Endless, 1, nullptr, -1, nullptr, nullptr, nullptr,
                                                  nullptr, SoloRules(BattleModeId::Endless, 0, 1000.0f, 1000.0f));
        subscription = runtime->DamageApplied.Subscribe([this](const DamageAppliedEvent& e) { events.push_back(e); });
    }

    const BoardUnit& At(int32_t slot) const { return *session->Board()[static_cast<size_t>(slot)]; }

    EnemyRuntime& Place(float progress, float hpRatio = 1.0f, EnemyKind kind = EnemyKind::Normal) {
        EXPECT_TRUE(runtime->SpawnEnemy(1.0f, true, nullptr, 0, Enemy("target", kind, 100.0f, 0.0f)));
        EnemyRuntime& e = *runtime->Enemies().back();
        e.MaxHp = 1000.0f;
        e.Hp = 1000.0f * hpRatio;
        e.Progress = progress;
        return e;
    }

    ProjectileRuntime Shot(int32_t slot, const EnemyRuntime& target) {
        return runtime->CreateProjectile(
            At(slot), &target,
            AttackSnapshot(At(slot).RuntimeId, At(slot).Definition, 100.0f, 1.0f, false, 1.5f, 1.0f, 1.0f, 1.0f), 0.1f);
    }

    // The after-hit step of a basic hit from the hero in slot 0.
    ProjectileRuntime AfterHit(EnemyRuntime& target) {
        ProjectileRuntime shot = Shot(0, target);
        runtime->ApplyMechanicAfterHit(shot, target, DamageElement::Neutral);
        return shot;
    }

    // What the hero in slot 0 deals with a skill multiplier of 1 to a fresh monster.
    float Reference() {
        EnemyRuntime& dummy = Place(0.0f);
        const float amount = runtime->LegendaryDamage(Shot(0, dummy), &dummy, 1.0f, DamageElement::Neutral);
        events.clear();
        dummy.Hp = 0.0f;
        dummy.Dead = true;
        return amount;
    }
};

float StatusMagnitude(const EnemyRuntime& enemy, StatusEffectKind kind) {
    for (const auto& status : enemy.StatusEffects.Active()) {
        if (status.Kind == kind) return status.Magnitude;
    }
    return -1.0f;
}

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
        EnemyRuntime& target = lane.Place(c.progress, c.hpRatio, c.boss ? EnemyKind::Boss : EnemyKind::Normal);
        EXPECT_FLOAT_EQ(lane.runtime->ResolveLegendaryAttackMultiplier(lane.At(0), &target), c.expected) << c.name;
        EXPECT_FLOAT_EQ(lane.runtime->ResolveLegendaryAttackMultiplier(lane.At(0), nullptr), 1.0f) << c.name;
    }
}

TEST(CombatRuntimeLegendary, DragonFormationCountsTheOthersInItsRow) {
    auto dragon = Legend("dragon", UnitMechanicKind::DragonFormation, 0.25f);
    auto plain = Hero("plain");
    Lane alone({dragon, plain}, {{7, 1, "dragon", 1}, {2, 2, "plain", 1}, {12, 3, "plain", 1}});
    EXPECT_FLOAT_EQ(alone.runtime->ResolveLegendaryAttackMultiplier(alone.At(7), nullptr), 1.0f);
    Lane full({dragon, plain},
              {{7, 1, "dragon", 1}, {5, 2, "plain", 1}, {6, 3, "plain", 1}, {8, 4, "plain", 1}, {9, 5, "plain", 1}});
    EXPECT_FLOAT_EQ(full.runtime->ResolveLegendaryAttackMultiplier(full.At(7), nullptr), 1.0f + 4.0f * 0.25f);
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
        std::vector<Match::BoardUnitSnapshot> board{{7, 1, "plain", 1}};
        int32_t id = 2;
        for (int32_t slot : c.lanterns) board.push_back({slot, id++, "lantern", 1});
        Lane lane({lantern, plain}, board);
        EXPECT_FLOAT_EQ(lane.runtime->ResolveLegendaryHaste(lane.At(7)), c.expected) << c.name;
    }
}

TEST(CombatRuntimeLegendary, HasteDividesTheIntervalAndNeverHastesTheLanternItself) {
    auto lantern = Legend("lantern", UnitMechanicKind::LanternHaste, 0.4f);
    auto plain = Hero("plain");
    Lane without({lantern, plain}, {{0, 1, "plain", 1}, {4, 2, "lantern", 1}});
    Lane with({lantern, plain}, {{0, 1, "plain", 1}, {1, 2, "lantern", 1}});
    EXPECT_FLOAT_EQ(without.runtime->ResolveLegendaryHaste(without.At(4)), 1.0f);
    EXPECT_FLOAT_EQ(with.runtime->BaseAttackInterval(with.At(0)),
                    without.runtime->BaseAttackInterval(without.At(0)) / 1.4f);
    // A lantern beside another lantern is hasted by the other one only.
    Lane pair({lantern}, {{0, 1, "lantern", 1}, {1, 2, "lantern", 1}});
    EXPECT_FLOAT_EQ(pair.runtime->ResolveLegendaryHaste(pair.At(0)), 1.4f);
}

TEST(CombatRuntimeLegendary, StrengthFollowsTheSpecialUpgrade) {
    auto dawn = Legend("dawn", UnitMechanicKind::DawnJudgement, 0.5f);
    Lane lane({dawn}, {{0, 1, "dawn", 1}});
    const float strength = lane.runtime->LegendaryStrength(dawn.get(), 1);
    EXPECT_FLOAT_EQ(strength, lane.session->SpecialUpgradeMultiplier("dawn", 1));
    EXPECT_FLOAT_EQ(lane.runtime->LegendaryPower(dawn.get(), 1), 0.5f * strength);
}

TEST(CombatRuntimeLegendary, PresentingRaisesKindTargetAndPathFraction) {
    auto dawn = Legend("dawn", UnitMechanicKind::DawnJudgement, 0.5f);
    Lane lane({dawn}, {{0, 1, "dawn", 1}});
    EnemyRuntime& target = lane.Place(40.0f);
    std::vector<std::tuple<UnitMechanicKind, int32_t, float>> raised;
    auto subscription = lane.runtime->LegendaryPassiveTriggered.Subscribe(
        [&](UnitMechanicKind kind, int32_t id, float fraction) { raised.emplace_back(kind, id, fraction); });
    lane.runtime->PresentLegendaryPassive(UnitMechanicKind::AnchorGuard, target);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(std::get<0>(raised[0]), UnitMechanicKind::AnchorGuard);
    EXPECT_EQ(std::get<1>(raised[0]), target.RuntimeId);
    EXPECT_FLOAT_EQ(std::get<2>(raised[0]), 0.4f);
}

TEST(CombatRuntimeLegendary, HeroesWithoutALegendaryMechanicAreUntouched) {
    auto dawn = Legend("dawn", UnitMechanicKind::DawnJudgement, 0.5f);
    auto plain = Hero("plain");
    Lane lane({dawn, plain}, {{0, 1, "plain", 1}, {1, 2, "dawn", 1}, {5, 3, "dawn", 1}});
    EnemyRuntime& target = lane.Place(90.0f, 1.0f, EnemyKind::Boss);
    EXPECT_FLOAT_EQ(lane.runtime->ResolveLegendaryAttackMultiplier(lane.At(0), &target), 1.0f);
    EXPECT_FLOAT_EQ(lane.runtime->ResolveLegendaryHaste(lane.At(0)), 1.0f);
}

TEST(CombatRuntimeLegendary, AfterHitStatuses) {
    struct Case {
        const char* name;
        UnitMechanicKind kind;
        float magnitude;
        float secondary;
        float progress;
        bool boss;
        StatusEffectKind status;
        float expected; // -1 when the status is absent
    };
    const std::vector<Case> cases = {
        {"frozen slow", UnitMechanicKind::FrozenShatter, 0.3f, 1.0f, 10.0f, false, StatusEffectKind::Slow, 0.7f},
        {"frozen slow floor", UnitMechanicKind::FrozenShatter, 2.0f, 1.0f, 10.0f, false, StatusEffectKind::Slow, 0.25f},
        {"sand slow by distance", UnitMechanicKind::SandOfTime, 0.5f, 0.2f, 60.0f, false, StatusEffectKind::Slow, 0.7f},
        {"sand vulnerable", UnitMechanicKind::SandOfTime, 0.5f, 0.2f, 60.0f, false, StatusEffectKind::Vulnerable, 0.2f},
        {"prism break capped", UnitMechanicKind::PrismaticPierce, 0.8f, 1.0f, 10.0f, false,
         StatusEffectKind::ResistanceBreak, 0.5f},
        {"eclipse burn", UnitMechanicKind::EclipseCorrosion, 0.2f, 0.1f, 10.0f, false, StatusEffectKind::Burn, 20.0f},
        {"eclipse break", UnitMechanicKind::EclipseCorrosion, 0.2f, 0.1f, 10.0f, false,
         StatusEffectKind::ResistanceBreak, 0.1f},
        {"judgement boss", UnitMechanicKind::BossJudgement, 0.5f, 0.3f, 10.0f, true, StatusEffectKind::Vulnerable,
         0.3f},
        {"judgement mob", UnitMechanicKind::BossJudgement, 0.5f, 0.3f, 10.0f, false, StatusEffectKind::Vulnerable,
         -1.0f},
        {"anchor near the core", UnitMechanicKind::AnchorGuard, 0.5f, 0.4f, 75.0f, false, StatusEffectKind::Slow, 0.6f},
        {"anchor far", UnitMechanicKind::AnchorGuard, 0.5f, 0.4f, 65.0f, false, StatusEffectKind::Slow, -1.0f},
        {"dawn leaves nothing", UnitMechanicKind::DawnJudgement, 0.5f, 0.4f, 90.0f, false, StatusEffectKind::Slow,
         -1.0f},
    };
    for (const Case& c : cases) {
        auto hero = Legend("h", c.kind, c.magnitude, c.secondary, 3.0f, 2);
        Lane lane({hero}, {{0, 1, "h", 1}});
        EnemyRuntime& target = lane.Place(c.progress, 1.0f, c.boss ? EnemyKind::Boss : EnemyKind::Normal);
        lane.AfterHit(target);
        EXPECT_FLOAT_EQ(StatusMagnitude(target, c.status), c.expected) << c.name;
    }
}

TEST(CombatRuntimeLegendary, FrozenShatterBreaksOnlyChilledMonsters) {
    auto hero = Legend("ice", UnitMechanicKind::FrozenShatter, 0.3f, 2.0f, 3.0f);
    Lane lane({hero}, {{0, 1, "ice", 1}});
    EnemyRuntime& target = lane.Place(10.0f);
    EXPECT_FALSE(lane.AfterHit(target).LegendaryEffectApplied);
    EXPECT_TRUE(lane.events.empty());
    // The first hit left a slow, so the second shatters.
    EXPECT_TRUE(lane.AfterHit(target).LegendaryEffectApplied);
    ASSERT_EQ(lane.events.size(), 1u);
    EXPECT_EQ(lane.events[0].AbilityId, "ice.trait");
    EXPECT_EQ(lane.events[0].StyleKey, "damage.legendary");
    EXPECT_EQ(lane.events[0].SourceKind, DamageSourceKind::Skill);
}

TEST(CombatRuntimeLegendary, StormConductionFadesAlongTheFront) {
    auto hero = Legend("storm", UnitMechanicKind::StormConduction, 1.2f, 0.0f, 0.0f, 3);
    Lane lane({hero}, {{0, 1, "storm", 1}});
    const float reference = lane.Reference();
    EnemyRuntime& struck = lane.Place(50.0f);
    EnemyRuntime& rear = lane.Place(10.0f);
    EnemyRuntime& front = lane.Place(90.0f);
    EnemyRuntime& middle = lane.Place(30.0f);
    EnemyRuntime& tied = lane.Place(30.0f);
    EXPECT_TRUE(lane.AfterHit(struck).LegendaryEffectApplied);
    const std::vector<std::pair<int32_t, float>> expected = {
        {front.RuntimeId, 0.9f}, {middle.RuntimeId, 0.81f}, {tied.RuntimeId, 0.729f}};
    ASSERT_EQ(lane.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lane.events[i].TargetRuntimeId, expected[i].first) << i;
        EXPECT_NEAR(lane.events[i].AppliedAmount, reference * expected[i].second, reference * 1.0e-4f) << i;
    }
    EXPECT_EQ(rear.Hp, rear.MaxHp);
}

TEST(CombatRuntimeLegendary, TidalPulseReleasesOnTheCadenceMarkAndClearsIt) {
    auto hero = Legend("tide", UnitMechanicKind::TidalPulse, 0.3f, 0.5f, 2.0f, 3);
    Lane lane({hero}, {{0, 1, "tide", 1}});
    EnemyRuntime& struck = lane.Place(50.0f);
    for (int32_t i = 0; i < 7; ++i) lane.Place(static_cast<float>(10 + i));
    EXPECT_FALSE(lane.AfterHit(struck).LegendaryEffectApplied);
    EXPECT_FALSE(lane.AfterHit(struck).LegendaryEffectApplied);
    EXPECT_TRUE(lane.events.empty());
    EXPECT_TRUE(lane.AfterHit(struck).LegendaryEffectApplied);
    EXPECT_EQ(lane.events.size(), 6u);
    EXPECT_EQ(lane.events.front().TargetRuntimeId, struck.RuntimeId);
    EXPECT_FALSE(struck.StatusEffects.Has(StatusEffectKind::Mark));
    EXPECT_FLOAT_EQ(StatusMagnitude(struck, StatusEffectKind::Slow), 0.7f);
}

TEST(CombatRuntimeLegendary, SoulHarvestPaysAndSpreadsOnlyOnAKill) {
    auto hero = Legend("soul", UnitMechanicKind::SoulHarvest, 2.5f, 0.5f, 0.0f, 2);
    Lane lane({hero}, {{0, 1, "soul", 1}});
    const int32_t gold = lane.session->Gold();
    EnemyRuntime& struck = lane.Place(50.0f);
    EnemyRuntime& rear = lane.Place(10.0f);
    EnemyRuntime& front = lane.Place(90.0f);
    EnemyRuntime& middle = lane.Place(30.0f);
    EXPECT_FALSE(lane.AfterHit(struck).LegendaryEffectApplied);
    EXPECT_EQ(lane.session->Gold(), gold);
    struck.Hp = 0.0f;
    struck.Dead = true;
    EXPECT_TRUE(lane.AfterHit(struck).LegendaryEffectApplied);
    // 2.5 rounds half to even.
    EXPECT_EQ(lane.session->Gold(), gold + 2);
    ASSERT_EQ(lane.events.size(), 2u);
    EXPECT_EQ(lane.events[0].TargetRuntimeId, front.RuntimeId);
    EXPECT_EQ(lane.events[1].TargetRuntimeId, middle.RuntimeId);
    EXPECT_EQ(rear.Hp, rear.MaxHp);
}

TEST(CombatRuntimeLegendary, MirrorEchoStrikesTheRearmostOrTheStruckAlone) {
    auto hero = Legend("mirror", UnitMechanicKind::MirrorEcho, 0.5f, 0.4f);
    Lane alone({hero}, {{0, 1, "mirror", 1}});
    const float reference = alone.Reference();
    EnemyRuntime& single = alone.Place(50.0f);
    EXPECT_TRUE(alone.AfterHit(single).LegendaryEffectApplied);
    ASSERT_EQ(alone.events.size(), 1u);
    EXPECT_EQ(alone.events[0].TargetRuntimeId, single.RuntimeId);
    EXPECT_NEAR(alone.events[0].AppliedAmount, reference * 0.4f, reference * 1.0e-4f);

    Lane crowd({hero}, {{0, 1, "mirror", 1}});
    EnemyRuntime& struck = crowd.Place(50.0f);
    crowd.Place(90.0f);
    EnemyRuntime& rear = crowd.Place(10.0f);
    EXPECT_TRUE(crowd.AfterHit(struck).LegendaryEffectApplied);
    ASSERT_EQ(crowd.events.size(), 1u);
    EXPECT_EQ(crowd.events[0].TargetRuntimeId, rear.RuntimeId);
    EXPECT_NEAR(crowd.events[0].AppliedAmount, reference * 0.5f, reference * 1.0e-4f);
}

TEST(CombatRuntimeLegendary, PrismaticPierceHitsTheMostResistantOther) {
    auto hero = Legend("prism", UnitMechanicKind::PrismaticPierce, 0.2f, 0.5f, 2.0f);
    Lane lane({hero}, {{0, 1, "prism", 1}});
    EnemyRuntime& struck = lane.Place(50.0f);
    EnemyRuntime& first = lane.Place(10.0f);
    lane.Place(90.0f);
    lane.AfterHit(struck);
    // Equal resistances: the first in list order takes it.
    ASSERT_EQ(lane.events.size(), 1u);
    EXPECT_EQ(lane.events[0].TargetRuntimeId, first.RuntimeId);
}

TEST(CombatRuntimeLegendary, MarksCountPerSourceUpToTheCadence) {
    auto hero = Legend("tide", UnitMechanicKind::TidalPulse, 0.3f);
    Lane lane({hero}, {{0, 1, "tide", 1}});
    EnemyRuntime& target = lane.Place(10.0f);
    EXPECT_FALSE(CombatRuntime::CountLegendaryMark(target, 1, 2, 8.0f));
    EXPECT_FALSE(CombatRuntime::CountLegendaryMark(target, 2, 2, 8.0f));
    EXPECT_TRUE(CombatRuntime::CountLegendaryMark(target, 1, 2, 8.0f));
    EXPECT_FALSE(CombatRuntime::CountLegendaryMark(target, 1, 2, 8.0f));
    target.Dead = true;
    EXPECT_FALSE(CombatRuntime::CountLegendaryMark(target, 2, 2, 8.0f));
}

} // namespace
} // namespace Pelloran::Core::Battle

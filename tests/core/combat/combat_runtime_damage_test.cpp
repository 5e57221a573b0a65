/*
 * Checks what one hit does once its damage is worked out: health lost, shields, the recorded
 * event, and the totals kept by hero and for a co-op partner. Lane places standing monsters, and
 * Hit passes a finished amount to ApplyResolvedDamage, so neither timers nor projectiles nor
 * defence calculations affect the numbers. Results are read from the return value, the collected
 * events and the monster itself. Two tests cover the step before, the choice of an element and the
 * filling of a damage request.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "combat_runtime_test_access.h"
#include "combat_test_support.h"
#include "core/records/lane_snapshot.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;

// A lane whose own stream spawns nothing (1000 s interval after the first) and a helper that places a
// standing monster of any kind and health on it.
struct Lane {
    std::shared_ptr<Battle::BattleSession> session;
    std::unique_ptr<CombatRuntime> runtime;
    std::vector<Records::DamageAppliedEvent> events;
    Platform::Subscription subscription;

    explicit Lane(std::vector<std::shared_ptr<const Units::UnitDefinition>> roster = {},
                  std::shared_ptr<const Maps::BattlePathEvaluator> pvp = nullptr) {
        session = Session(NormalOnlyRules(), std::move(roster));
        // A path puts the lane on versus side 0; without one it gets side -1 and its events carry
        // no path progress.
        runtime = std::make_unique<CombatRuntime>(
            session, Pool({Enemy("idle", Battle::EnemyKind::Normal, 100.0f, 0.0f)}), Battle::BattleModeId::Endless, 1,
            pvp, pvp != nullptr ? 0 : -1, nullptr, nullptr, nullptr, nullptr,
            SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1000.0f));
        // The callback holds this object's address, so a Lane must not be moved while it is
        // subscribed.
        subscription = CombatRuntimeTestAccess::DamageApplied(*runtime).Subscribe(
            [this](const Records::DamageAppliedEvent& e) { events.push_back(e); });
    }

    // Health is written after the spawn, so the tests' sums start from exactly the given value.
    // Shield layers stay as the spawn set them.
    Battle::EnemyRuntime& Place(Battle::EnemyKind kind, float hp) {
        EXPECT_TRUE(runtime->SpawnEnemy(1.0f, true, nullptr, 0, Enemy("target", kind, 100.0f, 0.0f)));
        Battle::EnemyRuntime& e = *runtime->Enemies().back();
        e.Hp = e.MaxHp = hp;
        return e;
    }

    // Damage is credited to the hero id nova even when source stays 0, so a test can follow hero
    // totals without any hero on the board.
    float Hit(Battle::EnemyRuntime& target, float damage,
              Records::DamageSourceKind kind = Records::DamageSourceKind::Basic, int32_t source = 0,
              bool bypassShield = false) {
        return CombatRuntimeTestAccess::ApplyResolvedDamage(
            *runtime, &target, damage, false,
            {.RuntimeId = source, .UnitId = "nova", .AbilityId = "nova.basic", .Kind = kind}, bypassShield);
    }
};

TEST(CombatRuntimeDamage, OverkillAppliesTheHealthAndShowsTheHit) {
    Lane lane;
    Battle::EnemyRuntime& target = lane.Place(Battle::EnemyKind::Normal, 30.0f);
    // The return value is the size of the hit, 100, not the 30 points of health it took; the event
    // keeps both figures.
    EXPECT_EQ(lane.Hit(target, 100.0f), 100.0f);
    ASSERT_EQ(lane.events.size(), 1u);
    const Records::DamageAppliedEvent& e = lane.events[0];
    EXPECT_EQ(e.AppliedAmount, 30.0f);
    EXPECT_EQ(e.DisplayAmount, 100.0f);
    EXPECT_TRUE(e.Killed);
    EXPECT_EQ(e.Sequence, 1);
    EXPECT_EQ(e.TargetRuntimeId, target.RuntimeId);
    // Without a versus path the progress is -1, which cannot be confused with a versus monster at
    // the start, whose progress is 0.
    EXPECT_EQ(e.TargetPathProgressFixed, -1);
    // The monster is read after its death, so the hit may mark it dead but must not free it.
    EXPECT_TRUE(target.Dead);
    EXPECT_FALSE(target.IsTargetable);
    // Totals count the health really removed, so overkill does not swell them.
    EXPECT_EQ(lane.runtime->TotalDamage(), 30.0f);
    EXPECT_EQ(lane.runtime->DamageEvents().LatestSequence(), 1);
}

TEST(CombatRuntimeDamage, NothingIsRecordedOnUnavailableTargetsOrForNothing) {
    Lane lane;
    Battle::EnemyRuntime& target = lane.Place(Battle::EnemyKind::Normal, 50.0f);
    // Zero and negative damage end early, so a negative amount cannot heal the target.
    EXPECT_EQ(lane.Hit(target, 0.0f), 0.0f);
    EXPECT_EQ(lane.Hit(target, -5.0f), 0.0f);
    target.IsTargetable = false;
    EXPECT_EQ(lane.Hit(target, 10.0f), 0.0f);
    // Made targetable again so that the null target is the only reason for the next refusal.
    target.IsTargetable = true;
    EXPECT_EQ(CombatRuntimeTestAccess::ApplyResolvedDamage(*lane.runtime, nullptr, 10.0f, false, {}, false), 0.0f);
    EXPECT_TRUE(lane.events.empty());
    EXPECT_EQ(target.Hp, 50.0f);
    // A refused hit must not even mark the monster as touched.
    EXPECT_FALSE(target.HasTakenDamage);
}

TEST(CombatRuntimeDamage, EventsAreInTheRingBeforeSubscribersHearOfThem) {
    Lane lane;
    Battle::EnemyRuntime& target = lane.Place(Battle::EnemyKind::Normal, 1000.0f);
    std::vector<int64_t> seenInRing;
    // The subscriber looks up the latest sequence while it is being called. Were the event stored
    // after the call, it would see 0, 1, 2 instead of 1, 2, 3.
    auto check =
        CombatRuntimeTestAccess::DamageApplied(*lane.runtime).Subscribe([&](const Records::DamageAppliedEvent&) {
            seenInRing.push_back(lane.runtime->DamageEvents().LatestSequence());
        });
    for (int i = 0; i < 3; ++i) lane.Hit(target, 5.0f);
    EXPECT_EQ(seenInRing, (std::vector<int64_t>{1, 2, 3}));
    // After three events the counter reads 3, so it holds the last number handed out and not the
    // one to come.
    EXPECT_EQ(CombatRuntimeTestAccess::NextDamageEventSequence(*lane.runtime), 3);
}

TEST(CombatRuntimeDamage, ShieldMonsterAbsorbsThreeHits) {
    Lane lane;
    Battle::EnemyRuntime& target = lane.Place(Battle::EnemyKind::Shield, 100.0f);
    ASSERT_EQ(target.ShieldHitsRemaining, 3);
    // One line for each absorbed hit, in order. The size of a hit does not matter: each takes one
    // layer and no health, and the third breaks the shield and locks the monster for 0.7 s.
    const char* lines[] = {"護盾抵擋攻擊（剩餘 2 層）", "護盾抵擋攻擊（剩餘 1 層）", "護盾破裂，怪物定身 0.7 秒"};
    for (const char* line : lines) {
        EXPECT_EQ(lane.Hit(target, 40.0f), 0.0f);
        EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(*lane.runtime), line);
    }
    EXPECT_EQ(target.Hp, 100.0f);
    EXPECT_EQ(target.MovementLockRemaining, 0.7f);
    // With the layers gone the next hit counts in full: 100 - 40 = 60.
    EXPECT_EQ(lane.Hit(target, 40.0f), 40.0f);
    EXPECT_EQ(target.Hp, 60.0f);
    // A shield-bypassing hit is never absorbed.
    Battle::EnemyRuntime& other = lane.Place(Battle::EnemyKind::Shield, 100.0f);
    EXPECT_EQ(lane.Hit(other, 40.0f, Records::DamageSourceKind::Status, 0, true), 40.0f);
    // The bypassing hit goes past the layers without using any up.
    EXPECT_EQ(other.ShieldHitsRemaining, 3);
}

TEST(CombatRuntimeDamage, HitShieldEliteTakesOnePointPerLayerThenBreaks) {
    Lane lane;
    Battle::EnemyRuntime& target = lane.Place(Battle::EnemyKind::HitShieldElite, 500.0f);
    // Cut down to two layers so that the second hit already breaks the shield.
    target.ShieldHitsRemaining = 2;
    EXPECT_EQ(lane.Hit(target, 80.0f), 1.0f);
    EXPECT_EQ(target.Hp, 499.0f);
    // Unlike the plain shield monster, the elite ignores the bypass flag: the hit still does 1
    // point and takes a layer.
    EXPECT_EQ(lane.Hit(target, 80.0f, Records::DamageSourceKind::Basic, 0, true), 1.0f);
    // Two hits make three events, because breaking the last layer deals damage of its own as a
    // skill. The second hit still returns only its own 1.
    ASSERT_EQ(lane.events.size(), 3u);
    EXPECT_EQ(lane.events[0].AppliedAmount, 1.0f);
    EXPECT_EQ(lane.events[0].AbilityId, "nova.basic");
    EXPECT_EQ(lane.events[1].AppliedAmount, 1.0f);
    EXPECT_EQ(lane.events[2].AbilityId, "elite.shield-break");
    EXPECT_EQ(lane.events[2].StyleKey, "elite.shield-break");
    EXPECT_EQ(lane.events[2].SourceKind, Records::DamageSourceKind::Skill);
    EXPECT_EQ(lane.events[2].AppliedAmount, 100.0f);
    // Health adds up as 500 - 1 - 1 - 100 = 398.
    EXPECT_EQ(target.Hp, 398.0f);
    EXPECT_EQ(target.ShieldHitsRemaining, 0);
    EXPECT_EQ(lane.Hit(target, 80.0f), 80.0f);
}

TEST(CombatRuntimeDamage, HitShieldEliteStartsWithSixLayersOutsideTheArenaShop) {
    Lane lane;
    // The layer count is fixed when the monster spawns, so the setting has to change before each
    // Place.
    lane.session->SetArenaShop(false);
    EXPECT_EQ(lane.Place(Battle::EnemyKind::HitShieldElite, 10.0f).ShieldHitsRemaining, 6);
    lane.session->SetArenaShop(true);
    EXPECT_EQ(lane.Place(Battle::EnemyKind::HitShieldElite, 10.0f).ShieldHitsRemaining, 10);
}

TEST(CombatRuntimeDamage, LightningKillPutsItsKillerToSleep) {
    Lane lane({Hero("nova")});
    int32_t slot = -1;
    // The summon picks the slot and writes it here; the hero's runtime id is then read from that
    // slot.
    ASSERT_EQ(lane.session->TrySummon(slot), Battle::SummonFailure::None);
    const int32_t killer = lane.session->Board()[static_cast<size_t>(slot)]->RuntimeId;
    Battle::EnemyRuntime& target = lane.Place(Battle::EnemyKind::Lightning, 10.0f);
    CombatRuntimeTestAccess::SetElapsedSeconds(*lane.runtime, 3.0f);
    lane.Hit(target, 50.0f, Records::DamageSourceKind::Basic, killer);
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(*lane.runtime), "閃電怪被擊敗，擊殺英雄休眠 1.75 秒");
    // UntilAttack gives the time left, not a point on the clock: at lane time 3 the hero wakes at
    // 4.75. No attack was scheduled before, so the sleep itself sets the timer.
    EXPECT_FLOAT_EQ(lane.runtime->UntilAttack(killer), 1.75f);
    // A source that is not on the board wakes nobody up.
    Battle::EnemyRuntime& second = lane.Place(Battle::EnemyKind::Lightning, 10.0f);
    // Cleared because the first kill left its message, which would hide whether the second kill
    // wrote one.
    CombatRuntimeTestAccess::SetLastEvent(*lane.runtime, "");
    lane.Hit(second, 50.0f, Records::DamageSourceKind::Basic, killer + 100);
    EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(*lane.runtime), "");
}

TEST(CombatRuntimeDamage, CurrentHealthDamageUsesTheTargetsHealth) {
    Lane lane;
    Battle::EnemyRuntime& target = lane.Place(Battle::EnemyKind::Normal, 400.0f);
    // A quarter of the 400 health left makes 100. The style key is the prefix "damage." with the
    // first name, zap.
    const float dealt = CombatRuntimeTestAccess::ApplyCurrentHealthDamage(*lane.runtime, &target, 0.25f, 3, "zap",
                                                                          "shock", Records::DamageSourceKind::Skill,
                                                                          Records::DamageElement::Lightning);
    EXPECT_EQ(dealt, 100.0f);
    ASSERT_EQ(lane.events.size(), 1u);
    EXPECT_EQ(lane.events[0].StyleKey, "damage.zap");
    EXPECT_EQ(lane.events[0].Element, Records::DamageElement::Lightning);
    // A share of zero deals nothing, although 300 health remain.
    EXPECT_EQ(CombatRuntimeTestAccess::ApplyCurrentHealthDamage(*lane.runtime, &target, 0.0f, 3, "zap", "shock",
                                                                Records::DamageSourceKind::Skill,
                                                                Records::DamageElement::Lightning),
              0.0f);
}

// The battle reports rank the heroes of every mode by it, so a trial lane keeps it as a versus lane does.
TEST(CombatRuntimeDamage, HeroDamageIsKeptOnEveryLane) {
    Lane solo;
    solo.Hit(solo.Place(Battle::EnemyKind::Normal, 100.0f), 10.0f);
    ASSERT_EQ(CombatRuntimeTestAccess::HeroDamage(*solo.runtime).count("nova"), 1u);
    EXPECT_EQ(CombatRuntimeTestAccess::HeroDamage(*solo.runtime).at("nova"), 10.0f);
    Lane versus({}, CanonicalPvpPath());
    Battle::EnemyRuntime& target = versus.Place(Battle::EnemyKind::Normal, 100.0f);
    versus.Hit(target, 10.0f);
    versus.Hit(target, 5.0f);
    ASSERT_EQ(CombatRuntimeTestAccess::HeroDamage(*versus.runtime).count("nova"), 1u);
    // Both hits go to the same entry: 10 + 5 = 15.
    EXPECT_EQ(CombatRuntimeTestAccess::HeroDamage(*versus.runtime).at("nova"), 15.0f);
    EXPECT_EQ(versus.events[0].TargetPathProgressFixed, 0);
}

// A peer reads the snapshot's list front to back: it must meet the heroes in the order they first hit,
// not in the order of their ids.
TEST(CombatRuntimeDamage, HeroDamageIsListedInFirstCreditOrder) {
    Lane versus({}, CanonicalPvpPath());
    Battle::EnemyRuntime& target = versus.Place(Battle::EnemyKind::Normal, 1000.0f);
    // Heroes return later in the list on purpose: a repeat adds to the existing entry without
    // moving it. That gives zeta 4 + 1 = 5, alpha 2 + 5 = 7 and mid 3, an order that is not
    // alphabetical.
    const std::pair<const char*, float> hits[] = {
        {"zeta", 4.0f}, {"alpha", 2.0f}, {"zeta", 1.0f}, {"mid", 3.0f}, {"alpha", 5.0f}};
    for (const auto& [unitId, damage] : hits) {
        CombatRuntimeTestAccess::ApplyResolvedDamage(
            *versus.runtime, &target, damage, false,
            {.UnitId = unitId, .AbilityId = "basic", .Kind = Records::DamageSourceKind::Basic}, false);
    }
    const std::vector<Records::HeroDamageSnapshot> expected = {{"zeta", 5.0f}, {"alpha", 7.0f}, {"mid", 3.0f}};
    std::vector<Records::HeroDamageSnapshot> kept;
    for (const auto& [unitId, damage] : CombatRuntimeTestAccess::HeroDamage(*versus.runtime))
        kept.emplace_back(unitId, damage);
    EXPECT_EQ(kept, expected);
    // The snapshot must show the same order as the running totals, not one of its own.
    Records::LaneSnapshot written;
    versus.runtime->WriteRuntimeSnapshot(&written);
    EXPECT_EQ(written.HeroDamage, expected);
    // Lookup by id works although the entries are not sorted by id, and an unknown hero is
    // reported as absent.
    EXPECT_EQ(CombatRuntimeTestAccess::HeroDamage(*versus.runtime).at("alpha"), 7.0f);
    EXPECT_EQ(CombatRuntimeTestAccess::HeroDamage(*versus.runtime).count("omega"), 0u);
}

TEST(CombatRuntimeDamage, ElementFollowsThePassive) {
    using Units::UnitPassiveKind;
    struct Case {
        UnitPassiveKind passive;
        Records::DamageElement element;
    };
    // Passives that match no element, such as None and RuzezireBlaze, fall back to neutral, and so
    // does a missing hero below.
    const Case cases[] = {
        {UnitPassiveKind::Burn, Records::DamageElement::Fire},
        {UnitPassiveKind::PhoenixRebirth, Records::DamageElement::Fire},
        {UnitPassiveKind::Chill, Records::DamageElement::Frost},
        {UnitPassiveKind::FrostPierce, Records::DamageElement::Frost},
        {UnitPassiveKind::ThunderStun, Records::DamageElement::Lightning},
        {UnitPassiveKind::LunarMark, Records::DamageElement::Arcane},
        {UnitPassiveKind::MagicCorrosion, Records::DamageElement::Arcane},
        {UnitPassiveKind::None, Records::DamageElement::Neutral},
        {UnitPassiveKind::RuzezireBlaze, Records::DamageElement::Neutral},
    };
    for (const Case& c : cases) {
        auto hero = Hero("h");
        // Only the kind of passive changes; the other values are handed back as they were, so the
        // element can depend on nothing else here.
        hero->ConfigurePassive(c.passive, hero->PassiveMagnitude(), hero->PassiveDuration(), hero->PassiveChance(),
                               hero->PassiveSecondaryMagnitude(), hero->PassiveInterval());
        EXPECT_EQ(CombatRuntimeTestAccess::ResolveDamageElement(hero.get()), c.element) << static_cast<int>(c.passive);
    }
    EXPECT_EQ(CombatRuntimeTestAccess::ResolveDamageElement(nullptr), Records::DamageElement::Neutral);
}

TEST(CombatRuntimeDamage, DamageRequestCarriesTheTargetsDefences) {
    Lane lane;
    Battle::EnemyRuntime& target = lane.Place(Battle::EnemyKind::Normal, 100.0f);
    target.Defense = 40.0f;
    target.MagicResistance = 0.3f;
    target.StatusEffects.Apply(
        Battle::StatusEffectCollection::Timed(Records::StatusEffectKind::Vulnerable, 1, 5.0f, 0.2f), 0.0f);
    // The numbers all differ, so two arguments swapped on their way into the request would show up
    // in the checks.
    const Battle::DamageRequest r = CombatRuntimeTestAccess::CreateDamageRequest(
        *lane.runtime, 50.0f, 1.5f, true, 2.0f, 1.1f, 3.0f, 0.9f, target, Records::DamageElement::Arcane, 1.2f);
    EXPECT_EQ(r.Attack, 50.0f);
    EXPECT_EQ(r.SkillMultiplier, 1.5f);
    EXPECT_TRUE(r.Critical);
    EXPECT_EQ(r.CritDamage, 2.0f);
    EXPECT_EQ(r.OutgoingMultiplier, 1.1f);
    EXPECT_EQ(r.BossMultiplier, 3.0f);
    EXPECT_EQ(r.TargetDefense, 40.0f);
    // Resistance passes through the status effects, so the expected value is taken from the
    // monster's own methods and not from the plain 0.3. Vulnerability is treated the same way.
    EXPECT_EQ(r.TargetResistance,
              target.StatusEffects.EffectiveResistance(target.ResistanceFor(Records::DamageElement::Arcane)));
    EXPECT_EQ(r.VulnerabilityMultiplier, target.StatusEffects.VulnerabilityMultiplier());
    EXPECT_EQ(r.ModeModifier, 0.9f);
    EXPECT_EQ(r.FinalSpecialModifier, 1.2f);
    EXPECT_EQ(r.PercentDefenseReduction, 0.0f);
}

TEST(CombatRuntimeDamage, CoopDamageToThePartnersMonstersIsCounted) {
    auto pool = Pool({Enemy("idle", Battle::EnemyKind::Normal, 100.0f, 0.0f)});
    const auto rules = SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1000.0f);
    CombatRuntime left(Session(NormalOnlyRules()), pool, Battle::BattleModeId::Endless, 1, nullptr, -1, nullptr,
                       nullptr, nullptr, nullptr, rules, std::nullopt, 0);
    CombatRuntime right(Session(NormalOnlyRules()), pool, Battle::BattleModeId::Endless, 2, nullptr, -1, nullptr,
                        nullptr, nullptr, nullptr, rules, std::nullopt, 1);
    left.SetCoopPartner(&right);
    right.SetCoopPartner(&left);
    ASSERT_TRUE(left.SpawnEnemy(1.0f, true, nullptr, 0, Enemy("own", Battle::EnemyKind::Normal, 100.0f, 0.0f)));
    ASSERT_TRUE(right.SpawnEnemy(1.0f, true, nullptr, 0, Enemy("theirs", Battle::EnemyKind::Normal, 100.0f, 0.0f)));
    // This hit on the lane's own monster is there to be left out: counted in, it would push the
    // total past 12.
    CombatRuntimeTestAccess::ApplyResolvedDamage(left, left.Enemies()[0].get(), 7.0f, false,
                                                 {.Kind = Records::DamageSourceKind::Skill}, false);
    CombatRuntimeTestAccess::ApplyResolvedDamage(left, right.Enemies()[0].get(), 12.5f, false,
                                                 {.Kind = Records::DamageSourceKind::Skill}, false);
    // Of the 12.5 dealt to the partner's monster the whole 12 is reported. The credit belongs to
    // the lane that shot, so the lane that was helped stays at 0.
    EXPECT_EQ(left.CoopAssistedDamage(), 12);
    EXPECT_EQ(right.CoopAssistedDamage(), 0);
}

} // namespace
} // namespace Pelloran::Core::Combat

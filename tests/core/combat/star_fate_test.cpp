#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../battle/battle_session_test_support.h"
#include "combat_runtime_test_access.h"
#include "combat_test_support.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;
using Units::UnitMechanicKind;
using Roster = std::vector<std::shared_ptr<const Units::UnitDefinition>>;
using Board = std::vector<Records::BoardUnitSnapshot>;
using UnitDefinitionPtr = CombatRuntime::UnitDefinitionPtr;

// One recorded star event. The defaulted equality compares hero, slot and mask, so whole vectors
// can be compared and a wrong order, a missing event or an extra one fails the test.
struct Star {
    std::string hero;
    int32_t slot = 0;
    int32_t mask = 0;
    bool operator==(const Star&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. Without it a
// mismatch would be printed as the raw bytes of the struct.
void PrintTo(const Star& s, std::ostream* os) { *os << "{" << s.hero << ", " << s.slot << ", " << s.mask << "}"; }

// A board of heroes over an endless lane of standing monsters, with no critical hits. The star
// events and damage events are recorded.
struct FateLane {
    std::shared_ptr<Battle::BattleSession> session;
    std::unique_ptr<CombatRuntime> runtime;
    // Filled by handlers that capture this, so a lane has to stay at the address where it was
    // built. The subscriptions are declared after both vectors and the runtime, and members are
    // destroyed in reverse order, so they go before anything the handlers write to.
    std::vector<Star> stars;
    std::vector<Records::DamageAppliedEvent> damage;
    Platform::Subscription starSubscription;
    Platform::Subscription damageSubscription;

    // The board is arranged before the runtime is built, and the handlers are attached last, so
    // nothing raised during construction is recorded. The ranks map gives the star fate rank of a
    // hero by id, which is separate from the star level that a unit carries on the board.
    FateLane(Roster roster, Board board, std::shared_ptr<const Battle::BattleSession::UnitLevelMap> ranks,
             const json& rules = json::object(), int32_t boards = 1) {
        json overrides = {{"baseCritRate", 0.0}};
        // Caller rules are copied in after the default, so a rule with the same key wins over
        // baseCritRate 0.
        for (const auto& [key, value] : rules.items()) overrides[key] = value;
        session = std::make_shared<Battle::BattleSession>(NormalOnlyRules(overrides), std::move(roster), 7, nullptr,
                                                          nullptr, std::move(ranks), nullptr, boards);
        Battle::TestSupport::Arrange(*session, std::move(board));
        runtime =
            std::make_unique<CombatRuntime>(session, Pool({Enemy("idle", Battle::EnemyKind::Normal, 100.0f, 0.0f)}),
                                            Battle::BattleModeId::Endless, 1, nullptr, -1, nullptr, nullptr, nullptr,
                                            nullptr, SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1000.0f));
        starSubscription =
            runtime->StarFateTriggered.Subscribe([this](const UnitDefinitionPtr& unit, int32_t slot, int32_t mask) {
                // The unit is reduced to its id, so expected events can be written as plain
                // literals.
                stars.push_back({unit->Id(), slot, mask});
            });
        damageSubscription = CombatRuntimeTestAccess::DamageApplied(*runtime).Subscribe(
            [this](const Records::DamageAppliedEvent& e) { damage.push_back(e); });
    }

    // The slot must lie on the board and hold a unit, because the entry is dereferenced without a
    // check.
    const Battle::BoardUnit& At(int32_t slot) const { return *session->Board()[static_cast<size_t>(slot)]; }

    // Maximum health is set to 1000 whatever hp is passed, so hp reads as thousandths: 350 is a
    // health share of 0.35. Progress works on a scale where 30 stands for 0.3 of the path. Tests
    // hold several of the returned references at once while placing more monsters.
    Battle::EnemyRuntime& Place(float progress, float hp = 1000.0f,
                                Battle::EnemyKind kind = Battle::EnemyKind::Normal) {
        // EXPECT is used because an ASSERT macro returns without a value and can't stand in a
        // function that returns a reference. The next line relies on the spawn adding the new
        // monster at the end of the list.
        EXPECT_TRUE(runtime->SpawnEnemy(1.0f, true, nullptr, 0, Enemy("target", kind, 100.0f, 0.0f)));
        Battle::EnemyRuntime& e = *runtime->Enemies().back();
        e.MaxHp = 1000.0f;
        e.Hp = hp;
        e.Progress = progress;
        return e;
    }

    // The projectile comes back by value, so a test can edit its fields, such as SlowDuration or
    // ShowPoweredHit, before handing it to a matching function. Nothing is landed here, and so no
    // star event follows from it.
    Battle::ProjectileRuntime Shot(int32_t slot, const Battle::EnemyRuntime& target, bool critical = false) {
        return CombatRuntimeTestAccess::CreateProjectile(*runtime, At(slot), &target,
                                                         Battle::AttackSnapshot(At(slot).RuntimeId, At(slot).Definition,
                                                                                100.0f, 1.0f, critical, 1.5f, 1.0f,
                                                                                1.0f, 1.0f),
                                                         0.1f);
    }

    // The basic request the lane builds when the shot it is about to fire lands.
    Battle::DamageRequest BasicRequest(const Battle::ProjectileRuntime& p, const Battle::EnemyRuntime& target) const {
        // Attack, critical flag and multipliers are read from the projectile itself, while the
        // defensive side comes from the target as it stands at the time of the call. Calling this
        // after the hit could pick up changes that the hit made.
        const Records::ProjectileState& a = p;
        return CombatRuntimeTestAccess::CreateDamageRequest(
            *runtime, a.RuntimeAttack, a.SkillMultiplier, a.Critical, a.CriticalDamage, a.OutgoingMultiplier, 1.0f,
            a.ModeModifier, target, CombatRuntimeTestAccess::ResolveDamageElement(p.SourceDefinition.get()),
            a.FinalSpecialModifier);
    }

    // Uses the lane's own damage configuration, so an override passed to the constructor counts in
    // the expected value as well.
    float Resolve(const Battle::DamageRequest& request) const {
        return Battle::DamagePipeline::Resolve(request, session->Rules().DamageConfig()).FinalDamage;
    }

    // Queues a basic shot of the hero in the slot and lets it land; answers the request it would carry
    // without star fate.
    Battle::DamageRequest Fire(int32_t slot, const Battle::EnemyRuntime& target, float attack = 100.0f) {
        CombatRuntimeTestAccess::QueueProjectile(*runtime, At(slot), slot, &target, attack);
        // The request is built after queueing, since it reads the queued projectile, and before
        // landing, since the hit may change the target's health and statuses. That makes it the
        // baseline to which a test adds the gifts it expects.
        const Battle::DamageRequest request =
            BasicRequest(CombatRuntimeTestAccess::Projectiles(*runtime).back(), target);
        // Moves the clock just past the moment of impact, so the next call finds the projectile
        // due without running the rest of a tick.
        CombatRuntimeTestAccess::SetElapsedSeconds(
            *runtime, CombatRuntimeTestAccess::Projectiles(*runtime).back().ImpactAt + 0.01f);
        runtime->ResolveProjectiles();
        return request;
    }

    // The result points into the damage vector, so it holds until another event is recorded or the
    // vector is cleared. Ability ids tell the basic hit ("dawnray.basic") from the extra hits that
    // stars cause ("dawnray.star-fate").
    std::vector<const Records::DamageAppliedEvent*> DamageBy(const std::string& ability) const {
        std::vector<const Records::DamageAppliedEvent*> out;
        for (const auto& e : damage) {
            if (e.AbilityId == ability) out.push_back(&e);
        }
        return out;
    }
};

// The map holds a single entry. Another hero on the same board has no rank in it, which lets a
// test tie the star events to one hero.
std::shared_ptr<const Battle::BattleSession::UnitLevelMap> Ranks(const std::string& id, int32_t rank) {
    return std::make_shared<const Battle::BattleSession::UnitLevelMap>(Battle::BattleSession::UnitLevelMap{{id, rank}});
}

// The magnitude of the star status of that kind, or -1 without one.
float StarStatus(const Battle::EnemyRuntime& enemy, Records::StatusEffectKind kind) {
    for (const auto& status : enemy.StatusEffects.Active()) {
        // The source has to match as well as the kind, so a status handed out by Give under source
        // 99 doesn't pass for one applied by a star. The -1 answer can't be mistaken for a real
        // value, because the magnitudes used here are not negative.
        if (status.Kind == kind && status.SourceId == CombatRuntimeTestAccess::ConstellationStatus)
            return status.Magnitude;
    }
    return -1.0f;
}

// Applies a status under a source other than star fate. Conditions accept it, while StarStatus
// looks past it.
void Give(Battle::EnemyRuntime& enemy, Records::StatusEffectKind kind, float magnitude = 0.5f) {
    enemy.StatusEffects.Apply(Battle::StatusEffectCollection::Timed(kind, 99, 5.0f, magnitude), 0.0f);
}

// Only the id and the mechanic kind vary; the remaining settings are the same for each caller, so
// a difference in result comes from those two.
UnitPtr WithMechanic(const std::string& id, UnitMechanicKind kind) {
    auto hero = Hero(id);
    hero->Mechanic().Configure(kind, "m", "", 0.5f, 0.0f, 1.0f, 1.0f, 1, 0.0f);
    return hero;
}

TEST(StarFate, RankUnlocksTheFirstNodesAndNodeILightsBitI) {
    // "dawnray": High Power 5, Early Armor 3, High Pierce 17, Clean Weak 3, High Rear 23. A fresh,
    // healthy, armoured monster early on the path meets every condition.
    for (int32_t rank = 0; rank <= 5; ++rank) {
        SCOPED_TRACE(rank);
        FateLane lane({Hero("dawnray")}, {{0, 1, "dawnray", 1}}, Ranks("dawnray", rank));
        // A second monster has to stand further back, because the Rear gift of node V strikes
        // someone other than the target. It is placed first but has the lower progress.
        Battle::EnemyRuntime& behind = lane.Place(10.0f);
        Battle::EnemyRuntime& target = lane.Place(20.0f);
        // Node III is a Pierce gift, which doesn't light when there is no defence left to pierce.
        target.Defense = 50.0f;
        const Battle::DamageRequest asked = lane.Fire(0, target);

        // The lowest rank bits are set: rank 3 gives (1 << 3) - 1 = 7, which is nodes I, II and
        // III. Rank 0 gives 0, and then no event is expected at all rather than one with an empty
        // mask.
        const int32_t mask = (1 << rank) - 1;
        EXPECT_EQ(lane.stars, (rank == 0 ? std::vector<Star>{} : std::vector<Star>{{"dawnray", 0, mask}}));
        const int32_t power = rank >= 1 ? 5 : 0;
        const int32_t pierce = rank >= 3 ? 17 : 0;
        const auto basic = lane.DamageBy("dawnray.basic");
        ASSERT_EQ(basic.size(), 1u);
        // The baseline request gets Pierce and Power and nothing else. The armor break of node II
        // and the weakness of node IV are left on the target by this same hit, yet they don't
        // raise its damage; they can count from a later hit on.
        EXPECT_FLOAT_EQ(basic[0]->AppliedAmount,
                        lane.Resolve(CombatRuntimeTestAccess::FateRequest(asked, pierce, 0, power)));
        // An Armor value is used as it is, so 3 becomes 3.0 points. A Weak value is a percentage,
        // so 3 becomes 0.03.
        EXPECT_FLOAT_EQ(StarStatus(target, Records::StatusEffectKind::ArmorBreak), rank >= 2 ? 3.0f : -1.0f);
        EXPECT_FLOAT_EQ(StarStatus(target, Records::StatusEffectKind::Vulnerable), rank >= 4 ? 0.03f : -1.0f);
        const auto star = lane.DamageBy("dawnray.star-fate");
        // Stops the test on a wrong count, since the next step reads the first element.
        ASSERT_EQ(star.size(), rank >= 5 ? 1u : 0u);
        if (rank >= 5) {
            EXPECT_EQ(star[0]->TargetRuntimeId, behind.RuntimeId);
        }
    }
}

// FateRequest folds the percentage gifts into a damage request. Pierce and Penetrate take their
// share of what earlier reductions have left, so stacking them approaches 1 instead of passing it.
TEST(StarFate, DirectGiftsShareTheDefenceAndResistanceLeft) {
    struct Case {
        const char* name;
        float reduction;
        float penetration;
        int32_t pierce;
        int32_t penetrate;
        int32_t power;
        float expectedReduction;
        float expectedPenetration;
        float expectedOutgoing;
    };
    // With half the defence already gone, Pierce 38 gives 0.5 + 0.38 * 0.5 = 0.69. Penetrate 15 on
    // 0.2 gives 0.2 + 0.15 * 0.8 = 0.32. Values of 120 and 150 stop at 1.0, as a larger share
    // would turn the remaining defence or resistance negative. Power 11 takes an outgoing
    // multiplier of 1.0 to 1.11.
    const Case cases[] = {
        {"pierce 18 + 20", 0.0f, 0.0f, 38, 0, 0, 0.38f, 0.0f, 1.0f},
        {"pierce on half the defence", 0.5f, 0.0f, 38, 0, 0, 0.5f + 0.38f * 0.5f, 0.0f, 1.0f},
        {"pierce 120 caps", 0.0f, 0.0f, 120, 0, 0, 1.0f, 0.0f, 1.0f},
        {"penetrate 15", 0.0f, 0.2f, 0, 15, 0, 0.0f, 0.2f + 0.15f * 0.8f, 1.0f},
        {"penetrate 150 caps", 0.0f, 0.0f, 0, 150, 0, 0.0f, 1.0f, 1.0f},
        {"power 11", 0.1f, 0.1f, 0, 0, 11, 0.1f, 0.1f, 1.11f},
    };
    for (const Case& c : cases) {
        Battle::DamageRequest request(100.0f, 1.0f, false, 1.5f, 1.0f, 1.0f, 40.0f, 0.3f, 1.0f, 5.0f, c.reduction, 0.0f,
                                      0.0f, c.penetration, 0.0f, 1.0f, 1.0f);
        const Battle::DamageRequest changed =
            CombatRuntimeTestAccess::FateRequest(request, c.pierce, c.penetrate, c.power);
        EXPECT_FLOAT_EQ(changed.PercentDefenseReduction, c.expectedReduction) << c.name;
        EXPECT_FLOAT_EQ(changed.PercentResistancePenetration, c.expectedPenetration) << c.name;
        EXPECT_FLOAT_EQ(changed.OutgoingMultiplier, c.expectedOutgoing) << c.name;
        // The target's own defence and resistance and the flat reduction must come through
        // untouched. Exact comparison fits here because these values are carried over, not
        // calculated.
        EXPECT_EQ(changed.TargetDefense, 40.0f) << c.name;
        EXPECT_EQ(changed.FlatDefenseReduction, 5.0f) << c.name;
        EXPECT_EQ(changed.TargetResistance, 0.3f) << c.name;
    }
}

TEST(StarFate, PierceDoesNotCountOnDefenceAlreadyGone) {
    struct Case {
        const char* name;
        float defense;
        float armorBreak;
        // A mask of 3 means Power and Armor lit while Pierce didn't. The Armor node has no need of
        // remaining defence, so its bit stays set even against a monster with none.
        int32_t expectedMask;
        int32_t expectedPierce;
    };
    // "dawnray" at rank 3: Power, Armor, then Pierce.
    const Case cases[] = {
        {"armoured", 50.0f, 0.0f, 7, 17},
        {"no defence", 0.0f, 0.0f, 3, 0},
        {"defence broken away", 50.0f, 50.0f, 3, 0},
    };
    for (const Case& c : cases) {
        FateLane lane({Hero("dawnray")}, {{0, 1, "dawnray", 1}}, Ranks("dawnray", 3));
        Battle::EnemyRuntime& target = lane.Place(20.0f);
        target.Defense = c.defense;
        // A break of 50 cancels the defence of 50 completely. The Defense field still reads 50, so
        // the Pierce check has to look at what is left after reductions.
        if (c.armorBreak > 0.0f) Give(target, Records::StatusEffectKind::ArmorBreak, c.armorBreak);
        const Battle::DamageRequest asked = lane.Fire(0, target);
        EXPECT_EQ(lane.stars, (std::vector<Star>{{"dawnray", 0, c.expectedMask}})) << c.name;
        ASSERT_EQ(lane.DamageBy("dawnray.basic").size(), 1u) << c.name;
        // Power 5 is expected in all three cases; the pierce share alone changes. A Pierce node
        // that stays dark must also add nothing to the hit.
        EXPECT_FLOAT_EQ(lane.DamageBy("dawnray.basic")[0]->AppliedAmount,
                        lane.Resolve(CombatRuntimeTestAccess::FateRequest(asked, c.expectedPierce, 0, 5)))
            << c.name;
    }
}

// The Kill node can't be judged until the damage is known, while the other nodes are matched
// beforehand. Both sets still arrive in one event: the killed monster gives 1 | 4 = 5, with bit 2
// missing because there is no defence to pierce.
TEST(StarFate, KillNodesFireOnlyWhenTheHitKills) {
    struct Case {
        const char* name;
        float hp;
        int32_t shield;
        // An empty list means that no event was raised, which is different from an event with mask
        // 0.
        std::vector<Star> expectedStars;
        size_t expectedStarHits;
    };
    // "reaper" at rank 3: Low Power 7, Low Pierce 22 (no defence here), Kill Rear 22.
    const Case cases[] = {
        {"killed", 10.0f, 0, {{"reaper", 0, 1 | 4}}, 1},
        {"low but alive", 300.0f, 0, {{"reaper", 0, 1}}, 0},
        {"healthy", 900.0f, 0, {}, 0},
        {"shielded and alive", 300.0f, 2, {}, 0},
    };
    for (const Case& c : cases) {
        FateLane lane({Hero("reaper")}, {{0, 1, "reaper", 1}}, Ranks("reaper", 3));
        Battle::EnemyRuntime& behind = lane.Place(10.0f);
        // The remaining shield hits are set on a monster of the shield elite kind, so the kind
        // follows the shield value of the case. With 300 health it would count as low, yet Low
        // Power stays dark as long as the shield holds.
        Battle::EnemyRuntime& target =
            lane.Place(20.0f, c.hp, c.shield > 0 ? Battle::EnemyKind::HitShieldElite : Battle::EnemyKind::Normal);
        target.ShieldHitsRemaining = c.shield;
        lane.Fire(0, target);
        EXPECT_EQ(lane.stars, c.expectedStars) << c.name;
        const auto hits = lane.DamageBy("reaper.star-fate");
        ASSERT_EQ(hits.size(), c.expectedStarHits) << c.name;
        if (!hits.empty()) {
            // The struck monster is dead by now, so the Rear hit goes to the monster left standing
            // behind it.
            EXPECT_EQ(hits[0]->TargetRuntimeId, behind.RuntimeId) << c.name;
        }
    }
}

// Early, High and Clean would hold for this monster if it had no shield, so the empty result comes
// from the shield alone.
TEST(StarFate, AShieldedTargetMatchesNoNodeBeforeTheDamage) {
    FateLane lane({Hero("dawnray")}, {{0, 1, "dawnray", 1}}, Ranks("dawnray", 5));
    lane.Place(10.0f);
    Battle::EnemyRuntime& target = lane.Place(20.0f, 1000.0f, Battle::EnemyKind::HitShieldElite);
    target.Defense = 50.0f;
    target.ShieldHitsRemaining = 2;
    lane.Fire(0, target);
    // Shows that the shot did land and used up shield. Without this check a shot that never
    // arrived would pass the remaining expectations too.
    EXPECT_LT(target.ShieldHitsRemaining, 2);
    EXPECT_TRUE(lane.stars.empty());
    EXPECT_FLOAT_EQ(StarStatus(target, Records::StatusEffectKind::ArmorBreak), -1.0f);
    EXPECT_TRUE(lane.DamageBy("dawnray.star-fate").empty());
}

TEST(StarFate, AHitThatDealsNothingResolvesNoGiftAndLightsNothing) {
    // The damage floor is set to 0, so an attack of 0 really ends as no damage. The monster
    // otherwise meets the conditions of this hero's five nodes.
    FateLane lane({Hero("dawnray")}, {{0, 1, "dawnray", 1}}, Ranks("dawnray", 5),
                  {{"damageConfig", {{"minimumDamage", 0.0}}}});
    lane.Place(10.0f);
    Battle::EnemyRuntime& target = lane.Place(20.0f);
    target.Defense = 50.0f;
    lane.Fire(0, target, 0.0f);
    EXPECT_TRUE(lane.stars.empty());
    EXPECT_FLOAT_EQ(StarStatus(target, Records::StatusEffectKind::ArmorBreak), -1.0f);
    EXPECT_FLOAT_EQ(StarStatus(target, Records::StatusEffectKind::Vulnerable), -1.0f);
    EXPECT_TRUE(lane.DamageBy("dawnray.star-fate").empty());
}

// One hit of the hero in slot 0 at a healthy monster half-way along the path.
struct HitCase {
    // The initializers run in order of declaration and each uses the ones before it, so the order
    // of these four members matters. The target is at full health at 0.5 of the path: high, clean
    // and alone, but neither early nor late.
    FateLane lane{{Hero("h"), Hero("x")}, {{0, 1, "h", 1}}, Ranks("h", 5)};
    Battle::EnemyRuntime& target = lane.Place(50.0f);
    Battle::ProjectileRuntime shot = lane.Shot(0, target);
    // Fixed when the case is built. Later changes to the target's defence or resistance don't
    // reach it, which is why the armour, resistance and critical cases edit the request instead.
    Battle::DamageRequest request = lane.BasicRequest(shot, target);
};

TEST(StarFate, HitConditions) {
    using C = Battle::FateCondition;
    using Setup = std::function<void(HitCase&)>;
    // The struck monster counts as part of the population, so others(n) gives n + 1: others(5)
    // makes the horde of six.
    const auto others = [](int32_t n) {
        return [n](HitCase& h) {
            for (int32_t i = 0; i < n; ++i) h.lane.Place(10.0f + static_cast<float>(i));
        };
    };
    // These statuses don't come from a star, so the cases also show that a condition accepts a
    // status whatever its source.
    const auto status = [](Records::StatusEffectKind kind) { return [kind](HitCase& h) { Give(h.target, kind); }; };
    const auto progress = [](float p) { return [p](HitCase& h) { h.target.Progress = p; }; };
    const auto hp = [](float value) { return [value](HitCase& h) { h.target.Hp = value; }; };
    const auto nothing = [](HitCase&) {};
    struct Case {
        const char* name;
        C when;
        Setup setup;
        bool expected;
    };
    // The limits are inclusive: 0.3 is still early, 0.7 already late, 0.8 still high and 0.35
    // still low. Group, Crowd and Horde start at 2, 3 and 6 monsters. Stun satisfies both Chilled
    // and Rooted, whereas Slow satisfies Chilled alone.
    const std::vector<Case> cases = {
        {"alone", C::Alone, nothing, true},
        {"alone among two", C::Alone, others(1), false},
        {"group of one", C::Group, nothing, false},
        {"group of two", C::Group, others(1), true},
        {"a dead one does not count", C::Group,
         [](HitCase& h) {
             Battle::EnemyRuntime& dead = h.lane.Place(10.0f);
             // A dead monster can still be in the runtime's list, so the count has to skip it.
             // That leaves the struck one, and a group needs two.
             dead.Hp = 0.0f;
             dead.Dead = true;
         },
         false},
        {"crowd of two", C::Crowd, others(1), false},
        {"crowd of three", C::Crowd, others(2), true},
        {"horde of five", C::Horde, others(4), false},
        {"horde of six", C::Horde, others(5), true},
        {"armoured", C::Armored,
         [](HitCase& h) {
             h.request.TargetDefense = 10.0f;
             // Armored looks at what flat reduction leaves: 10 - 4 = 6 still counts, while 10 - 10
             // = 0 in the next case does not.
             h.request.FlatDefenseReduction = 4.0f;
         },
         true},
        {"armour broken away", C::Armored,
         [](HitCase& h) {
             h.request.TargetDefense = 10.0f;
             h.request.FlatDefenseReduction = 10.0f;
         },
         false},
        {"boss", C::Boss, [](HitCase& h) { h.target.Definition = Enemy("boss", Battle::EnemyKind::Boss); }, true},
        {"no boss", C::Boss, nothing, false},
        {"broken", C::Broken, status(Records::StatusEffectKind::ArmorBreak), true},
        {"not broken", C::Broken, status(Records::StatusEffectKind::Vulnerable), false},
        {"burning", C::Burn, status(Records::StatusEffectKind::Burn), true},
        {"blazing", C::Burn, status(Records::StatusEffectKind::RuzezireBlaze), true},
        {"not burning", C::Burn, nothing, false},
        {"slowed", C::Chilled, [](HitCase& h) { h.target.SlowMultiplier = 0.9f; }, true},
        {"slow status", C::Chilled, status(Records::StatusEffectKind::Slow), true},
        {"stunned is chilled", C::Chilled, status(Records::StatusEffectKind::Stun), true},
        {"not chilled", C::Chilled, nothing, false},
        {"clean", C::Clean, nothing, true},
        {"hurt before", C::Clean, [](HitCase& h) { h.target.HasTakenDamage = true; }, false},
        {"two lives", C::Crisis, [](HitCase& h) { CombatRuntimeTestAccess::SetLives(*h.lane.runtime, 2); }, true},
        {"three lives", C::Crisis, [](HitCase& h) { CombatRuntimeTestAccess::SetLives(*h.lane.runtime, 3); }, false},
        {"critical", C::Critical, [](HitCase& h) { h.request.Critical = true; }, true},
        {"not critical", C::Critical, nothing, false},
        {"early at 0.3", C::Early, progress(30.0f), true},
        {"not early at 0.31", C::Early, progress(31.0f), false},
        {"late at 0.7", C::Late, progress(70.0f), true},
        {"not late at 0.69", C::Late, progress(69.0f), false},
        {"empowered", C::Empowered, [](HitCase& h) { h.shot.ShowPoweredHit = true; }, true},
        {"not empowered", C::Empowered, nothing, false},
        {"exposed", C::Exposed, status(Records::StatusEffectKind::Vulnerable), true},
        {"not exposed", C::Exposed, nothing, false},
        {"high at 0.8", C::High, hp(800.0f), true},
        {"not high below 0.8", C::High, hp(799.0f), false},
        {"low at 0.35", C::Low, hp(350.0f), true},
        {"not low above 0.35", C::Low, hp(351.0f), false},
        {"relay", C::Relay, [](HitCase& h) { h.shot.PreviousVolleyTargetId = 3; }, true},
        {"first of a volley", C::Relay, nothing, false},
        {"resisted", C::Resisted, [](HitCase& h) { h.request.TargetResistance = 0.1f; }, true},
        {"no resistance", C::Resisted, [](HitCase& h) { h.request.TargetResistance = 0.0f; }, false},
        {"movement locked", C::Rooted, [](HitCase& h) { h.target.MovementLockRemaining = 0.5f; }, true},
        {"stunned is rooted", C::Rooted, status(Records::StatusEffectKind::Stun), true},
        {"slowed is not rooted", C::Rooted, status(Records::StatusEffectKind::Slow), false},
        {"resistance broken", C::Unsealed, status(Records::StatusEffectKind::ResistanceBreak), true},
        {"lunar blessing", C::Unsealed, status(Records::StatusEffectKind::LunarBlessing), true},
        {"moon shatter", C::Unsealed, status(Records::StatusEffectKind::MoonShatter), true},
        {"sealed", C::Unsealed, nothing, false},
        {"a copy on the board", C::Copy,
         [](HitCase& h) {
             // The board is changed after the lane was built, so the match has to read the
             // session's current board and not a copy taken at construction.
             Battle::TestSupport::Arrange(*h.lane.session, {{0, 1, "h", 1}, {9, 2, "h", 1}});
         },
         true},
        {"no copy", C::Copy, nothing, false},
        {"kill never holds at hit time", C::Kill,
         [](HitCase& h) {
             h.target.Hp = 0.0f;
             // Even a dead target doesn't make Kill hold in this function. Kill nodes are settled
             // after the damage, apart from the conditions matched here.
             h.target.Dead = true;
         },
         false},
        {"grow", C::Grow, nothing, false},
        {"growing", C::Growing, nothing, false},
        {"merge", C::Merge, nothing, false},
        {"none", C::None, nothing, false},
    };
    for (const Case& c : cases) {
        // A fresh lane per case keeps statuses, extra monsters and lives from leaking into the
        // next one.
        HitCase h;
        c.setup(h);
        // A negative population means that nobody has counted yet. FateMatch takes it by reference
        // and stores its count there when a condition needs one.
        int32_t population = -1;
        EXPECT_EQ(
            CombatRuntimeTestAccess::FateMatch(*h.lane.runtime, c.when, h.target, h.shot, h.request, 0, population),
            c.expected)
            << c.name;
    }
}

// Several nodes can ask about the population during one hit, so the caller passes one variable
// through and the list is walked at most once. Counting can stop at six because no condition needs
// a higher number.
TEST(StarFate, PopulationIsCountedOncePerHitUpToSix) {
    HitCase h;
    // Eight monsters stand on the lane with the target, yet the stored count must be 6.
    for (int32_t i = 0; i < 7; ++i) h.lane.Place(10.0f);
    int32_t population = -1;
    EXPECT_TRUE(CombatRuntimeTestAccess::FateMatch(*h.lane.runtime, Battle::FateCondition::Horde, h.target, h.shot,
                                                   h.request, 0, population));
    EXPECT_EQ(population, 6);
    // A count already taken is used as it stands.
    population = 1;
    EXPECT_TRUE(CombatRuntimeTestAccess::FateMatch(*h.lane.runtime, Battle::FateCondition::Alone, h.target, h.shot,
                                                   h.request, 0, population));
    // Formation conditions fail without a slot.
    Battle::TestSupport::Arrange(*h.lane.session, {{0, 1, "h", 1}, {1, 2, "x", 1}});
    EXPECT_TRUE(CombatRuntimeTestAccess::FateMatch(*h.lane.runtime, Battle::FateCondition::Neighbor, h.target, h.shot,
                                                   h.request, 0, population));
    // The same board matches from slot 0, so the missing slot is the one reason for the refusal.
    EXPECT_FALSE(CombatRuntimeTestAccess::FateMatch(*h.lane.runtime, Battle::FateCondition::Neighbor, h.target, h.shot,
                                                    h.request, -1, population));
}

// Formations depend on the board alone, so the lanes stay empty of monsters. Copy, Trio and
// Solitary count units of the same hero anywhere on the board, while Neighbor, Linked, Row and
// FullRow accept any hero in the right place.
TEST(StarFate, BoardFormations) {
    using C = Battle::FateCondition;
    struct Case {
        const char* name;
        // An entry gives slot, runtime id, hero and star level. The star level is what Three, Five
        // and Seven look at; the rank passed to the lane stays at 5 throughout.
        Board board;
        // The slot whose unit is asked about. Slot 6 is row 1, column 1, so slot 1 is directly
        // above it and slot 0 is diagonal. Slots 4 and 5 are consecutive numbers but end one row
        // and start the next, so they don't touch. An empty slot, -1 and 15 must answer false,
        // even for Solitary, which a missing unit could otherwise seem to meet.
        int32_t slot;
        // Linked takes two neighbours and Row two others in the same row, so with the hero a row
        // means three units. FullRow needs all five columns filled.
        C condition;
        bool expected;
    };
    // A 5 x 3 board: slot s is row s / 5, column s % 5.
    const std::vector<Case> cases = {
        {"copy anywhere on the board", {{0, 1, "h", 1}, {14, 2, "h", 1}}, 0, C::Copy, true},
        {"no copy", {{0, 1, "h", 1}, {1, 2, "x", 1}}, 0, C::Copy, false},
        {"trio", {{0, 1, "h", 1}, {7, 2, "h", 1}, {14, 3, "h", 1}}, 0, C::Trio, true},
        {"a pair is no trio", {{0, 1, "h", 1}, {7, 2, "h", 1}}, 0, C::Trio, false},
        {"solitary", {{0, 1, "h", 1}, {1, 2, "x", 1}}, 0, C::Solitary, true},
        {"not solitary", {{0, 1, "h", 1}, {7, 2, "h", 1}}, 0, C::Solitary, false},
        {"neighbour above", {{6, 1, "h", 1}, {1, 2, "x", 1}}, 6, C::Neighbor, true},
        {"diagonal is no neighbour", {{6, 1, "h", 1}, {0, 2, "x", 1}}, 6, C::Neighbor, false},
        {"rows do not wrap", {{4, 1, "h", 1}, {5, 2, "x", 1}}, 4, C::Neighbor, false},
        {"linked", {{6, 1, "h", 1}, {5, 2, "x", 1}, {11, 3, "x", 1}}, 6, C::Linked, true},
        {"one link", {{6, 1, "h", 1}, {5, 2, "x", 1}}, 6, C::Linked, false},
        {"row", {{5, 1, "h", 1}, {6, 2, "x", 1}, {9, 3, "x", 1}}, 5, C::Row, true},
        {"one rowmate", {{5, 1, "h", 1}, {9, 2, "x", 1}, {0, 3, "x", 1}}, 5, C::Row, false},
        {"full row",
         {{5, 1, "h", 1}, {6, 2, "x", 1}, {7, 3, "x", 1}, {8, 4, "x", 1}, {9, 5, "x", 1}},
         7,
         C::FullRow,
         true},
        {"row with a gap", {{5, 1, "h", 1}, {6, 2, "x", 1}, {7, 3, "x", 1}, {8, 4, "x", 1}}, 5, C::FullRow, false},
        {"three stars", {{0, 1, "h", 3}}, 0, C::Three, true},
        {"two stars", {{0, 1, "h", 2}}, 0, C::Three, false},
        {"five stars", {{0, 1, "h", 5}}, 0, C::Five, true},
        {"four stars", {{0, 1, "h", 4}}, 0, C::Five, false},
        {"seven stars", {{0, 1, "h", 7}}, 0, C::Seven, true},
        {"six stars", {{0, 1, "h", 6}}, 0, C::Seven, false},
        {"empty slot", {{0, 1, "h", 1}}, 1, C::Solitary, false},
        {"before the board", {{0, 1, "h", 1}}, -1, C::Solitary, false},
        {"past the board", {{0, 1, "h", 1}}, 15, C::Solitary, false},
        {"not a formation", {{0, 1, "h", 7}, {1, 2, "h", 1}}, 0, C::Boss, false},
    };
    for (const Case& c : cases) {
        FateLane lane({Hero("h"), Hero("x")}, c.board, Ranks("h", 5));
        EXPECT_EQ(CombatRuntimeTestAccess::FateFormation(*lane.runtime, c.slot, c.condition), c.expected) << c.name;
    }
}

// Slots are numbered straight through the boards, so a unit's board is slot / 15 and its position
// on it slot % 15. The same hero at 14 and 15 is therefore on two boards and makes no copy.
TEST(StarFate, FormationsCountOnlyTheHerosOwnBoard) {
    // Two boards of 15: slot 14 ends the first, 15 starts the second.
    FateLane lane({Hero("h"), Hero("x")}, {{14, 1, "h", 1}, {15, 2, "h", 1}, {16, 3, "x", 1}}, Ranks("h", 5),
                  json::object(), 2);
    EXPECT_FALSE(CombatRuntimeTestAccess::FateFormation(*lane.runtime, 14, Battle::FateCondition::Copy));
    // Slot 14 is the last corner of the first board and 15 the first corner of the second. The
    // numbers are adjacent, but the units don't touch.
    EXPECT_FALSE(CombatRuntimeTestAccess::FateFormation(*lane.runtime, 14, Battle::FateCondition::Neighbor));
    // Slots 15 and 16 are columns 0 and 1 in the first row of the second board, so these two do
    // touch.
    EXPECT_TRUE(CombatRuntimeTestAccess::FateFormation(*lane.runtime, 15, Battle::FateCondition::Neighbor));
    EXPECT_FALSE(CombatRuntimeTestAccess::FateFormation(*lane.runtime, 15, Battle::FateCondition::Copy));
    // Slot 29 is the last valid slot of the second board and is empty, so there is no unit to be
    // solitary.
    EXPECT_FALSE(CombatRuntimeTestAccess::FateFormation(*lane.runtime, 29, Battle::FateCondition::Solitary));
}

// Gifts fall into three groups here: a status on the struck monster, a status on the ones behind
// it, and extra hits. Hits and group statuses leave the struck monster out, although it is the
// foremost. Gifts that change the request itself, such as Pierce and Power, answer false because
// this step has nothing to apply for them.
TEST(StarFate, GiftEffects) {
    using G = Battle::FateGift;
    using K = Records::StatusEffectKind;
    struct Case {
        G gift;
        int32_t value;
        bool expected;
        // The status kind looked up on the monsters. For gifts that apply none, Slow is simply the
        // kind whose absence is checked.
        K kind;
        // Star status magnitude on struck, A, B, C, D (-1 for none).
        std::vector<float> statuses;
        // Monsters struck by star hits, in order.
        std::vector<int32_t> hits;
    };
    // The struck monster is at 50; A, B, C and D stand at 40, 30, 20 and 10.
    const std::vector<Case> cases = {
        {G::Armor, 3, true, K::ArmorBreak, {3.0f, -1, -1, -1, -1}, {}},
        {G::Chill, 12, true, K::Slow, {0.88f, -1, -1, -1, -1}, {}},
        {G::Ward, 2, true, K::ResistanceBreak, {0.02f, -1, -1, -1, -1}, {}},
        {G::Weak, 4, true, K::Vulnerable, {0.04f, -1, -1, -1, -1}, {}},
        {G::Control, 20, true, K::Slow, {-1, 0.8f, 0.8f, 0.8f, -1}, {}},
        {G::Drag, 12, true, K::Slow, {-1, 0.88f, 0.88f, -1, -1}, {}},
        {G::Spread, 3, true, K::Vulnerable, {-1, 0.03f, 0.03f, -1, -1}, {}},
        {G::Front, 8, true, K::Slow, {-1, -1, -1, -1, -1}, {1}},
        {G::Lead, 65, true, K::Slow, {-1, -1, -1, -1, -1}, {1}},
        {G::Pair, 14, true, K::Slow, {-1, -1, -1, -1, -1}, {1, 2}},
        {G::Wave, 45, true, K::Slow, {-1, -1, -1, -1, -1}, {1, 2, 3}},
        {G::Rear, 9, true, K::Slow, {-1, -1, -1, -1, -1}, {4}},
        {G::Empty, 9, false, K::Slow, {-1, -1, -1, -1, -1}, {}},
        {G::Penetrate, 9, false, K::Slow, {-1, -1, -1, -1, -1}, {}},
        {G::Pierce, 9, false, K::Slow, {-1, -1, -1, -1, -1}, {}},
        {G::Power, 9, false, K::Slow, {-1, -1, -1, -1, -1}, {}},
        {G::Soon, 9, false, K::Slow, {-1, -1, -1, -1, -1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.gift));
        FateLane lane({Hero("h")}, {{0, 1, "h", 1}}, Ranks("h", 5));
        Battle::EnemyRuntime& struck = lane.Place(50.0f);
        std::vector<Battle::EnemyRuntime*> monsters{&struck};
        for (float p : {40.0f, 30.0f, 20.0f, 10.0f}) monsters.push_back(&lane.Place(p));
        // The condition is a filler: ApplyStarGift acts on the gift without checking whether the
        // node matched, which is the caller's task.
        const Battle::StarFate node("node", Battle::FateCondition::Group, c.gift, c.value);
        // Id 42 belongs to no unit on this board, so finding it in the damage event shows that the
        // source id is passed through and not looked up from the slot.
        EXPECT_EQ(CombatRuntimeTestAccess::ApplyStarGift(*lane.runtime, node, lane.At(0).Definition, 42, 100.0f,
                                                         &struck, Records::DamageElement::Fire),
                  c.expected);
        for (size_t i = 0; i < monsters.size(); ++i) {
            EXPECT_FLOAT_EQ(StarStatus(*monsters[i], c.kind), c.statuses[i]) << "monster " << i;
        }
        // The count has to be right before the loop reads the events by index.
        ASSERT_EQ(lane.damage.size(), c.hits.size());
        for (size_t i = 0; i < c.hits.size(); ++i) {
            const Records::DamageAppliedEvent& e = lane.damage[i];
            const Battle::EnemyRuntime& hit = *monsters[static_cast<size_t>(c.hits[i])];
            EXPECT_EQ(e.TargetRuntimeId, hit.RuntimeId);
            EXPECT_EQ(e.SourceRuntimeId, 42);
            EXPECT_EQ(e.SourceUnitId, "h");
            EXPECT_EQ(e.AbilityId, "h.star-fate");
            EXPECT_EQ(e.StyleKey, "damage.star-fate");
            EXPECT_EQ(e.SourceKind, Records::DamageSourceKind::Skill);
            EXPECT_EQ(e.Element, Records::DamageElement::Fire);
            // A star hit uses the given attack times the node's ratio, is not critical, and leaves
            // the other multipliers at 1. The expected request is built against the monster that
            // was hit, not the struck one.
            EXPECT_FLOAT_EQ(e.AppliedAmount, lane.Resolve(CombatRuntimeTestAccess::CreateDamageRequest(
                                                 *lane.runtime, 100.0f, node.Ratio(), false, 1.0f, 1.0f, 1.0f, 1.0f,
                                                 hit, Records::DamageElement::Fire, 1.0f)));
        }
    }
}

// The answer decides whether a node may count as lit, so a gift that finds no monster to act on
// has to report false.
TEST(StarFate, GiftsWithNothingToTakeHoldOfDoNothing) {
    FateLane lane({Hero("h")}, {{0, 1, "h", 1}}, Ranks("h", 5));
    Battle::EnemyRuntime& struck = lane.Place(50.0f);
    const UnitDefinitionPtr& hero = lane.At(0).Definition;
    // One node shape serves for each gift. Group doesn't hold with a single monster on the lane,
    // and it plays no part in these calls.
    const auto gift = [](Battle::FateGift g) { return Battle::StarFate("node", Battle::FateCondition::Group, g, 12); };
    // Only the struck monster is on the lane.
    EXPECT_FALSE(CombatRuntimeTestAccess::ApplyStarGift(*lane.runtime, gift(Battle::FateGift::Drag), hero, 1, 100.0f,
                                                        &struck, Records::DamageElement::Neutral));
    EXPECT_FALSE(CombatRuntimeTestAccess::ApplyStarGift(*lane.runtime, gift(Battle::FateGift::Pair), hero, 1, 100.0f,
                                                        &struck, Records::DamageElement::Neutral));
    // Drag must not fall back on the struck monster when nobody else is there.
    EXPECT_FLOAT_EQ(StarStatus(struck, Records::StatusEffectKind::Slow), -1.0f);
    // No struck monster at a rank change.
    EXPECT_FALSE(CombatRuntimeTestAccess::ApplyStarGift(*lane.runtime, gift(Battle::FateGift::Armor), hero, 1, 100.0f,
                                                        nullptr, Records::DamageElement::Neutral));
    // Without a struck monster nobody is left out, so the lone monster becomes the target of Wave.
    // A wave that finds fewer than three monsters still counts as applied.
    EXPECT_TRUE(CombatRuntimeTestAccess::ApplyStarGift(*lane.runtime, gift(Battle::FateGift::Wave), hero, 1, 100.0f,
                                                       nullptr, Records::DamageElement::Neutral));
    // The size is compared first, so the short-circuit keeps an empty list from being indexed.
    EXPECT_TRUE(lane.damage.size() == 1u && lane.damage[0].TargetRuntimeId == struck.RuntimeId);
}

// FateTarget takes up to three monsters to leave out and a flag that picks the rear instead of the
// front. Equal progress is settled by the lower runtime id in both directions, which keeps the
// choice independent of how the list is walked.
TEST(StarFate, PicksGoByPathFractionThenLowerRuntimeId) {
    FateLane lane({Hero("h")}, {{0, 1, "h", 1}}, Ranks("h", 5));
    Battle::EnemyRuntime& a = lane.Place(40.0f);
    Battle::EnemyRuntime& b = lane.Place(40.0f);
    Battle::EnemyRuntime& c = lane.Place(10.0f);
    Battle::EnemyRuntime& d = lane.Place(10.0f);
    // Stands furthest ahead, so it would win each front pick if dead monsters were considered.
    Battle::EnemyRuntime& gone = lane.Place(90.0f);
    gone.Hp = 0.0f;
    gone.Dead = true;
    CombatRuntime& r = *lane.runtime;
    EXPECT_EQ(CombatRuntimeTestAccess::FateTarget(r, nullptr, nullptr, nullptr, false), &a);
    EXPECT_EQ(CombatRuntimeTestAccess::FateTarget(r, &a, nullptr, nullptr, false), &b);
    // From the rear the tie still goes to the monster spawned first, so c is taken before d; the
    // flag turns round the path order but not the id order.
    EXPECT_EQ(CombatRuntimeTestAccess::FateTarget(r, nullptr, nullptr, nullptr, true), &c);
    EXPECT_EQ(CombatRuntimeTestAccess::FateTarget(r, nullptr, &c, nullptr, true), &d);
    // With d, c and a left out, b is the last living monster. This is how a gift with several hits
    // can walk down the lane without striking anyone twice.
    EXPECT_EQ(CombatRuntimeTestAccess::FateTarget(r, &d, &c, &a, true), &b);
    EXPECT_EQ(CombatRuntimeTestAccess::FateTarget(r, &b, &a, nullptr, false), &c);
    lane.Place(10.0f).IsTargetable = false;
    EXPECT_EQ(CombatRuntimeTestAccess::FateTarget(r, &d, &c, &b, false), &a);
}

// A star status replaces an equal or weaker star status of the same kind and is refused by a
// stronger one. The duration is 2 seconds before resistance.
TEST(StarFate, StarStatusesRefuseOnlyAStrongerOne) {
    using K = Records::StatusEffectKind;
    FateLane lane({Hero("h")}, {{0, 1, "h", 1}}, Ranks("h", 5));
    Battle::EnemyRuntime& e = lane.Place(50.0f);
    ASSERT_TRUE(CombatRuntimeTestAccess::ApplyStarStatus(e, K::Slow, 0.8f));
    std::vector<Battle::StatusEffectCollection::PeriodicTick> ticks;
    // Uses up half a second, leaving 1.5. Otherwise the 2.0 checked below would prove nothing
    // about a refresh.
    e.StatusEffects.Advance(0.5f, ticks);
    // The same strength is applied again and refreshes the clock.
    EXPECT_TRUE(CombatRuntimeTestAccess::ApplyStarStatus(e, K::Slow, 0.8f));
    // The second application has to renew the existing entry and not add another beside it.
    ASSERT_EQ(e.StatusEffects.Active().size(), 1u);
    EXPECT_FLOAT_EQ(e.StatusEffects.Active()[0].Remaining, 2.0f);
    EXPECT_EQ(e.StatusEffects.Active()[0].RefreshRule, Records::StatusRefreshRule::Refresh);
    // A weaker slow (a higher multiplier) is refused, a stronger one taken.
    EXPECT_FALSE(CombatRuntimeTestAccess::ApplyStarStatus(e, K::Slow, 0.9f));
    EXPECT_FLOAT_EQ(StarStatus(e, K::Slow), 0.8f);
    // A slow keeps a share of the speed, so 0.7 is stronger than 0.8. Comparing slows like the
    // other kinds would let weak ones overwrite strong ones.
    EXPECT_TRUE(CombatRuntimeTestAccess::ApplyStarStatus(e, K::Slow, 0.7f));
    EXPECT_FLOAT_EQ(StarStatus(e, K::Slow), 0.7f);
    // Every other kind: the larger magnitude is the stronger.
    EXPECT_TRUE(CombatRuntimeTestAccess::ApplyStarStatus(e, K::Vulnerable, 0.05f));
    // 0.03 is refused while 0.05 is active, and the refusal must leave the stronger one in place;
    // the equal 0.05 that follows is accepted again.
    EXPECT_FALSE(CombatRuntimeTestAccess::ApplyStarStatus(e, K::Vulnerable, 0.03f));
    EXPECT_TRUE(CombatRuntimeTestAccess::ApplyStarStatus(e, K::Vulnerable, 0.05f));
    // A status from another source is not compared.
    Battle::EnemyRuntime& other = lane.Place(40.0f);
    // A slow of 0.1 is far stronger than 0.9, so the star status would be refused if sources were
    // mixed in the comparison.
    Give(other, K::Slow, 0.1f);
    EXPECT_TRUE(CombatRuntimeTestAccess::ApplyStarStatus(other, K::Slow, 0.9f));
    // Resistance shortens the star status; full resistance and death refuse it.
    Battle::EnemyRuntime& tough = lane.Place(30.0f);
    tough.StatusResistance = 0.5f;
    EXPECT_TRUE(CombatRuntimeTestAccess::ApplyStarStatus(tough, K::ArmorBreak, 3.0f));
    // The duration is scaled by what resistance leaves: 2 * (1 - 0.5) = 1 second. At a resistance
    // of 1 no time remains, so the status is refused outright.
    EXPECT_FLOAT_EQ(tough.StatusEffects.Active()[0].Remaining, 1.0f);
    tough.StatusResistance = 1.0f;
    EXPECT_FALSE(CombatRuntimeTestAccess::ApplyStarStatus(tough, K::Vulnerable, 0.1f));
    Battle::EnemyRuntime& dead = lane.Place(20.0f);
    dead.Hp = 0.0f;
    dead.Dead = true;
    EXPECT_FALSE(CombatRuntimeTestAccess::ApplyStarStatus(dead, K::Slow, 0.5f));
    EXPECT_TRUE(dead.StatusEffects.Active().empty());
}

// A tier t raised by the session lights bit t - 1, provided that it lies from 1 up to the hero's
// rank.
TEST(StarFate, AuthoredStarsAreCutToTheRank) {
    FateLane lane({Hero("arc")}, {{4, 1, "arc", 1}}, Ranks("arc", 2));
    const UnitDefinitionPtr hero = lane.At(4).Definition;
    // Rank 2 lets tiers 1 and 2 through as masks 1 and 2, in separate events. Tiers 3 and 5 are
    // above the rank. The values 0, 6, -1 and 40 are no tiers at all, and the range has to be
    // checked before the shift, since shifting a 32-bit integer by a negative amount or by 32 or
    // more is undefined.
    for (int32_t tier : {1, 2, 3, 5, 0, 6, -1, 40}) lane.session->AuthoredStarActivated.Raise(hero, 4, tier);
    // A valid tier with no slot is dropped too, as there is no place on the board to show it.
    lane.session->AuthoredStarActivated.Raise(hero, -1, 1);
    EXPECT_EQ(lane.stars, (std::vector<Star>{{"arc", 4, 1}, {"arc", 4, 2}}));
}

// The lowest slot number decides, not the order of placement: the units at 7 and 3 give one event
// at 3. Rank 0 lights nothing, and neither does a board without the hero, even at rank 3.
TEST(StarFate, FirstStarShowsOnTheLowestSlotOfTheHero) {
    struct Case {
        int32_t rank;
        Board board;
        std::vector<Star> expected;
    };
    const std::vector<Case> cases = {
        {1, {{7, 1, "hunter-x", 1}, {3, 2, "hunter-x", 1}}, {{"hunter-x", 3, 1}}},
        {0, {{7, 1, "hunter-x", 1}}, {}},
        {3, {{7, 1, "arc", 1}}, {}},
    };
    for (const Case& c : cases) {
        FateLane lane({Hero("hunter-x"), Hero("arc")}, c.board, Ranks("hunter-x", c.rank));
        lane.runtime->ApplySwiftBlade(1);
        EXPECT_EQ(lane.stars, c.expected) << c.rank;
    }
}

// Some heroes have stars that are lit simply by being on the board. They are reported when
// ScheduleAttacks first finds the unit in a slot, and the mask is cut to the rank.
TEST(StarFate, HeroesWithLitStarsLightThemOnArrival) {
    struct Case {
        const char* hero;
        int32_t rank;
        int32_t expected;
    };
    // The cut keeps the lowest rank bits. For "pursue" 22 is 2 | 4 | 16, and at rank 2 that leaves
    // 22 & 3 = 2. For "syl" 16 is node V, so rank 4 leaves 16 & 15 = 0 and no event is raised.
    const Case cases[] = {
        {"syl", 5, 16},     {"syl", 4, 0},      {"mint", 3, 7},     {"mint", 0, 0},    {"taiji", 5, 12},
        {"growth", 1, 1},   {"pursue", 5, 22},  {"pursue", 2, 2},   {"moonfan", 3, 4}, {"snowbell", 5, 21},
        {"ruzezire", 5, 2}, {"starfall", 3, 2}, {"starfall", 1, 0}, {"arc", 5, 0},     {"bloom", 5, 0},
    };
    for (const Case& c : cases) {
        FateLane lane({Hero(c.hero)}, {{3, 1, c.hero, 1}}, Ranks(c.hero, c.rank));
        lane.runtime->ScheduleAttacks(0.0f);
        // The second call sees the same unit in the same slot and must not report it again.
        lane.runtime->ScheduleAttacks(0.0f);
        EXPECT_EQ(lane.stars, (c.expected == 0 ? std::vector<Star>{} : std::vector<Star>{{c.hero, 3, c.expected}}))
            << c.hero << " " << c.rank;
    }
    // Moving to another slot is an arrival there.
    FateLane lane({Hero("mint")}, {{3, 1, "mint", 1}}, Ranks("mint", 5));
    lane.runtime->ScheduleAttacks(0.0f);
    // The runtime id stays 1 and the slot alone changes, so an arrival has to be remembered by
    // slot as well as by unit.
    Battle::TestSupport::Arrange(*lane.session, {{8, 1, "mint", 1}});
    lane.runtime->ScheduleAttacks(0.0f);
    EXPECT_EQ(lane.stars, (std::vector<Star>{{"mint", 3, 31}, {"mint", 8, 31}}));
}

// The event belongs to the change from unlinked to linked, not to the linked state. The runtime
// therefore has to remember the last state it saw, and a link that was lost can light the stars
// once more.
TEST(StarFate, BloomLightsOnceWhileLinked) {
    for (int32_t rank : {5, 2}) {
        const int32_t mask = rank == 5 ? 31 : 3;
        FateLane lane({Hero("bloom"), Hero("x")}, {{6, 1, "bloom", 1}}, Ranks("bloom", rank));
        // Arranging the board reports nothing by itself in these steps. The change is noticed at
        // the next ScheduleAttacks, so a board that must be seen needs that call before the next
        // one replaces it.
        const auto look = [&](Board board) {
            Battle::TestSupport::Arrange(*lane.session, std::move(board));
            lane.runtime->ScheduleAttacks(0.0f);
        };
        look({{6, 1, "bloom", 1}});
        EXPECT_TRUE(lane.stars.empty());
        look({{6, 1, "bloom", 1}, {7, 2, "x", 1}});
        EXPECT_EQ(lane.stars, (std::vector<Star>{{"bloom", 6, mask}}));
        // Still linked: a second neighbour, a diagonal unit or nothing new lights nothing.
        look({{6, 1, "bloom", 1}, {7, 2, "x", 1}, {5, 3, "x", 1}});
        look({{6, 1, "bloom", 1}, {7, 2, "x", 1}, {5, 3, "x", 1}, {0, 4, "x", 1}});
        lane.runtime->ScheduleAttacks(0.0f);
        EXPECT_EQ(lane.stars.size(), 1u);
        // Lost, then found again.
        look({{6, 1, "bloom", 1}, {0, 4, "x", 1}});
        look({{6, 1, "bloom", 1}, {0, 4, "x", 1}, {11, 5, "x", 1}});
        EXPECT_EQ(lane.stars, (std::vector<Star>{{"bloom", 6, mask}, {"bloom", 6, mask}}));
    }
}

TEST(StarFate, WhiteCraneLightsTheTaijiFirstStarWhenItForms) {
    FateLane lane({Hero("taiji")}, {{0, 1, "taiji", 1}}, Ranks("taiji", 5));
    lane.runtime->ScheduleAttacks(0.0f);
    EXPECT_EQ(lane.stars, (std::vector<Star>{{"taiji", 0, 12}}));
    lane.stars.clear();
    Battle::TestSupport::Arrange(*lane.session, {{0, 1, "taiji", 1}, {1, 2, "taiji", 1}});
    lane.runtime->ScheduleAttacks(0.0f);
    lane.runtime->ScheduleAttacks(0.0f);
    // The new unit's arrival comes first, then the pair from the lower slot up. Slot 0 reports no
    // second arrival, and the repeated call adds nothing.
    EXPECT_EQ(lane.stars, (std::vector<Star>{{"taiji", 1, 12}, {"taiji", 0, 1}, {"taiji", 1, 1}}));
    lane.stars.clear();
    // The second unit moves to slot 2, which is an arrival there and also breaks the pair. Going
    // back to slot 1 is one more arrival and forms the pair again, hence four events.
    Battle::TestSupport::Arrange(*lane.session, {{0, 1, "taiji", 1}, {2, 2, "taiji", 1}});
    lane.runtime->ScheduleAttacks(0.0f);
    Battle::TestSupport::Arrange(*lane.session, {{0, 1, "taiji", 1}, {1, 2, "taiji", 1}});
    lane.runtime->ScheduleAttacks(0.0f);
    EXPECT_EQ(lane.stars, (std::vector<Star>{{"taiji", 2, 12}, {"taiji", 1, 12}, {"taiji", 0, 1}, {"taiji", 1, 1}}));
}

// AuthoredFateMask adds up the bits that a hero's own mechanic earns on one hit. It is called
// directly with a hand-made shot, and rank 5 keeps the rank cut from hiding a bit.
TEST(StarFate, HitStarsOfTheHerosOwnMechanics) {
    struct Case {
        const char* name;
        UnitPtr hero;
        bool critical;
        std::function<void(Battle::ProjectileRuntime&, Battle::EnemyRuntime&)> setup;
        // The bits add up by what happened in the hit. For "ruzezire" a plain hit is 1, a critical
        // one 1 | 2 | 8 = 11, and a slowing one 1 | 16 = 17. For "moonfan" a critical hit is 1 |
        // 16 = 17, and the shatter flag adds 2 to make 19.
        int32_t expected;
    };
    const auto nothing = [](Battle::ProjectileRuntime&, Battle::EnemyRuntime&) {};
    const auto slows = [](Battle::ProjectileRuntime& p, Battle::EnemyRuntime&) { p.SlowDuration = 1.0f; };
    const std::vector<Case> cases = {
        {"taiji", Hero("taiji"), false, nothing, 16},
        {"ruzezire", Hero("ruzezire"), false, nothing, 1},
        {"ruzezire critical", Hero("ruzezire"), true, nothing, 11},
        {"ruzezire slowing", Hero("ruzezire"), false, slows, 17},
        {"ruzezire slowing an immune monster", Hero("ruzezire"), true,
         [](Battle::ProjectileRuntime& p, Battle::EnemyRuntime& e) {
             p.SlowDuration = 1.0f;
             // Full status resistance means that the slow can't take hold, so bit 16 is missing
             // although the shot carries a slow duration.
             e.StatusResistance = 1.0f;
         },
         11},
        {"moonfan", Hero("moonfan"), false, nothing, 0},
        {"moonfan critical", Hero("moonfan"), true, nothing, 17},
        {"moonfan shatter", Hero("moonfan"), true,
         [](Battle::ProjectileRuntime& p, Battle::EnemyRuntime&) { p.MoonfanResistanceZero = true; }, 19},
        {"snowbell critical on a slowed monster", Hero("snowbell"), true,
         [](Battle::ProjectileRuntime&, Battle::EnemyRuntime& e) { e.SlowMultiplier = 0.5f; }, 10},
        {"snowbell critical", Hero("snowbell"), true, nothing, 0},
        {"legendary effect applied", WithMechanic("anylegend", UnitMechanicKind::TidalPulse), false,
         [](Battle::ProjectileRuntime& p, Battle::EnemyRuntime&) { p.LegendaryEffectApplied = true; }, 2},
        {"legendary effect not applied", WithMechanic("anylegend", UnitMechanicKind::TidalPulse), false, nothing, 0},
        {"eclipse on a living monster", WithMechanic("eclipse", UnitMechanicKind::EclipseCorrosion), false, nothing, 2},
        {"eclipse on an immune monster", WithMechanic("eclipse", UnitMechanicKind::EclipseCorrosion), false,
         [](Battle::ProjectileRuntime&, Battle::EnemyRuntime& e) { e.StatusResistance = 1.0f; }, 0},
        {"dragonvein accent", WithMechanic("dragonvein", UnitMechanicKind::DragonFormation), false,
         [](Battle::ProjectileRuntime& p, Battle::EnemyRuntime&) { p.AccentAtImpact = true; }, 2},
        {"dragonvein plain", WithMechanic("dragonvein", UnitMechanicKind::DragonFormation), false, nothing, 0},
        {"judicator boss", WithMechanic("judicator", UnitMechanicKind::BossJudgement), false,
         [](Battle::ProjectileRuntime&, Battle::EnemyRuntime& e) {
             // The definition is swapped after the shot was built, so the boss check has to read
             // the target at the hit and not something stored in the projectile.
             e.Definition = Enemy("boss", Battle::EnemyKind::Boss);
         },
         2},
        {"judicator mob", WithMechanic("judicator", UnitMechanicKind::BossJudgement), false, nothing, 0},
        {"nightveil powered", WithMechanic("nightveil", UnitMechanicKind::NightAmbush), false,
         [](Battle::ProjectileRuntime& p, Battle::EnemyRuntime&) { p.ShowPoweredHit = true; }, 2},
        {"eclipse without a legendary mechanic", WithMechanic("eclipse", UnitMechanicKind::Scorch), false, nothing, 0},
        {"plain", Hero("arc"), true, nothing, 0},
    };
    for (const Case& c : cases) {
        FateLane lane({c.hero}, {{0, 1, c.hero->Id(), 1}}, Ranks(c.hero->Id(), 5));
        Battle::EnemyRuntime& target = lane.Place(50.0f);
        Battle::ProjectileRuntime shot = lane.Shot(0, target, c.critical);
        // Runs last, so its edits to the shot and the target are what the mask sees.
        c.setup(shot, target);
        EXPECT_EQ(CombatRuntimeTestAccess::AuthoredFateMask(*lane.runtime, shot, target), c.expected) << c.name;
    }
}

// The mask 12 that this hero earns on arrival doesn't show up, because Fire lands a shot without
// going through ScheduleAttacks. At rank 4 the hit star is cut to 16 & 15 = 0, and an empty mask
// raises no event.
TEST(StarFate, HitsLightTheNodesAndTheAuthoredStarsTogether) {
    // "taiji" has no page; its own hit star is 16, cut to its rank.
    for (int32_t rank : {5, 4}) {
        FateLane lane({Hero("taiji")}, {{2, 1, "taiji", 1}}, Ranks("taiji", rank));
        lane.Fire(2, lane.Place(50.0f));
        EXPECT_EQ(lane.stars, (rank == 5 ? std::vector<Star>{{"taiji", 2, 16}} : std::vector<Star>{})) << rank;
    }
}

// A rank change has no struck monster, so the gifts begin with the foremost one. The nodes act in
// order, and together they raise one star event.
TEST(StarFate, RankChangeNodesActWithTheAttackBeforeTheChange) {
    // "growth": Grow nodes are Lead 65 (rank 2), Control 20 (rank 4) and Wave 80 (rank 5).
    struct Case {
        int32_t rank;
        int32_t expectedMask;
        size_t expectedHits;
    };
    // Rank 5 lights all three Grow nodes, 2 | 8 | 16 = 26, and gives 1 Lead hit plus 3 Wave hits;
    // Control slows without damage. Rank 3 reaches the Lead node alone, and rank 1 none.
    for (const Case& c : {Case{5, 2 | 8 | 16, 4}, Case{3, 2, 1}, Case{1, 0, 0}}) {
        FateLane lane({Hero("growth")}, {{0, 1, "growth", 1}}, Ranks("growth", c.rank));
        Battle::EnemyRuntime& front = lane.Place(40.0f);
        Battle::EnemyRuntime& second = lane.Place(30.0f);
        Battle::EnemyRuntime& third = lane.Place(20.0f);
        const UnitDefinitionPtr hero = lane.At(0).Definition;
        CombatRuntimeTestAccess::ResolveFateChange(*lane.runtime, hero, 1, 2, 0, Battle::FateCondition::Grow);
        EXPECT_EQ(lane.stars,
                  (c.expectedMask == 0 ? std::vector<Star>{} : std::vector<Star>{{"growth", 0, c.expectedMask}}))
            << c.rank;
        ASSERT_EQ(lane.damage.size(), c.expectedHits) << c.rank;
        if (c.rank == 5) {
            // Lead comes before Wave, so the front monster is hit twice before the second and
            // third are reached.
            const std::vector<int32_t> order{front.RuntimeId, front.RuntimeId, second.RuntimeId, third.RuntimeId};
            for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(lane.damage[i].TargetRuntimeId, order[i]);
            EXPECT_FLOAT_EQ(StarStatus(third, Records::StatusEffectKind::Slow), 0.8f);
        }
        if (c.expectedHits > 0) {
            // The expected attack is resolved at star level 2, the level before the change, and
            // then raised by the hero's constellation multiplier. Lead 65 gives the skill ratio
            // 0.65.
            const float attack =
                lane.session->ResolveAttack(hero.get(), 2, 1) * lane.session->ConstellationAttackMultiplier("growth");
            EXPECT_FLOAT_EQ(lane.damage[0].AppliedAmount, lane.Resolve(CombatRuntimeTestAccess::CreateDamageRequest(
                                                              *lane.runtime, attack, 0.65f, false, 1.0f, 1.0f, 1.0f,
                                                              1.0f, front, Records::DamageElement::Neutral, 1.0f)));
        }
        // A hit condition never acts at a rank change.
        CombatRuntimeTestAccess::ResolveFateChange(*lane.runtime, hero, 1, 2, 0, Battle::FateCondition::Merge);
        EXPECT_EQ(lane.damage.size(), c.expectedHits);
    }
}

// Only the session is called here, so the runtime has to learn of the merge through the session
// and then run the nodes of the catalyst.
TEST(StarFate, CatalystMergesSetOffTheMergeNodes) {
    // "rankcatalyst": Merge nodes are Control 15 (rank 2), Lead 75 (rank 3) and Wave 58 (rank 5).
    auto catalyst = Battle::TestSupport::Hero("rankcatalyst", 10, 1, Units::UnitMergeKind::RankCatalyst);
    FateLane lane({Hero("ember"), catalyst}, {{0, 1, "rankcatalyst", 2}, {1, 2, "ember", 2}}, Ranks("rankcatalyst", 5));
    // Four monsters give room for the reach of three that Control and Wave have. The 4 hits
    // expected below are 1 from Lead and 3 from Wave.
    for (float p : {40.0f, 30.0f, 20.0f, 10.0f}) lane.Place(p);
    ASSERT_EQ(lane.session->TryMerge(0, 1), Battle::MergeFailure::None);
    // The event names slot 1, where the merge took place, although the catalyst came from slot 0.
    // The mask is 2 | 4 | 16 = 22.
    EXPECT_EQ(lane.stars, (std::vector<Star>{{"rankcatalyst", 1, 2 | 4 | 16}}));
    ASSERT_EQ(lane.damage.size(), 4u);
    for (const auto& e : lane.damage) {
        EXPECT_EQ(e.AbilityId, "rankcatalyst.star-fate");
        // The hits are credited to the runtime id of the catalyst, which is 1, and not to unit 2
        // that it was merged onto.
        EXPECT_EQ(e.SourceRuntimeId, 1);
    }
}

TEST(StarFate, TimedGrowthSetsOffTheGrowNodes) {
    auto growth = WithMechanic("growth", UnitMechanicKind::TimedRankGrowth);
    auto mint = WithMechanic("mint", UnitMechanicKind::TimedRankGrowth);
    {
        FateLane lane({growth, Hero("arc")}, {{0, 1, "growth", 2}}, Ranks("growth", 3));
        lane.Place(40.0f);
        ASSERT_TRUE(CombatRuntimeTestAccess::TriggerTimedRankGrowth(*lane.runtime, lane.session->Board()[0]));
        EXPECT_EQ(lane.stars, (std::vector<Star>{{"growth", 0, 2}}));
        ASSERT_EQ(lane.damage.size(), 1u);
        // Star level 2 is written out because the growth has already happened by now, and the hit
        // must use the attack from before it.
        const float attack =
            lane.session->ResolveAttack(growth.get(), 2, 1) * lane.session->ConstellationAttackMultiplier("growth");
        EXPECT_FLOAT_EQ(lane.damage[0].AppliedAmount,
                        lane.Resolve(CombatRuntimeTestAccess::CreateDamageRequest(
                            *lane.runtime, attack, 0.65f, false, 1.0f, 1.0f, 1.0f, 1.0f, *lane.runtime->Enemies()[0],
                            Records::DamageElement::Neutral, 1.0f)));
    }
    {
        // The lane holds no monsters in this block, so this star lights without anything to
        // strike.
        FateLane lane({mint, Hero("arc")}, {{4, 1, "mint", 2}}, Ranks("mint", 3));
        ASSERT_TRUE(CombatRuntimeTestAccess::TriggerTimedRankGrowth(*lane.runtime, lane.session->Board()[4]));
        EXPECT_EQ(lane.stars, (std::vector<Star>{{"mint", 4, 2}}));
    }
}

// A lane that spawns walking monsters and runs for a while; answers its generator state, damage and
// star events.
struct LaneRun {
    // The generator state after the run. Two runs from the same seed end on the same value when
    // they have drawn the same amount, which makes it a sensitive sign of an extra draw.
    uint64_t random = 0;
    float damage = 0.0f;
    size_t stars = 0;
};

// Runs the full tick instead of single steps, with walking monsters and without the zero critical
// rate of FateLane, so any additional use of the random generator would show in the result.
LaneRun RunLane(const std::string& hero, int32_t rank) {
    auto session = std::make_shared<Battle::BattleSession>(NormalOnlyRules(), Roster{Hero(hero)}, 7, nullptr, nullptr,
                                                           Ranks(hero, rank));
    Battle::TestSupport::Arrange(*session, {{0, 1, hero, 1}, {1, 2, hero, 1}});
    CombatRuntime runtime(session, Pool({Enemy("walker", Battle::EnemyKind::Normal, 300.0f, 0.62f)}),
                          Battle::BattleModeId::Endless, 5, nullptr, -1, nullptr, nullptr, nullptr, nullptr,
                          SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 0.5f));
    LaneRun run;
    // Declared after the runtime and the counter, so it is destroyed before both and the handler
    // can't outlive the variable it writes to.
    auto subscription = runtime.StarFateTriggered.Subscribe(
        [&run](const CombatRuntime::UnitDefinitionPtr&, int32_t, int32_t) { ++run.stars; });
    // 300 ticks of 0.05 seconds make 15 seconds of play.
    for (int i = 0; i < 300; ++i) runtime.Tick(0.05f);
    run.random = runtime.RandomState();
    run.damage = runtime.TotalDamage();
    return run;
}

// A page whose stars are unlit must leave the game exactly as it is for a hero with no page,
// including the random sequence. A single needless draw would shift later rolls and change the
// outcome of a seeded run.
TEST(StarFate, AHeroWithoutLitStarsDrawsNothingMore) {
    // "arc" has a page; "plainhero" has none.
    const LaneRun unlit = RunLane("arc", 0);
    const LaneRun plain = RunLane("plainhero", 5);
    EXPECT_EQ(unlit.stars, 0u);
    EXPECT_EQ(unlit.random, plain.random);
    EXPECT_FLOAT_EQ(unlit.damage, plain.damage);
    // Rules out a run in which nothing was hit, where equal damage would mean little.
    EXPECT_GT(unlit.damage, 0.0f);
    // The same lane with lit stars does light them.
    EXPECT_GT(RunLane("arc", 5).stars, 0u);
}

} // namespace
} // namespace Pelloran::Core::Combat

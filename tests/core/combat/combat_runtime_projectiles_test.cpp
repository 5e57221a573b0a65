/*
 * Checks a projectile's life in the combat runtime: its launch, flight time and critical roll,
 * then its end as a hit, a miss or an invalid shot. A test queues shots through Lane, moves the
 * clock by hand and resolves what has come due. Outcomes are read from the HitResolved events
 * collected in lane.resolved, from the bounded resolution history and from the target's health. A
 * scripted resolver stands in for collision where the verdict must be fixed, and the default one
 * runs where the real path matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/battle_session_test_support.h"
#include "combat_runtime_test_access.h"
#include "combat_test_support.h"
#include "core/combat/hero_flight_geometry.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;

// Counts the questions asked of it and answers what the test says.
class ScriptedResolver final : public Battle::IHitResolver {
public:
    // Mutable because Resolve is const in the interface, yet has to count its calls. A count of
    // zero proves that the runtime settled a shot without asking.
    mutable int32_t asked = 0;
    Records::HitResolution answer = Records::HitResolution::Hit();
    // Ignores both arguments, so distance and timing have no say in the verdict; a test changes
    // answer before the shot comes due.
    Records::HitResolution Resolve(const Battle::ProjectileRuntime*, const Battle::EnemyRuntime*) const override {
        ++asked;
        return answer;
    }
};

// One hero in slot 0 facing hand-placed enemies. Members are destroyed in reverse order, so the
// subscription goes first, while the list it fills and the runtime still exist.
struct Lane {
    std::shared_ptr<Battle::BattleSession> session;
    std::shared_ptr<ScriptedResolver> resolver = std::make_shared<ScriptedResolver>();
    std::unique_ptr<CombatRuntime> runtime;
    std::vector<Records::HitResolvedEvent> resolved;
    Platform::Subscription subscription;

    // With scripted false a null resolver is passed and the runtime falls back to its default.
    // Entries in rules adjust the session's rules, such as the critical rate.
    explicit Lane(UnitPtr hero, bool scripted = true, const json& rules = json::object()) {
        session = Session(NormalOnlyRules(rules), {hero});
        Battle::TestSupport::Arrange(*session, {{0, 1, hero->Id(), 1}});
        // The 11 is the random seed; the critical roll test builds its mirror generator from the
        // same number, so the two must change together.
        runtime = std::make_unique<CombatRuntime>(
            session, Pool({Enemy("idle", Battle::EnemyKind::Normal, 100.0f, 0.0f)}), Battle::BattleModeId::Endless, 11,
            nullptr, -1, nullptr, nullptr,
            scripted ? std::static_pointer_cast<const Battle::IHitResolver>(resolver) : nullptr, nullptr,
            SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1000.0f));
        // The listener captures this, so a Lane has to stay at the address where it was built.
        subscription =
            runtime->HitResolved.Subscribe([this](const Records::HitResolvedEvent& e) { resolved.push_back(e); });
    }

    // Slot 0 is filled in the constructor, which makes the dereference valid for as long as the
    // board is left as arranged.
    const Battle::BoardUnit& Unit() const { return *session->Board()[0]; }

    // Returns the runtime's own enemy, so a test can mark it dead or escaped while a shot is in
    // flight. Progress is on a scale of 0 to 100.
    Battle::EnemyRuntime& Place(float progress, float hp = 1000.0f) {
        EXPECT_TRUE(
            runtime->SpawnEnemy(1.0f, true, nullptr, 0, Enemy("target", Battle::EnemyKind::Normal, 100.0f, 0.0f)));
        Battle::EnemyRuntime& e = *runtime->Enemies().back();
        e.Hp = e.MaxHp = hp;
        e.Progress = progress;
        return e;
    }

    // Launches from slot 0 at the current clock time. No time passes here, so several calls in a
    // row share one launch moment.
    void Queue(const Battle::EnemyRuntime& target, float attack = 50.0f, bool echo = false, float extraDelay = 0.0f) {
        CombatRuntimeTestAccess::QueueProjectile(*runtime, Unit(), 0, &target, attack,
                                                 {.ExtraDelay = extraDelay, .Echo = echo});
    }

    // Moves the clock in one jump and then resolves projectiles. Enemy movement is not run, so
    // targets stay where they were placed.
    void Advance(float seconds) {
        CombatRuntimeTestAccess::SetElapsedSeconds(*runtime, runtime->ElapsedSeconds() + seconds);
        runtime->ResolveProjectiles();
    }
};

// Flight time is the hero's travel time but at least 0.01 s, so 0 and 0.001 both become 0.01. An
// echo doubles the travel and adds the extra delay: 2 x 0.3 + 0.08 = 0.68.
TEST(CombatRuntimeProjectiles, FlightTimeHasAFloor) {
    struct Case {
        float travel;
        bool echo;
        float extra;
        float expected;
    };
    const Case cases[] = {
        {0.45f, false, 0.0f, 0.45f},
        {0.001f, false, 0.0f, 0.01f},
        {0.3f, true, 0.08f, 2.0f * 0.3f + 0.08f},
        {0.0f, false, 0.0f, 0.01f},
    };
    for (const Case& c : cases) {
        auto hero = Hero("nova");
        EditCombat(*hero, [&](HeroCombat& edit) { edit.travel = c.travel; });
        Lane lane(hero);
        const Battle::EnemyRuntime& target = lane.Place(20.0f);
        lane.Queue(target, 50.0f, c.echo, c.extra);
        ASSERT_EQ(CombatRuntimeTestAccess::Projectiles(*lane.runtime).size(), 1u);
        const Battle::ProjectileRuntime& p = CombatRuntimeTestAccess::Projectiles(*lane.runtime)[0];
        EXPECT_FLOAT_EQ(p.TravelSeconds, c.expected) << c.travel;
        EXPECT_EQ(p.ImpactAt, p.SpawnAt + p.TravelSeconds);
        EXPECT_EQ(p.TargetEnemyRuntimeId, target.RuntimeId);
        EXPECT_EQ(p.HitRadius, target.HitRadius);
        // The shot stores the target's progress as a fraction of the path, so 20 becomes 0.2.
        EXPECT_EQ(p.PreviousTargetPathProgress, 0.2f);
    }
}

// A listener may subscribe and read, never raise: the lane alone reports its shots.
template <class E, class... Args>
concept Raisable = requires(const E& event, Args... args) {
    // If Raise is missing or not accessible from here, the concept is simply false and the build
    // goes on, which lets the assertions below demand that outsiders cannot call it.
    event.Raise(args...);
};
static_assert(!Raisable<decltype(CombatRuntime::ProjectileLaunched), const Battle::ProjectileRuntime&>);
static_assert(!Raisable<decltype(CombatRuntime::HitResolved), const Records::HitResolvedEvent&>);

TEST(CombatRuntimeProjectiles, ListenersHearEachShotOnceItsStateIsFinal) {
    Lane lane(Hero("nova"));
    const Battle::EnemyRuntime& target = lane.Place(20.0f);
    std::vector<int32_t> launched;
    std::vector<int32_t> newestAtResolution;
    // Compares addresses, not just ids: the listener must receive the stored projectile itself,
    // already at the end of the list.
    const Platform::Subscription launches =
        lane.runtime->ProjectileLaunched.Subscribe([&](const Battle::ProjectileRuntime& p) {
            // The shot is already in the lane's list, its fields set.
            ASSERT_FALSE(lane.runtime->Projectiles().empty());
            EXPECT_EQ(&lane.runtime->Projectiles().back(), &p);
            EXPECT_EQ(p.TargetEnemyRuntimeId, target.RuntimeId);
            launched.push_back(p.RuntimeId);
        });
    // Reads the history from inside the event, which shows that the record is written before
    // listeners are told.
    const Platform::Subscription hits = lane.runtime->HitResolved.Subscribe([&](const Records::HitResolvedEvent&) {
        newestAtResolution.push_back(lane.runtime->RecentProjectileResolutions().back().ProjectileRuntimeId);
    });
    lane.Queue(target);
    lane.Queue(target);
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_LT(launched[0], launched[1]);
    // Long enough for both shots to come due in a single step, so the checks below also fix that
    // they resolve in launch order.
    lane.Advance(5.0f);
    ASSERT_EQ(lane.resolved.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(lane.resolved[i].ProjectileRuntimeId, launched[i]);
        EXPECT_EQ(newestAtResolution[i], launched[i]);
    }
    EXPECT_TRUE(lane.runtime->Projectiles().empty());
}

// A second generator with the same seed is advanced once per shot and must stay in step. The draw
// happens even at a chance of 0 or 1; skipping it there would shift later random results.
TEST(CombatRuntimeProjectiles, EveryShotDrawsOneCriticalRoll) {
    for (float chance : {0.0f, 1.0f, 0.5f}) {
        Lane lane(Hero("nova"), true, {{"baseCritRate", chance}});
        const Battle::EnemyRuntime& target = lane.Place(20.0f);
        Battle::DeterministicRandomProvider mirror(11);
        // Also shows that building the lane and placing the enemy consumed no random numbers, so
        // the mirror starts level with the runtime.
        ASSERT_EQ(mirror.State(), lane.runtime->RandomState());
        for (int i = 0; i < 3; ++i) {
            lane.Queue(target);
            // The roll is a strict comparison, so a chance of 0 cannot produce a critical hit.
            const bool critical = mirror.NextDouble() < static_cast<double>(chance);
            EXPECT_EQ(lane.runtime->RandomState(), mirror.State()) << chance;
            EXPECT_EQ(CombatRuntimeTestAccess::Projectiles(*lane.runtime).back().Critical, critical) << chance;
        }
    }
}

TEST(CombatRuntimeProjectiles, AConfirmedHitDealsItsDamageAndSlows) {
    auto hero = Hero("frost");
    EditCombat(*hero, [&](HeroCombat& edit) {
        edit.slow = 0.5f;
        edit.slowSeconds = 2.0f;
    });
    // Uses the default resolver, so the hit is confirmed by the real check and not by a scripted
    // answer.
    Lane lane(hero, false);
    Battle::EnemyRuntime& target = lane.Place(20.0f);
    lane.Queue(target, 50.0f);
    // At 0.1 s the shot is still in flight: it stays queued and nothing is reported. The next step
    // brings the clock to 0.5, past its flight time.
    lane.Advance(0.1f);
    ASSERT_EQ(CombatRuntimeTestAccess::Projectiles(*lane.runtime).size(), 1u);
    EXPECT_TRUE(lane.resolved.empty());
    lane.Advance(0.4f);
    EXPECT_TRUE(CombatRuntimeTestAccess::Projectiles(*lane.runtime).empty());
    ASSERT_EQ(lane.resolved.size(), 1u);
    EXPECT_EQ(lane.resolved[0].Resolution.Kind, Records::HitResolutionKind::Confirmed);
    EXPECT_LT(target.Hp, 1000.0f);
    EXPECT_TRUE(target.StatusEffects.Has(Records::StatusEffectKind::Slow));
    ASSERT_EQ(CombatRuntimeTestAccess::RecentProjectileResolutions(*lane.runtime).size(), 1u);
    const Records::ProjectileResolutionSnapshot& r =
        CombatRuntimeTestAccess::RecentProjectileResolutions(*lane.runtime)[0];
    EXPECT_EQ(r.Kind, Records::HitResolutionKind::Confirmed);
    EXPECT_EQ(r.SourceUnitRuntimeId, 1);
    // A confirmed hit has covered its whole flight, so the fraction is 1, and the recorded time
    // matches the clock after both steps.
    EXPECT_EQ(r.FlightFraction, 1.0f);
    EXPECT_EQ(r.ResolvedAt, 0.5f);
    EXPECT_EQ(r.TargetEnemyRuntimeId, target.RuntimeId);
    EXPECT_EQ(lane.runtime->DamageEvents().Count(), 1);
}

TEST(CombatRuntimeProjectiles, AShotWhoseTargetIsGoneIsInvalid) {
    Lane lane(Hero("nova"));
    Battle::EnemyRuntime& target = lane.Place(20.0f);
    lane.Queue(target);
    // Marked dead while the shot is in flight. The shot ends at the next step instead of waiting
    // for its impact time, and the resolver is not consulted.
    target.Dead = true;
    lane.Advance(0.1f);
    EXPECT_EQ(lane.resolver->asked, 0);
    ASSERT_EQ(lane.resolved.size(), 1u);
    EXPECT_EQ(lane.resolved[0].Resolution.Kind, Records::HitResolutionKind::TargetInvalid);
    EXPECT_EQ(lane.resolved[0].Resolution.Reason, "target-unavailable");
    EXPECT_TRUE(CombatRuntimeTestAccess::Projectiles(*lane.runtime).empty());
}

// A miss still uses up the shot and raises an event, but leaves the target's health exactly as it
// was.
TEST(CombatRuntimeProjectiles, AMissLeavesNoDamage) {
    Lane lane(Hero("nova"));
    lane.resolver->answer = Records::HitResolution::Miss("path-sweep-completed-without-collision");
    Battle::EnemyRuntime& target = lane.Place(20.0f);
    lane.Queue(target);
    lane.Advance(1.0f);
    ASSERT_EQ(lane.resolved.size(), 1u);
    EXPECT_EQ(lane.resolved[0].Resolution.Kind, Records::HitResolutionKind::Missed);
    EXPECT_EQ(target.Hp, 1000.0f);
    EXPECT_TRUE(CombatRuntimeTestAccess::Projectiles(*lane.runtime).empty());
}

TEST(CombatRuntimeProjectiles, RetiringDropsShotsAtMissingTargets) {
    Lane lane(Hero("nova"));
    Battle::EnemyRuntime& gone = lane.Place(20.0f);
    const Battle::EnemyRuntime& stays = lane.Place(30.0f);
    lane.Queue(gone);
    lane.Queue(stays);
    // No clock step follows, so it is the cleanup that drops this shot. It is reported as invalid
    // and not silently removed, while the shot at the other enemy flies on.
    gone.Escaped = true;
    lane.runtime->CleanupAndReward();
    ASSERT_EQ(CombatRuntimeTestAccess::Projectiles(*lane.runtime).size(), 1u);
    EXPECT_EQ(CombatRuntimeTestAccess::Projectiles(*lane.runtime)[0].TargetEnemyRuntimeId, stays.RuntimeId);
    ASSERT_EQ(lane.resolved.size(), 1u);
    EXPECT_EQ(lane.resolved[0].Resolution.Kind, Records::HitResolutionKind::TargetInvalid);
}

TEST(CombatRuntimeProjectiles, TheHistoryKeepsTheLast256Resolutions) {
    Lane lane(Hero("nova"));
    // Misses keep the target alive. Hits could kill it partway through, and the remaining shots
    // would then end as invalid.
    lane.resolver->answer = Records::HitResolution::Miss("miss");
    Battle::EnemyRuntime& target = lane.Place(20.0f);
    for (int i = 0; i < 257; ++i) lane.Queue(target);
    lane.Advance(1.0f);
    const auto& history = CombatRuntimeTestAccess::RecentProjectileResolutions(*lane.runtime);
    ASSERT_EQ(history.size(), 256u);
    // Ids run from 1 to 257, one more than the history holds, so the oldest record gives way and
    // the range becomes 2 to 257.
    EXPECT_EQ(history.front().ProjectileRuntimeId, 2);
    EXPECT_EQ(history.back().ProjectileRuntimeId, 257);
    int32_t expected = 2;
    // Walks the history from front to back to check that it stays in order after the oldest record
    // was dropped.
    for (const auto& record : history) EXPECT_EQ(record.ProjectileRuntimeId, expected++);
    EXPECT_EQ(history[255].ProjectileRuntimeId, 257);
    // The limit applies to the stored history alone; listeners still heard all 257 resolutions.
    EXPECT_EQ(lane.resolved.size(), 257u);
}

TEST(CombatRuntimeProjectiles, RangerShotsNeverAskTheResolverAndAlwaysHit) {
    auto ranger = Hero("syl");
    Lane lane(ranger);
    // Set to miss on purpose: a confirmed hit below is possible only if this answer is not used.
    lane.resolver->answer = Records::HitResolution::Miss("never");
    Battle::EnemyRuntime& target = lane.Place(20.0f);
    CombatRuntimeTestAccess::RangerStrike(*lane.runtime, 40.0f, lane.Unit());
    ASSERT_EQ(CombatRuntimeTestAccess::Projectiles(*lane.runtime).size(), 1u);
    EXPECT_TRUE(CombatRuntimeTestAccess::Projectiles(*lane.runtime)[0].IsRangerRain);
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::Projectiles(*lane.runtime)[0].TravelSeconds,
                    CombatRuntimeTestAccess::RangerFallSeconds);
    // The fall lasts longer than 0.5 s, so nothing has landed yet; the further 0.1 s brings it
    // down.
    lane.Advance(0.5f);
    EXPECT_TRUE(lane.resolved.empty());
    lane.Advance(0.1f);
    EXPECT_EQ(lane.resolver->asked, 0);
    ASSERT_EQ(lane.resolved.size(), 1u);
    EXPECT_EQ(lane.resolved[0].Resolution.Kind, Records::HitResolutionKind::Confirmed);
    // The strike's 40 arrives unchanged, 1000 - 40 = 960, and the same amount is added to the
    // ranger's damage total.
    EXPECT_EQ(target.Hp, 960.0f);
    EXPECT_EQ(CombatRuntimeTestAccess::RangerDamageDealt(*lane.runtime), 40.0f);
}

TEST(CombatRuntimeProjectiles, DefaultResolverHitsAStandingTarget) {
    Lane lane(Hero("nova"), false);
    Battle::EnemyRuntime& target = lane.Place(40.0f);
    lane.Queue(target);
    // Splits the flight into two steps, so the default resolver handles a shot that was left in
    // flight once before landing.
    lane.Advance(0.2f);
    lane.Advance(0.3f);
    ASSERT_EQ(lane.resolved.size(), 1u);
    EXPECT_EQ(lane.resolved[0].Resolution.Kind, Records::HitResolutionKind::Confirmed);
    EXPECT_LT(target.Hp, 1000.0f);
}

} // namespace
} // namespace Pelloran::Core::Combat

namespace Pelloran::Core::Combat {
namespace {

// With byDistance set, travel is multiplied by a distance ratio taken from the hero's slot and the
// target's path fraction, here 0.05 and 0.95.
TEST(CombatRuntimeProjectiles, DistanceBasedShotsFlyLongerToFarTargets) {
    auto hero = Hero("far");
    EditCombat(*hero, [&](HeroCombat& edit) {
        edit.byDistance = true;
        edit.travel = 0.5f;
    });
    Lane lane(hero);
    const Battle::EnemyRuntime& near = lane.Place(5.0f);
    const Battle::EnemyRuntime& far = lane.Place(95.0f);
    // The queue order fixes the indexes below: the near shot is 0 and the far shot is 1.
    lane.Queue(near);
    lane.Queue(far);
    // The expected ratios come from a separate session, so its rules and mode have to match those
    // the lane was built with.
    const auto session = Session(NormalOnlyRules());
    const Combat::HeroFlightGeometry geometry(*session, Records::MatchMode::Endless, false, nullptr);
    ASSERT_EQ(CombatRuntimeTestAccess::Projectiles(*lane.runtime).size(), 2u);
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::Projectiles(*lane.runtime)[0].TravelSeconds,
                    0.5f * geometry.DistanceRatio(0, 0.05f));
    EXPECT_FLOAT_EQ(CombatRuntimeTestAccess::Projectiles(*lane.runtime)[1].TravelSeconds,
                    0.5f * geometry.DistanceRatio(0, 0.95f));
    // Guards against a ratio that ignores distance: a constant would satisfy both comparisons
    // above but not this one.
    EXPECT_NE(CombatRuntimeTestAccess::Projectiles(*lane.runtime)[0].TravelSeconds,
              CombatRuntimeTestAccess::Projectiles(*lane.runtime)[1].TravelSeconds);
}

} // namespace
} // namespace Pelloran::Core::Combat

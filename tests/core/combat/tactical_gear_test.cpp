/*
 * Checks how tactical gear modules react to hits, kills and merges: when a trigger holds, which
 * monsters a proc reaches, and what its action does to a monster, the core or the session. Each
 * test builds a lane with one hero, places monsters with known state, then either drives a single
 * stage through the runtime's test access or sends a real shot or merge through the whole path.
 * The scripted generator is the main instrument, because a module draws once its trigger holds, so
 * the draw count reveals the trigger even when nothing procs. Damage is read from the recorded
 * events, and other effects from the monster, lives or session. Draw counts and scripted answers
 * share one counter, so the order in which a test scripts, places and fires matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../battle/battle_session_test_support.h"
#include "combat_runtime_test_access.h"
#include "combat_test_support.h"
#include "core/overclock/overclock_catalog.h"
#include "core/overclock/tactical_gear_rule.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;
using Overclock::GearAction;
using Overclock::GearTarget;
using Overclock::GearTrigger;
using Overclock::OverclockModuleDefinition;
using Overclock::TacticalGearRule;

// Answers the draws a test lists, 0.99 once they run out, and counts them.
class ScriptedRandom final : public Battle::IRandomProvider {
public:
    // Indexed by the total number of draws, not by the number of NextDouble calls, so an integer
    // draw through Next also uses up a position in this list.
    std::vector<double> answers;
    size_t draws = 0;

    // The state is just the draw counter, so restoring an earlier state replays the same answers
    // from that position and also lowers the count that tests read.
    uint64_t State() const override { return draws; }
    int32_t Next(int32_t) override {
        ++draws;
        return 0;
    }
    double NextDouble() override {
        const double value = draws < answers.size() ? answers[draws] : 0.99;
        ++draws;
        return value;
    }
    void RestoreState(uint64_t state) override { draws = static_cast<size_t>(state); }

    // Draws from now on get these answers.
    void Then(std::vector<double> next) {
        // Pads the positions already drawn so that the first new answer lands on the next draw,
        // and drops old answers not yet used. With 3 draws made, Then({0.1}) gives {0.99, 0.99,
        // 0.99, 0.1}, and the fourth draw reads 0.1.
        answers.assign(draws, 0.99);
        answers.insert(answers.end(), next.begin(), next.end());
    }
};

// The rule at the end carries the trigger, target and action under test; the other arguments are
// fixed filler. The chance decides how a test reads the result: the unscripted draw of 0.99 fails
// the default 0.5 but passes 1.0, so a test that needs a proc can pass 1.0 and script nothing.
std::shared_ptr<const OverclockModuleDefinition> Module(std::string id, GearTrigger trigger, GearTarget target,
                                                        GearAction action, float chance = 0.5f) {
    return std::make_shared<const OverclockModuleDefinition>(
        std::move(id), "gear", Overclock::OverclockTier::S, Overclock::OverclockCategory::Attack,
        Overclock::OverclockEffect::Fork, chance, 0.0f, 0.0f, "",
        std::make_shared<const TacticalGearRule>(trigger, target, action, 0));
}

// One hero in slot 0 over an endless lane of standing monsters; the lane's generator is scripted.
struct GearLane {
    // Shared with the runtime, so a test can script and count draws while the runtime consumes
    // them.
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    UnitPtr hero = Hero("gear", 100.0f);
    std::shared_ptr<Battle::BattleSession> session;
    std::unique_ptr<CombatRuntime> runtime;
    // Damage events in the order they were applied. Nothing clears the list, so a test sees
    // everything since the lane was built.
    std::vector<Records::DamageAppliedEvent> events;
    // Declared last so that it is destroyed first, while the event list its callback writes to and
    // the runtime it listens to still exist.
    Platform::Subscription subscription;

    // Loadouts are configured after the hero is on the board and before the runtime is created, so
    // the runtime starts with the session already set up.
    explicit GearLane(std::vector<Records::OverclockLoadout> loadouts = {}) {
        session = Session(NormalOnlyRules(), {hero});
        Battle::TestSupport::Arrange(*session, {{0, 1, hero->Id(), 1}});
        session->ConfigureOverclock(loadouts, false);
        runtime =
            std::make_unique<CombatRuntime>(session, Pool({Enemy("idle", Battle::EnemyKind::Normal, 100.0f, 0.0f)}),
                                            Battle::BattleModeId::Endless, 11, nullptr, -1, nullptr, nullptr, nullptr,
                                            random, SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1000.0f));
        // The callback captures this, so a lane has to stay at the address where it was built and
        // must not be moved.
        subscription = CombatRuntimeTestAccess::DamageApplied(*runtime).Subscribe(
            [this](const Records::DamageAppliedEvent& e) { events.push_back(e); });
        // Discards whatever setup drew, which lets tests compare the counter with absolute numbers
        // such as 0 or 2.
        random->draws = 0;
    }

    const Battle::BoardUnit& Unit() const { return *session->Board()[0]; }

    // Spawning is not under test, so its draws are not counted.
    Battle::EnemyRuntime& Place(float progress, float hp = 1000.0f,
                                Battle::EnemyKind kind = Battle::EnemyKind::Normal) {
        // Saving and restoring the counter also keeps scripted answers aligned: a monster placed
        // after Then does not shift the position of the next answer.
        const size_t draws = random->draws;
        EXPECT_TRUE(runtime->SpawnEnemy(1.0f, true, nullptr, 0, Enemy("target", kind, 100.0f, 0.0f)));
        random->draws = draws;
        // The new monster is the last in the list. Tests hold this reference while they place
        // further monsters.
        Battle::EnemyRuntime& e = *runtime->Enemies().back();
        // Setting both values puts the monster at full health, so a test that wants a wounded one
        // lowers Hp alone afterwards.
        e.Hp = e.MaxHp = hp;
        e.Progress = progress;
        // Without resistance, status durations arrive unscaled; the shield is cleared below so
        // that a hit reaches health unless a test sets charges itself.
        e.StatusResistance = 0.0f;
        e.ShieldHitsRemaining = 0;
        return e;
    }

    // Builds a shot without queueing or resolving it, for tests that call the impact stage
    // directly. The caller fixes whether it is critical, so that does not depend on a draw.
    Battle::ProjectileRuntime Shot(const Battle::EnemyRuntime& target, bool critical = false, float attack = 100.0f) {
        return CombatRuntimeTestAccess::CreateProjectile(
            *runtime, Unit(), &target,
            Battle::AttackSnapshot(Unit().RuntimeId, Unit().Definition, attack, 1.0f, critical, 1.5f, 1.0f, 1.0f, 1.0f),
            0.1f);
    }

    // A real basic shot, queued and resolved.
    void Fire(const Battle::EnemyRuntime& target) {
        // This path makes the critical draw itself, so a shot costs one draw before any module is
        // considered. Tests that script a proc must put the critical answer first.
        CombatRuntimeTestAccess::QueueProjectile(*runtime, Unit(), 0, &target, 100.0f);
        // Moves the clock well past the launch so that the queued shot is due when projectiles are
        // resolved on the next line.
        CombatRuntimeTestAccess::SetElapsedSeconds(*runtime, runtime->ElapsedSeconds() + 5.0f);
        runtime->ResolveProjectiles();
    }

    // Proc damage carries the module id as its ability, which separates it from the basic shot and
    // from other modules. Order and repeats are kept, so a comparison also checks the sequence in
    // which targets were struck.
    std::vector<int32_t> HitTargets(const std::string& ability) const {
        std::vector<int32_t> ids;
        for (const Records::DamageAppliedEvent& e : events) {
            if (e.AbilityId == ability) ids.push_back(e.TargetRuntimeId);
        }
        return ids;
    }
};

// The hero id has to match the "gear" hero that GearLane places, or the modules would belong to a
// unit that is not on the board. The last field, left empty here, is filled by the test that needs
// amplifiers.
Records::OverclockLoadout Loadout(std::string attack, std::string breach = {}, std::string universal = {}) {
    return Records::OverclockLoadout{"gear", std::move(attack), std::move(breach), std::move(universal), {}};
}

// Health is a fraction held between 0 and 1: 50 of 200 gives 0.25, 300 of 200 gives 1, and a
// maximum of 0 gives 0 instead of a division by zero. Slowed comes from the slow timer or from a
// status that lowers movement. A movement lock alone counts as stopped but not slowed, while Stun
// counts as both.
TEST(TacticalGear, HitRecordIsTakenFromTheMonster) {
    struct Case {
        float hp;
        float maxHp;
        float slowRemaining;
        float lock;
        Records::StatusEffectKind status;
        float statusMagnitude;
        CombatRuntimeTestAccess::TacticalHit expected;
    };
    // Burn leaves movement alone, Slow lowers it and Stun stops it.
    const Case cases[] = {
        {50.0f, 200.0f, 0.0f, 0.0f, Records::StatusEffectKind::Burn, 1.0f, {0.25f, 2, false, false}},
        {300.0f, 200.0f, 0.0f, 0.0f, Records::StatusEffectKind::Burn, 1.0f, {1.0f, 2, false, false}},
        {50.0f, 0.0f, 0.0f, 0.0f, Records::StatusEffectKind::Burn, 1.0f, {0.0f, 2, false, false}},
        {100.0f, 100.0f, 0.5f, 0.0f, Records::StatusEffectKind::Burn, 1.0f, {1.0f, 2, true, false}},
        {100.0f, 100.0f, 0.0f, 0.0f, Records::StatusEffectKind::Slow, 0.6f, {1.0f, 2, true, false}},
        {100.0f, 100.0f, 0.0f, 0.3f, Records::StatusEffectKind::Burn, 1.0f, {1.0f, 2, false, true}},
        {100.0f, 100.0f, 0.0f, 0.0f, Records::StatusEffectKind::Stun, 1.0f, {1.0f, 2, true, true}},
    };
    for (const Case& c : cases) {
        GearLane lane;
        Battle::EnemyRuntime& e = lane.Place(10.0f);
        e.Hp = c.hp;
        e.MaxHp = c.maxHp;
        e.SlowRemaining = c.slowRemaining;
        e.MovementLockRemaining = c.lock;
        // The record must copy the charge count as it stands, so every case sets the same non-zero
        // value.
        e.ShieldHitsRemaining = 2;
        // The status goes on with zero resistance and several seconds left, so it is still active
        // when the record is taken on the next line.
        e.StatusEffects.Apply(Battle::StatusEffectCollection::Timed(c.status, 1, 5.0f, c.statusMagnitude), 0.0f);
        const CombatRuntimeTestAccess::TacticalHit hit = CombatRuntimeTestAccess::TacticalHit::Of(e);
        EXPECT_FLOAT_EQ(hit.Health, c.expected.Health) << c.hp << "/" << c.maxHp;
        EXPECT_EQ(hit.Shield, 2);
        EXPECT_EQ(hit.Slowed, c.expected.Slowed) << static_cast<int>(c.status);
        EXPECT_EQ(hit.Stopped, c.expected.Stopped) << static_cast<int>(c.status);
    }
}

// A module that procs on the core with an action the core ignores: a draw shows the trigger held.
TEST(TacticalGear, HitTriggersLookAtTheMonsterBeforeAndAfterTheHit) {
    // The before field is the record taken ahead of the hit, while the remaining fields describe
    // the monster, its neighbour and the core as they stand afterwards. Triggers differ in which
    // side they read, so both are supplied separately.
    struct Case {
        const char* name;
        GearTrigger trigger;
        CombatRuntimeTestAccess::TacticalHit before;
        bool dead = false;
        bool critical = false;
        Battle::EnemyKind kind = Battle::EnemyKind::Normal;
        float progress = 10.0f;
        int32_t shieldAfter = 0;
        bool otherTarget = false;
        bool otherDead = false;
        int32_t lostLives = 0;
        bool holds = false;
    };
    // Half health, no charges, not slowed and not stopped: a record that satisfies none of the
    // triggers that read it, so a case using it depends on its other fields.
    const CombatRuntimeTestAccess::TacticalHit plain{0.5f, 0, false, false};
    // Integer division sets the low core limit. Losing starting - half leaves exactly half, which
    // counts as low, and losing one life fewer leaves half + 1, which does not. With 20 lives the
    // limit is 10, so 10 lives hold and 11 do not.
    const int32_t half = GearLane().runtime->StartingLives() / 2;
    const int32_t starting = GearLane().runtime->StartingLives();
    // Each case names only what departs from the defaults: a living normal monster at progress 10,
    // alone in the lane, with a full core and no draw expected. Paired cases sit on either side of
    // a limit, such as 70 against 69.9 for Late and 0.3 against 0.31 for Wounded. The merge
    // triggers at the end must stay silent on a hit, even with one life left.
    const Case cases[] = {
        {.name = "hit", .trigger = GearTrigger::Hit, .before = plain, .holds = true},
        {.name = "kill", .trigger = GearTrigger::Kill, .before = plain, .dead = true, .holds = true},
        {.name = "no kill", .trigger = GearTrigger::Kill, .before = plain},
        {.name = "critical", .trigger = GearTrigger::Critical, .before = plain, .critical = true, .holds = true},
        {.name = "not critical", .trigger = GearTrigger::Critical, .before = plain},
        {.name = "isolated", .trigger = GearTrigger::Isolated, .before = plain, .holds = true},
        {.name = "a dead neighbour",
         .trigger = GearTrigger::Isolated,
         .before = plain,
         .otherTarget = true,
         .otherDead = true,
         .holds = true},
        {.name = "not isolated", .trigger = GearTrigger::Isolated, .before = plain, .otherTarget = true},
        {.name = "shield",
         .trigger = GearTrigger::Shield,
         .before = {0.5f, 1, false, false},
         .shieldAfter = 0,
         .holds = true},
        {.name = "no shield", .trigger = GearTrigger::Shield, .before = plain},
        {.name = "wounded at 30%", .trigger = GearTrigger::Wounded, .before = {0.3f, 0, false, false}, .holds = true},
        {.name = "31% before the hit", .trigger = GearTrigger::Wounded, .before = {0.31f, 0, false, false}},
        {.name = "fresh", .trigger = GearTrigger::Fresh, .before = {1.0f, 0, false, false}, .holds = true},
        {.name = "not fresh", .trigger = GearTrigger::Fresh, .before = {0.99f, 0, false, false}},
        {.name = "boss", .trigger = GearTrigger::Boss, .before = plain, .kind = Battle::EnemyKind::Boss, .holds = true},
        {.name = "not a boss", .trigger = GearTrigger::Boss, .before = plain, .kind = Battle::EnemyKind::Elite},
        {.name = "stopped", .trigger = GearTrigger::Stopped, .before = {0.5f, 0, false, true}, .holds = true},
        {.name = "not stopped", .trigger = GearTrigger::Stopped, .before = plain},
        {.name = "late", .trigger = GearTrigger::Late, .before = plain, .progress = 70.0f, .holds = true},
        {.name = "not late", .trigger = GearTrigger::Late, .before = plain, .progress = 69.9f},
        {.name = "slowed", .trigger = GearTrigger::Slowed, .before = {0.5f, 0, true, false}, .holds = true},
        {.name = "not slowed", .trigger = GearTrigger::Slowed, .before = plain},
        {.name = "kill at low core",
         .trigger = GearTrigger::KillLowCore,
         .before = plain,
         .dead = true,
         .lostLives = starting - half,
         .holds = true},
        {.name = "kill above low core",
         .trigger = GearTrigger::KillLowCore,
         .before = plain,
         .dead = true,
         .lostLives = starting - half - 1},
        {.name = "hit at low core", .trigger = GearTrigger::KillLowCore, .before = plain, .lostLives = starting},
        {.name = "low core",
         .trigger = GearTrigger::LowCore,
         .before = plain,
         .lostLives = starting - half,
         .holds = true},
        {.name = "full core", .trigger = GearTrigger::LowCore, .before = plain},
        {.name = "kill an elite",
         .trigger = GearTrigger::KillElite,
         .before = plain,
         .dead = true,
         .kind = Battle::EnemyKind::Elite,
         .holds = true},
        {.name = "kill a split elite",
         .trigger = GearTrigger::KillElite,
         .before = plain,
         .dead = true,
         .kind = Battle::EnemyKind::SplitElite,
         .holds = true},
        {.name = "kill a shield elite",
         .trigger = GearTrigger::KillElite,
         .before = plain,
         .dead = true,
         .kind = Battle::EnemyKind::HitShieldElite,
         .holds = true},
        {.name = "kill a boss",
         .trigger = GearTrigger::KillElite,
         .before = plain,
         .dead = true,
         .kind = Battle::EnemyKind::Boss,
         .holds = true},
        {.name = "kill a normal", .trigger = GearTrigger::KillElite, .before = plain, .dead = true},
        {.name = "hit an elite", .trigger = GearTrigger::KillElite, .before = plain, .kind = Battle::EnemyKind::Elite},
        {.name = "last charge",
         .trigger = GearTrigger::Break,
         .before = {0.5f, 1, false, false},
         .shieldAfter = 0,
         .holds = true},
        {.name = "a charge left", .trigger = GearTrigger::Break, .before = {0.5f, 2, false, false}, .shieldAfter = 1},
        {.name = "no charge at all", .trigger = GearTrigger::Break, .before = plain},
        {.name = "merge", .trigger = GearTrigger::Merge, .before = plain},
        {.name = "merge at low core", .trigger = GearTrigger::MergeLowCore, .before = plain, .lostLives = starting - 1},
    };
    for (const Case& c : cases) {
        GearLane lane;
        Battle::EnemyRuntime& target = lane.Place(c.progress, 1000.0f, c.kind);
        // The live monster stands for the state after the hit. Break compares it with the record:
        // 1 then 0 holds, 2 then 1 does not, and 0 then 0 does not.
        target.ShieldHitsRemaining = c.shieldAfter;
        target.Dead = c.dead;
        // The neighbour stands 5 progress behind a target at 10, close enough to end its
        // isolation. Marked dead, it no longer counts.
        if (c.otherTarget) lane.Place(5.0f).Dead = c.otherDead;
        CombatRuntimeTestAccess::SetLives(*lane.runtime, lane.runtime->StartingLives() - c.lostLives);
        // At the default chance of 0.5 the unscripted 0.99 does not proc, so the draw is the only
        // trace the module leaves.
        const auto module = Module("m", c.trigger, GearTarget::Core, GearAction::Strike);
        const Battle::ProjectileRuntime shot = lane.Shot(target, c.critical);
        // Read after the shot is built, so the difference covers the impact alone.
        const size_t before = lane.random->draws;
        CombatRuntimeTestAccess::TacticalImpact(*lane.runtime, {module.get()}, shot, target, c.before);
        EXPECT_EQ(lane.random->draws - before, c.holds ? 1u : 0u) << c.name;
    }
}

// The three draws 0.5, 0.49 and 0.9 meet a chance of 0.5 in loadout order. Only 0.49 is strictly
// below it, so only the second module strikes. A failed draw does not end the round, and a proc
// does not use up the turn of the modules after it.
TEST(TacticalGear, ModulesDrawInLoadoutOrderAndProcBelowTheirChance) {
    GearLane lane;
    Battle::EnemyRuntime& target = lane.Place(10.0f);
    const auto first = Module("first", GearTrigger::Hit, GearTarget::Original, GearAction::Strike, 0.5f);
    const auto second = Module("second", GearTrigger::Hit, GearTarget::Original, GearAction::Strike, 0.5f);
    const auto third = Module("third", GearTrigger::Hit, GearTarget::Original, GearAction::Strike, 0.5f);
    // Built before the answers are scripted, because Then aligns them with the counter as it
    // stands when it is called.
    const Battle::ProjectileRuntime shot = lane.Shot(target);
    // A draw equal to the chance does not proc.
    lane.random->Then({0.5, 0.49, 0.9});
    const size_t before = lane.random->draws;
    CombatRuntimeTestAccess::TacticalImpact(*lane.runtime, {first.get(), second.get(), third.get()}, shot, target,
                                            CombatRuntimeTestAccess::TacticalHit::Of(target));
    EXPECT_EQ(lane.random->draws - before, 3u);
    EXPECT_TRUE(lane.HitTargets("first").empty());
    EXPECT_EQ(lane.HitTargets("second"), std::vector<int32_t>{target.RuntimeId});
    EXPECT_TRUE(lane.HitTargets("third").empty());
}

TEST(TacticalGear, AModuleAimedAtTheStruckMonsterNeedsAMonsterToDraw) {
    GearLane lane;
    Battle::EnemyRuntime& gone = lane.Place(10.0f);
    gone.Dead = true;
    const auto original = Module("original", GearTrigger::Merge, GearTarget::Original, GearAction::Strike, 1.0f);
    CombatRuntimeTestAccess::TryTacticalProc(*lane.runtime, *original, nullptr, 1, "gear", 100.0f);
    CombatRuntimeTestAccess::TryTacticalProc(*lane.runtime, *original, &gone, 1, "gear", 100.0f);
    EXPECT_EQ(lane.random->draws, 0u);
    EXPECT_TRUE(lane.events.empty());
}

// From front to rear the targetable monsters run 0, 1, 3, 4, 2. The "other" targets leave out the
// struck monster, so TwoOthers gives 1 and 3 while FrontTwo gives 0 and 1. Rear targets are listed
// from the back, so RearTwo gives 2 and then 4.
TEST(TacticalGear, SpreadTargetsAreChosenByPathOrder) {
    struct Case {
        GearTarget target;
        std::vector<int32_t> expected; // indices into the placed monsters
    };
    // 0 is struck at 90; 1 and 3 tie at 80 and go by runtime id either way; 5 cannot be targeted.
    const Case cases[] = {
        {GearTarget::OtherFront, {1}},       {GearTarget::Rear, {2}},
        {GearTarget::TwoOthers, {1, 3}},     {GearTarget::FrontTwo, {0, 1}},
        {GearTarget::RearOther, {2}},        {GearTarget::Front, {0}},
        {GearTarget::FrontThree, {0, 1, 3}}, {GearTarget::ThreeOthers, {1, 3, 4}},
        {GearTarget::RearTwo, {2, 4}},
    };
    for (const Case& c : cases) {
        GearLane lane;
        std::vector<int32_t> ids;
        for (const float progress : {90.0f, 80.0f, 20.0f, 80.0f, 60.0f, 95.0f}) {
            ids.push_back(lane.Place(progress).RuntimeId);
        }
        // Monster 5 leads the lane at 95, so a choice that overlooked this flag would show up in
        // every target that picks from the front.
        lane.runtime->Enemies()[5]->IsTargetable = false;
        Battle::EnemyRuntime& struck = *lane.runtime->Enemies()[0];
        const auto module = Module("spread", GearTrigger::Hit, c.target, GearAction::Strike, 1.0f);
        CombatRuntimeTestAccess::TryTacticalProc(*lane.runtime, *module, &struck, 1, "gear", 100.0f);
        std::vector<int32_t> expected;
        // Runtime ids are given out by the lane, so the expected indices are translated before
        // comparing. The comparison is ordered, which pins the strike sequence as well as the set.
        for (const int32_t index : c.expected) expected.push_back(ids[static_cast<size_t>(index)]);
        EXPECT_EQ(lane.HitTargets("spread"), expected) << static_cast<int>(c.target);
    }
}

// Rear may pick the struck monster itself, while RearOther leaves it out and finds nobody. The
// draw comes before the search here, so an empty result still costs one, unlike a module aimed at
// the struck monster when that monster is gone.
TEST(TacticalGear, RearFindsTheLoneStruckMonsterButRearOtherOnlySpendsItsDraw) {
    GearLane lane;
    Battle::EnemyRuntime& struck = lane.Place(40.0f);
    const auto rear = Module("rear", GearTrigger::Hit, GearTarget::Rear, GearAction::Strike, 1.0f);
    const auto rearOther = Module("rear-other", GearTrigger::Hit, GearTarget::RearOther, GearAction::Strike, 1.0f);
    CombatRuntimeTestAccess::TryTacticalProc(*lane.runtime, *rear, &struck, 1, "gear", 100.0f);
    CombatRuntimeTestAccess::TryTacticalProc(*lane.runtime, *rearOther, &struck, 1, "gear", 100.0f);
    EXPECT_EQ(lane.random->draws, 2u);
    EXPECT_EQ(lane.HitTargets("rear"), std::vector<int32_t>{struck.RuntimeId});
    EXPECT_TRUE(lane.HitTargets("rear-other").empty());
}

// With an attack of 100, Strike deals 120 once, Twin 50 twice and Drill 30 three times. The
// applied amount is capped by remaining health, so Twin against 40 health records a single hit of
// 40 and stops there.
TEST(TacticalGear, HitActionsStrikeAsSkillsOfTheModule) {
    struct Case {
        GearAction action;
        float hp;
        std::vector<float> amounts;
    };
    const Case cases[] = {
        {GearAction::Strike, 1000.0f, {120.0f}},
        {GearAction::Twin, 1000.0f, {50.0f, 50.0f}},
        {GearAction::Drill, 1000.0f, {30.0f, 30.0f, 30.0f}},
        // The core's actions aimed at a monster strike it once.
        {GearAction::Gold, 1000.0f, {120.0f}},
        // The first hit kills, so the second never lands.
        {GearAction::Twin, 40.0f, {40.0f}},
    };
    for (const Case& c : cases) {
        GearLane lane;
        Battle::EnemyRuntime& target = lane.Place(10.0f, c.hp);
        const auto module = Module("oc-test-s", GearTrigger::Hit, GearTarget::Original, c.action, 1.0f);
        // Starts at the payload, past the trigger, the draw and the target choice. The 7 is passed
        // as the source id only so that the events can be checked for it.
        CombatRuntimeTestAccess::ApplyTacticalPayload(*lane.runtime, *module, target, 7, "gear", 100.0f);
        std::vector<float> amounts;
        for (const Records::DamageAppliedEvent& e : lane.events) {
            EXPECT_EQ(e.AbilityId, "oc-test-s");
            EXPECT_EQ(e.SourceKind, Records::DamageSourceKind::Skill);
            EXPECT_EQ(e.SourceRuntimeId, 7);
            EXPECT_EQ(e.SourceUnitId, "gear");
            EXPECT_FALSE(e.Critical);
            amounts.push_back(e.AppliedAmount);
        }
        // Stops the test on a wrong hit count, because the loop below indexes the expected amounts
        // by the recorded ones.
        ASSERT_EQ(amounts.size(), c.amounts.size()) << static_cast<int>(c.action) << " on " << c.hp;
        for (size_t i = 0; i < amounts.size(); ++i) EXPECT_NEAR(amounts[i], c.amounts[i], 1e-3f);
    }
}

// With an attack of 100, Burn ticks for a flat 35 each second over 3 seconds. Chill depends on the
// kind of monster, with 0.6 on a normal one and 0.8 on a boss.
TEST(TacticalGear, StatusActionsUseTheSourceAndTheMonsterResistance) {
    struct Case {
        GearAction action;
        Battle::EnemyKind kind;
        Records::StatusEffectRuntime expected;
    };
    const auto timed = [](Records::StatusEffectKind kind, float seconds, float magnitude, float tick) {
        return Battle::StatusEffectCollection::Timed(kind, 7, seconds, magnitude, Records::StatusRefreshRule::Refresh,
                                                     1, tick, Records::StatusDamageMode::Flat, "gear");
    };
    const Case cases[] = {
        {GearAction::Burn, Battle::EnemyKind::Normal, timed(Records::StatusEffectKind::Burn, 3.0f, 35.0f, 1.0f)},
        {GearAction::Expose, Battle::EnemyKind::Normal,
         timed(Records::StatusEffectKind::Vulnerable, 3.0f, 0.15f, 0.0f)},
        {GearAction::Chill, Battle::EnemyKind::Normal, timed(Records::StatusEffectKind::Slow, 2.0f, 0.6f, 0.0f)},
        {GearAction::Chill, Battle::EnemyKind::Boss, timed(Records::StatusEffectKind::Slow, 2.0f, 0.8f, 0.0f)},
    };
    for (const bool resisted : {false, true}) {
        for (const Case& c : cases) {
            GearLane lane;
            Battle::EnemyRuntime& target = lane.Place(10.0f, 1000.0f, c.kind);
            target.StatusResistance = resisted ? 0.5f : 0.0f;
            const auto module = Module("status", GearTrigger::Hit, GearTarget::Original, c.action, 1.0f);
            CombatRuntimeTestAccess::ApplyTacticalPayload(*lane.runtime, *module, target, 7, "gear", 100.0f);
            Records::StatusEffectRuntime expected = c.expected;
            // Resistance shortens the time left and touches nothing else: at 0.5 a Burn of 3
            // seconds keeps 1.5 and its tick stays 35.
            if (resisted) expected.Remaining *= 0.5f;
            ASSERT_EQ(target.StatusEffects.Active().size(), 1u);
            // Compares the whole record, so source id, unit id, refresh rule and tick settings are
            // checked along with time and strength.
            EXPECT_EQ(target.StatusEffects.Active()[0], expected) << static_cast<int>(c.action);
            // Applying a status deals no damage by itself; even Burn records nothing until it
            // ticks.
            EXPECT_TRUE(lane.events.empty());
        }
    }
}

// The longer of the two times wins and they are not added: a lock of 0.3 becomes 0.8 rather than
// 1.1, and a lock of 1.5 stays as it is. A boss is held for 0.4, half as long.
TEST(TacticalGear, StallStopsTheMonsterForLongerOfItsLockAndTheStall) {
    struct Case {
        Battle::EnemyKind kind;
        float lock;
        float expected;
    };
    const Case cases[] = {
        {Battle::EnemyKind::Normal, 0.0f, TacticalGearRule::StallSeconds},
        {Battle::EnemyKind::Normal, 0.3f, 0.8f},
        {Battle::EnemyKind::Normal, 1.5f, 1.5f},
        {Battle::EnemyKind::Boss, 0.0f, 0.4f},
    };
    for (const Case& c : cases) {
        GearLane lane;
        Battle::EnemyRuntime& target = lane.Place(10.0f, 1000.0f, c.kind);
        // A moving monster is needed here, otherwise the check for zero speed would pass without
        // the stall doing anything.
        target.CurrentMoveSpeed = 0.5f;
        target.MovementLockRemaining = c.lock;
        const auto module = Module("stall", GearTrigger::Hit, GearTarget::Original, GearAction::Stall, 1.0f);
        CombatRuntimeTestAccess::ApplyTacticalPayload(*lane.runtime, *module, target, 7, "gear", 100.0f);
        EXPECT_EQ(target.CurrentMoveSpeed, 0.0f);
        EXPECT_FLOAT_EQ(target.MovementLockRemaining, c.expected);
    }
}

// Healing is capped at the starting lives: HealTwo restores both when three are missing but only
// one when one is missing.
TEST(TacticalGear, CoreHealsUpToTheStartingLives) {
    struct Case {
        GearAction action;
        int32_t below; // lives under the starting lives
        int32_t expectedBelow;
    };
    const Case cases[] = {
        {GearAction::Heal, 0, 0},    {GearAction::Heal, 3, 2},    {GearAction::HealTwo, 3, 1},
        {GearAction::HealTwo, 1, 0}, {GearAction::HealTwo, 0, 0},
    };
    for (const Case& c : cases) {
        GearLane lane;
        const int32_t starting = lane.runtime->StartingLives();
        CombatRuntimeTestAccess::SetLives(*lane.runtime, starting - c.below);
        const auto module = Module("core", GearTrigger::Merge, GearTarget::Core, c.action, 1.0f);
        // A module aimed at the core needs no struck monster, so null is a valid argument here and
        // the draw still takes place.
        CombatRuntimeTestAccess::TryTacticalProc(*lane.runtime, *module, nullptr, 1, "gear", 100.0f);
        EXPECT_EQ(lane.runtime->Lives(), starting - c.expectedBelow) << static_cast<int>(c.action) << " " << c.below;
    }
    // A core at zero lives is not revived, although the module procs with room to heal.
    GearLane fallen;
    CombatRuntimeTestAccess::SetLives(*fallen.runtime, 0);
    const auto heal = Module("core", GearTrigger::Merge, GearTarget::Core, GearAction::HealTwo, 1.0f);
    CombatRuntimeTestAccess::TryTacticalProc(*fallen.runtime, *heal, nullptr, 1, "gear", 100.0f);
    EXPECT_EQ(fallen.runtime->Lives(), 0);
}

// Rewards are added to what the session already holds, so Gold turns 100 into 108. Stall means
// nothing to the core and leaves everything unchanged. The Kill trigger is not consulted, since
// the call enters after the trigger check.
TEST(TacticalGear, GoldAndVouchersGoToTheSession) {
    struct Case {
        GearAction action;
        int32_t gold;
        int32_t freeSummons;
    };
    const Case cases[] = {
        {GearAction::Gold, 8, 0},
        {GearAction::GoldLarge, 20, 0},
        {GearAction::Voucher, 0, 1},
        {GearAction::Stall, 0, 0},
    };
    for (const Case& c : cases) {
        GearLane lane;
        lane.session->SetGold(100);
        lane.session->SetFreeSummonsRemaining(0);
        const int32_t lives = lane.runtime->Lives();
        const auto module = Module("core", GearTrigger::Kill, GearTarget::Core, c.action, 1.0f);
        CombatRuntimeTestAccess::TryTacticalProc(*lane.runtime, *module, nullptr, 1, "gear", 100.0f);
        EXPECT_EQ(lane.session->Gold(), 100 + c.gold) << static_cast<int>(c.action);
        EXPECT_EQ(lane.session->FreeSummonsRemaining(), c.freeSummons) << static_cast<int>(c.action);
        EXPECT_EQ(lane.runtime->Lives(), lives);
    }
}

// The critical draw happens with or without a module. The fury module adds none, while the fork
// module adds one because its trigger holds on a plain hit. The single event in each case is the
// basic shot.
TEST(TacticalGear, BasicShotsDrawOnlyForTacticalModules) {
    struct Case {
        const char* attackModule;
        size_t draws; // the critical draw, then one per module whose trigger held
    };
    const Case cases[] = {{"", 1}, {"oc-fury-s", 1}, {"oc-fork-s", 2}};
    for (const Case& c : cases) {
        GearLane lane({Loadout(c.attackModule)});
        const Battle::EnemyRuntime& target = lane.Place(10.0f);
        lane.Fire(target);
        EXPECT_EQ(lane.random->draws, c.draws) << c.attackModule;
        EXPECT_EQ(lane.events.size(), 1u);
    }
}

// At 310 of 1000 the monster is at 0.31 before the shot and about 0.21 after it. Only the earlier
// value counts, so the wounded trigger stays silent, while 300 sits exactly on the limit and
// draws.
TEST(TacticalGear, AShotLooksAtHealthBeforeItsHit) {
    struct Case {
        float hp; // of 1000; the shot takes 100 more
        size_t draws;
    };
    // obsidian-stiletto procs on wounded monsters.
    const Case cases[] = {{310.0f, 1}, {300.0f, 2}};
    for (const Case& c : cases) {
        GearLane lane({Loadout("oc-obsidian-stiletto-s")});
        Battle::EnemyRuntime& target = lane.Place(10.0f);
        target.Hp = c.hp;
        lane.Fire(target);
        // Confirms that the shot landed, so a missing second draw cannot be explained by a miss.
        EXPECT_LT(target.Hp, c.hp);
        EXPECT_EQ(lane.random->draws, c.draws) << c.hp;
    }
}

// Follows a proc through the real shot path. The burn must name the hero's runtime id and unit id
// as its source and be worth 35, which is 0.35 of the attack of 100 that the shot was queued with.
TEST(TacticalGear, AShotsProcCarriesItsHeroAndAttack) {
    GearLane lane({Loadout("oc-obsidian-stiletto-s")});
    Battle::EnemyRuntime& target = lane.Place(10.0f);
    target.Hp = 300.0f;
    // Not critical, then the proc.
    lane.random->Then({0.99, 0.0});
    lane.Fire(target);
    ASSERT_EQ(target.StatusEffects.Active().size(), 1u);
    EXPECT_EQ(target.StatusEffects.Active()[0],
              Battle::StatusEffectCollection::Timed(Records::StatusEffectKind::Burn, lane.Unit().RuntimeId, 3.0f, 35.0f,
                                                    Records::StatusRefreshRule::Refresh, 1, 1.0f,
                                                    Records::StatusDamageMode::Flat, "gear"));
}

// Drill lands three separate hits of 30. The first two each remove a charge without hurting the
// monster and the third takes 30 health, leaving 970.
TEST(TacticalGear, EachDrillHitTakesAHitShieldCharge) {
    GearLane lane;
    Battle::EnemyRuntime& target = lane.Place(10.0f, 1000.0f, Battle::EnemyKind::Shield);
    target.ShieldHitsRemaining = 2;
    const auto drill = Module("drill", GearTrigger::Hit, GearTarget::Original, GearAction::Drill, 1.0f);
    CombatRuntimeTestAccess::ApplyTacticalPayload(*lane.runtime, *drill, target, 7, "gear", 100.0f);
    EXPECT_EQ(target.ShieldHitsRemaining, 0);
    EXPECT_NEAR(target.Hp, 970.0f, 1e-3f);
}

TEST(TacticalGear, BreakHoldsOnlyForTheShotThatTakesTheLastCharge) {
    // abacus procs when a shot breaks the hit shield.
    GearLane lane({Loadout("", "", "oc-abacus-s")});
    Battle::EnemyRuntime& target = lane.Place(10.0f, 1000.0f, Battle::EnemyKind::Shield);
    target.ShieldHitsRemaining = 2;
    // Counts draws per shot, each including the critical one. The charges go 2 to 1, 1 to 0 and
    // then stay at 0, so only the second shot adds a draw and the list reads 1, 2, 1.
    std::vector<size_t> draws;
    for (int32_t shot = 0; shot < 3; ++shot) {
        const size_t before = lane.random->draws;
        lane.Fire(target);
        draws.push_back(lane.random->draws - before);
    }
    EXPECT_EQ(target.ShieldHitsRemaining, 0);
    EXPECT_EQ(draws, (std::vector<size_t>{1, 2, 1}));
}

// Only the two merge modules draw; the hit module in the same loadout stays out. The two monsters
// nearest the front, at 60 and 50, burn, and the one at 10 is untouched.
TEST(TacticalGear, MergesProcTheMergedHerosMergeModules) {
    // falcon-claw (merge: burn the two front monsters), jade-mirror (a hit module) and rations (merge: gold).
    GearLane lane({Loadout("oc-falcon-claw-s", "oc-jade-mirror-s", "oc-rations-s")});
    const Battle::EnemyRuntime& back = lane.Place(10.0f);
    const Battle::EnemyRuntime& middle = lane.Place(50.0f);
    const Battle::EnemyRuntime& front = lane.Place(60.0f);
    // Starting from zero makes the final 20 exactly what the rations module paid.
    lane.session->SetGold(0);
    const Battle::BoardUnitPtr source = lane.session->Board()[0];
    // Resolved through the session because a merge has no shot to take an attack value from; the
    // expected burn is 0.35 of this number.
    const float attack = lane.session->ResolveAttack(source->Definition.get(), source->StarRank, source->RuntimeId);

    // The result leaves the target slot: no proc and no draw.
    CombatRuntimeTestAccess::HandleBattleUnitMerged(
        *lane.runtime, Battle::MergeResolution(0, 1, 2, source, source, source, Units::UnitMergeKind::Standard));
    EXPECT_EQ(lane.random->draws, 0u);

    // Both answers are low enough to proc, so the result does not depend on which module draws
    // first.
    lane.random->Then({0.1, 0.1});
    CombatRuntimeTestAccess::HandleBattleUnitMerged(
        *lane.runtime, Battle::MergeResolution(0, 1, 1, source, source, source, Units::UnitMergeKind::Standard));
    EXPECT_EQ(lane.random->draws, 2u);
    EXPECT_EQ(lane.session->Gold(), 20);
    const Records::StatusEffectRuntime burn = Battle::StatusEffectCollection::Timed(
        Records::StatusEffectKind::Burn, source->RuntimeId, 3.0f, attack * 0.35f, Records::StatusRefreshRule::Refresh,
        1, 1.0f, Records::StatusDamageMode::Flat, "gear");
    for (const Battle::EnemyRuntime* burnt : {&front, &middle}) {
        ASSERT_EQ(burnt->StatusEffects.Active().size(), 1u);
        EXPECT_EQ(burnt->StatusEffects.Active()[0], burn);
    }
    EXPECT_TRUE(back.StatusEffects.Active().empty());
}

// Low core includes exactly half. One life above it the module neither draws nor heals; at half it
// draws once and restores two, ending at half + 2, so the heal may carry the core back over the
// limit.
TEST(TacticalGear, MergeLowCoreWaitsForHalfTheCore) {
    // The chosen phoenix amplifier heals two lives on a merge at low core.
    Records::OverclockLoadout loadout = Loadout("");
    loadout.AmplifierModuleIds = {"oc-phoenix-s"};
    GearLane lane({loadout});
    // Listing an amplifier in the loadout only offers it, so it must be selected before the merge
    // can use it.
    ASSERT_TRUE(lane.session->SelectOverclock("gear", "oc-phoenix-s"));
    const Battle::BoardUnitPtr source = lane.session->Board()[0];
    const int32_t starting = lane.runtime->StartingLives();
    CombatRuntimeTestAccess::SetLives(*lane.runtime, starting / 2 + 1);
    lane.random->Then({0.1});
    // Calls the merge step directly, without the slot check that a full merge resolution goes
    // through.
    CombatRuntimeTestAccess::TacticalMerge(*lane.runtime, *source);
    EXPECT_EQ(lane.random->draws, 0u);
    EXPECT_EQ(lane.runtime->Lives(), starting / 2 + 1);

    // The first merge made no draw, so the counter is still 0 and the answers scripted next
    // replace the unused one.
    CombatRuntimeTestAccess::SetLives(*lane.runtime, starting / 2);
    lane.random->Then({0.1});
    CombatRuntimeTestAccess::TacticalMerge(*lane.runtime, *source);
    EXPECT_EQ(lane.random->draws, 1u);
    EXPECT_EQ(lane.runtime->Lives(), starting / 2 + 2);
}

} // namespace
} // namespace Pelloran::Core::Combat

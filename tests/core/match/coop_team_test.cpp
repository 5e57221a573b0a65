/*
 * Runs two real combat lanes under one co-op team and checks the rules that join them: votes,
 * breaks, endless waves, shared energy, wards, linked promotions and cover for an absent player.
 * Time and round come from a fake match that moves only when a test sets it, so deadlines can be
 * hit exactly. Orders go through Execute, which returns an empty text on success and a reason code
 * on refusal, and most tests read the team's state after each order. Nothing ticks by itself:
 * breaks and cover advance only when called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../battle/battle_session_test_support.h"
#include "../combat/combat_test_support.h"
#include "core/maps/battle_lane_routes.h"
#include "core/match/coop_team.h"
#include "core/match/running_match.h"
#include "tests/core/combat/combat_runtime_test_access.h"

namespace Pelloran::Core::Match {
namespace {

using namespace Combat::CombatTest;
using Battle::BattleModeId;
using Battle::EnemyKind;

// Clock, round and outcome are plain fields, so a test can set a round that does not match the
// time, or even turn the clock back.
class FakeMatch final : public IRunningMatch {
public:
    float elapsed = 0.0f;
    int32_t round = 1;
    Records::MatchOutcome outcome = Records::MatchOutcome::Playing;
    bool pending = false;

    // Co-op time: one wave every 10 seconds.
    void At(float seconds) {
        // Waves count from 1: 50 seconds gives floor(5) + 1 = wave 6.
        elapsed = seconds;
        round = static_cast<int32_t>(std::floor(seconds / 10.0f)) + 1;
    }
    float ElapsedSeconds() const override { return elapsed; }
    int32_t RoundIndex() const override { return round; }
    Records::MatchOutcome Outcome() const override { return outcome; }
    bool OverclockSelectionPending() const override { return pending; }
    const CoopTeam* Team() const override { return nullptr; }
};

struct TestLane {
    std::shared_ptr<Battle::BattleSession> battle;
    std::unique_ptr<Combat::CombatRuntime> combat;
};

// One static definition is used both in each lane's pool and by direct spawns, so the two agree on
// the same object.
const EnemyPtr& Mob() {
    static const EnemyPtr mob = Enemy("mob", EnemyKind::Normal, 100.0f, 0.0f);
    return mob;
}

const EnemyPtr& Boss() {
    static const EnemyPtr boss = Enemy("boss", EnemyKind::Boss, 1000.0f, 0.0f);
    return boss;
}

TestLane MakeLane(int32_t index, std::vector<Records::BoardUnitSnapshot> board) {
    TestLane lane;
    // The board is arranged before the combat runtime is built on the session. The lane index also
    // shifts one constructor number, giving 3 and 4, so the two runtimes are not built from
    // identical arguments.
    lane.battle = Session(NormalOnlyRules(), {Hero("hero")});
    Battle::TestSupport::Arrange(*lane.battle, std::move(board));
    lane.combat = std::make_unique<Combat::CombatRuntime>(
        lane.battle, Pool({Mob(), Boss()}), BattleModeId::Endless, 3 + index, nullptr, -1, nullptr, nullptr, nullptr,
        nullptr, SoloRules(BattleModeId::Endless, 0, 1000.0f, 1000.0f), std::nullopt, index);
    return lane;
}

// Two co-op lanes with one hero each and their team; the second player may be a bot.
struct Coop {
    FakeMatch match;
    TestLane first = MakeLane(0, {{0, 1, "hero", 1}});
    TestLane second = MakeLane(1, {{0, 1, "hero", 1}});
    // Declared last so that it is destroyed first: the team holds a reference to the match and raw
    // pointers into both lanes, and it unbinds itself from the lanes when it goes.
    std::unique_ptr<CoopTeam> team;

    explicit Coop(bool partnerBot = false, bool allowFast = true) {
        // The lanes are joined to one core before the team is created over them.
        first.combat->ShareCoreWith(*second.combat);
        team =
            std::make_unique<CoopTeam>(match, CoopLane{"p1", false, first.battle.get(), first.combat.get()},
                                       CoopLane{"p2", partnerBot, second.battle.get(), second.combat.get()}, allowFast);
    }
    CoopTeam::Side& a() { return team->A(); }
    CoopTeam::Side& b() { return team->B(); }
    std::string Run(CoopTeam::Side& side, const char* id) { return team->Execute(&side, id); }
    Battle::EnemyRuntime& Spawn(TestLane& lane, const EnemyPtr& definition, float progress = 0.0f) {
        EXPECT_TRUE(lane.combat->SpawnEnemy(1.0f, true, nullptr, 0, definition));
        // The new enemy is expected at the back of the list. The list holds pointers, so the
        // returned reference stays valid when later spawns make it grow.
        Battle::EnemyRuntime& enemy = *lane.combat->Enemies().back();
        enemy.Progress = progress;
        return enemy;
    }
};

TEST(CoopTeam, BindsBothLanesAndFindsSidesByPlayer) {
    Coop coop;
    EXPECT_EQ(coop.first.combat->Team(), coop.team.get());
    EXPECT_EQ(coop.second.combat->Team(), coop.team.get());
    EXPECT_EQ(coop.team->For("p1"), &coop.a());
    EXPECT_EQ(coop.team->For("p2"), &coop.b());
    // Player ids are compared with case, so this finds no side.
    EXPECT_EQ(coop.team->For("P1"), nullptr);
    EXPECT_EQ(coop.a().Other, &coop.b());
    EXPECT_EQ(coop.b().Other, &coop.a());
    // A missing side, a wrongly cased id and an empty id share one refusal code.
    EXPECT_EQ(coop.team->Check(nullptr, "fast"), "CoopUnknown");
    EXPECT_EQ(coop.team->Check(&coop.a(), "Fast"), "CoopUnknown");
    EXPECT_EQ(coop.team->Check(&coop.a(), ""), "CoopUnknown");
    // Destroying the team must clear the lane's pointer to it, or combat would go on calling a
    // dead object.
    coop.team.reset();
    EXPECT_EQ(coop.first.combat->Team(), nullptr);
    EXPECT_THROW(CoopTeam(coop.match, CoopLane{"p1", false, nullptr, coop.first.combat.get()},
                          CoopLane{"p2", false, coop.second.battle.get(), coop.second.combat.get()}, true),
                 Platform::ArgumentNullError);
}

TEST(CoopTeam, SpeedUpNeedsBothPlayersWithinTheVote) {
    Coop coop;
    coop.match.At(20.0f);
    // There is no speed-up and no open vote to call off yet.
    EXPECT_EQ(coop.Run(coop.a(), "normal"), "CoopNoVote");
    EXPECT_EQ(coop.Run(coop.a(), "fast"), "");
    EXPECT_EQ(coop.team->FastLeft(coop.a()), 12.0f);
    // Repeating one's own vote cannot stand in for the partner's.
    EXPECT_EQ(coop.Run(coop.a(), "fast"), "CoopWait");
    EXPECT_FALSE(coop.team->Accelerated());
    // The vote opened at 20 runs to 32, so an answer at 31.9 still counts.
    coop.match.At(31.9f);
    EXPECT_EQ(coop.Run(coop.b(), "fast"), "");
    EXPECT_TRUE(coop.team->Accelerated());
    // Agreement clears both votes; the sum is zero only if neither is left, as time left is not
    // negative.
    EXPECT_EQ(coop.team->FastLeft(coop.a()) + coop.team->FastLeft(coop.b()), 0.0f);
    EXPECT_EQ(coop.Run(coop.b(), "fast"), "CoopWait");
    // Speeding up takes two players, but one alone may return to normal speed.
    EXPECT_EQ(coop.Run(coop.b(), "normal"), "");
    EXPECT_FALSE(coop.team->Accelerated());

    // A lapsed vote only lets the second player open a new one.
    coop.match.At(40.0f);
    EXPECT_EQ(coop.Run(coop.a(), "fast"), "");
    // 40 + 12 = 52, and the end is exclusive: a vote that is exactly 12 seconds old no longer
    // counts.
    coop.match.At(52.0f);
    EXPECT_EQ(coop.Run(coop.b(), "fast"), "");
    EXPECT_FALSE(coop.team->Accelerated());
    EXPECT_EQ(coop.team->FastLeft(coop.b()), 12.0f);

    // With a bot as partner one vote decides at once.
    Coop bot(true);
    EXPECT_EQ(bot.Run(bot.a(), "fast"), "");
    EXPECT_TRUE(bot.team->Accelerated());
    Coop locked(false, false);
    EXPECT_EQ(locked.Run(locked.a(), "fast"), "CoopSpeedUnavailable");
}

TEST(CoopTeam, RestPausesTheMatchAndWaitsForTheNextMilestone) {
    // The bot partner lets a single "rest" start the break, without a second vote.
    Coop coop(true);
    coop.match.At(50.0f); // wave 6
    // Overrides the round only: wave 5 is still being played, so its milestone is not reached
    // until round 6.
    coop.match.round = 5;
    EXPECT_EQ(coop.Run(coop.a(), "rest"), "CoopMilestone");
    coop.match.round = 6;
    // A living boss holds back both "rest" and "return", even though it stands on the partner's
    // lane. Marking it dead is enough; it need not leave the enemy list.
    Battle::EnemyRuntime& boss = coop.Spawn(coop.second, Boss());
    EXPECT_EQ(coop.Run(coop.a(), "rest"), "CoopMilestone");
    EXPECT_EQ(coop.Run(coop.a(), "return"), "CoopMilestone");
    boss.Dead = true;
    // Speed-up is switched on first to show that the break turns it off.
    EXPECT_EQ(coop.Run(coop.a(), "fast"), "");
    ASSERT_TRUE(coop.team->Accelerated());
    EXPECT_EQ(coop.Run(coop.a(), "rest"), "");
    EXPECT_EQ(coop.team->BreakLeft(), 90.0f);
    EXPECT_EQ(coop.team->Breaks(), 1);
    EXPECT_EQ(coop.team->NextBreakWave(), 15);
    EXPECT_FALSE(coop.team->Accelerated());

    // Every id but "continue" waits for the break.
    for (const char* id :
         {"focus", "help",   "merge", "thanks", "joy",    "love", "cheer",  "wow",  "cry",    "bravo", "assist",
          "guard", "return", "stay",  "fast",   "normal", "rest", "tandem", "hold", "voyage", "coast"}) {
        EXPECT_EQ(coop.team->Check(&coop.b(), id), "CoopResting") << id;
    }
    // The result tells whether a break was running when the call began, so the call that uses up
    // the last half second still returns true and only the next returns false. Negative and NaN
    // steps take no time off.
    EXPECT_TRUE(coop.team->AdvanceBreak(89.5f));
    EXPECT_EQ(coop.team->BreakLeft(), 0.5f);
    EXPECT_TRUE(coop.team->AdvanceBreak(-1.0f));
    EXPECT_TRUE(coop.team->AdvanceBreak(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(coop.team->BreakLeft(), 0.5f);
    EXPECT_TRUE(coop.team->AdvanceBreak(2.0f));
    EXPECT_EQ(coop.team->BreakLeft(), 0.0f);
    EXPECT_FALSE(coop.team->AdvanceBreak(2.0f));

    // The next break needs wave 15 cleared, so round 15 is too early and round 16 is the first
    // that allows it.
    coop.match.round = 15;
    EXPECT_EQ(coop.Run(coop.a(), "rest"), "CoopMilestone");
    coop.match.round = 16;
    EXPECT_EQ(coop.Run(coop.a(), "rest"), "");
    EXPECT_EQ(coop.Run(coop.b(), "continue"), "");
    EXPECT_EQ(coop.team->BreakLeft(), 0.0f);
    // With neither a break nor a rest vote left, there is nothing to continue from.
    EXPECT_EQ(coop.Run(coop.b(), "continue"), "CoopNoVote");
}

TEST(CoopTeam, OpeningOneVoteWithdrawsTheOthersAndReturnSignsOff) {
    Coop coop;
    coop.match.At(60.0f);
    // "coast" turns down a voyage vote, and none is open yet.
    EXPECT_EQ(coop.Run(coop.a(), "coast"), "CoopNoVote");
    EXPECT_EQ(coop.Run(coop.a(), "voyage"), "");
    EXPECT_EQ(coop.Run(coop.b(), "return"), "");
    EXPECT_EQ(coop.team->HorizonLeft(coop.a()), 0.0f);
    EXPECT_EQ(coop.Run(coop.a(), "voyage"), "CoopWait"); // the return vote is open
    // Votes do not block each other evenly: a new voyage must wait for an open return vote, while
    // "rest" replaces it.
    EXPECT_EQ(coop.Run(coop.a(), "rest"), "");
    EXPECT_EQ(coop.team->ReturnLeft(coop.b()), 0.0f);
    EXPECT_EQ(coop.team->RestLeft(coop.a()), 12.0f);
    // The return vote was withdrawn by "rest", so "stay" has nothing to turn down.
    EXPECT_EQ(coop.Run(coop.b(), "stay"), "CoopNoVote");
    EXPECT_EQ(coop.Run(coop.a(), "continue"), ""); // withdraws the rest vote
    EXPECT_EQ(coop.team->BreakLeft(), 0.0f);
    EXPECT_EQ(coop.team->RestLeft(coop.a()), 0.0f);

    EXPECT_EQ(coop.Run(coop.a(), "return"), "");
    EXPECT_FALSE(coop.team->SignedOff());
    EXPECT_EQ(coop.Run(coop.b(), "return"), "");
    EXPECT_TRUE(coop.team->SignedOff());
    // Once both have signed off, even a harmless message is refused as if the lane were over.
    EXPECT_EQ(coop.Run(coop.a(), "focus"), "LaneFinished");
}

TEST(CoopTeam, AnAgreedVoyageGoesEndlessForGood) {
    Coop coop;
    coop.match.At(70.0f); // wave 8
    EXPECT_EQ(coop.Run(coop.a(), "voyage"), "");
    // Turning the voyage down removes the partner's vote, so both must vote again below.
    EXPECT_EQ(coop.Run(coop.b(), "coast"), "");
    EXPECT_EQ(coop.Run(coop.a(), "voyage"), "");
    EXPECT_EQ(coop.Run(coop.b(), "voyage"), "");
    EXPECT_TRUE(coop.team->Endless());
    // The voyage begins with the wave after the current one: agreed in wave 8, endless from 9.
    EXPECT_EQ(coop.team->EndlessFrom(), 9);
    EXPECT_EQ(coop.team->WaveLimit(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(coop.team->HorizonLeft(coop.a()) + coop.team->HorizonLeft(coop.b()), 0.0f);
    EXPECT_EQ(coop.Run(coop.a(), "voyage"), "CoopDeparted");
    EXPECT_EQ(coop.team->VoyageSector(), 1);
    // Wave 19 is ten past the first endless wave, which puts it in the second sector.
    coop.match.round = 19;
    EXPECT_EQ(coop.team->VoyageSector(), 2);

    Coop late;
    // Wave 800 is the regular limit, so a voyage agreed here starts at 800 itself and not at 801.
    // The wave being played counts as cleared only after a victory, which moves the count from 799
    // to 800.
    late.match.round = 800;
    EXPECT_EQ(late.team->WaveLimit(), 800);
    EXPECT_EQ(late.team->VoyageSector(), 0);
    EXPECT_EQ(late.team->Cleared(), 799);
    EXPECT_EQ(late.Run(late.a(), "voyage"), "");
    EXPECT_EQ(late.Run(late.b(), "voyage"), "");
    EXPECT_EQ(late.team->EndlessFrom(), 800);
    late.match.outcome = Records::MatchOutcome::Victory;
    EXPECT_EQ(late.team->Cleared(), 800);
    EXPECT_EQ(late.Run(late.a(), "focus"), "LaneFinished");
}

TEST(CoopTeam, VoyageScalingByWave) {
    Coop coop(true);
    coop.match.round = 6;
    ASSERT_EQ(coop.Run(coop.a(), "voyage"), "");
    ASSERT_EQ(coop.team->EndlessFrom(), 7);
    struct Case {
        int32_t offset;
        float health;
        bool extra;
    };
    // Health for n full tens past the start is 1.18 + 0.14n + 0.012n², with both growing parts
    // capped. For offset 100, n is 10: 1.18 + 1.4 + 1.2 = 3.78. At 840 the square part would be
    // 84.672 but stops at 84, giving 96.94. From n = 400 the linear part stays at 56, so 4000 and
    // 40000 both give 141.18. The extra spawn is seen in the second half of the first ten waves.
    const Case cases[] = {
        {-1, 1.0f, false},    {0, 1.18f, false},     {4, 1.18f, false},      {5, 1.18f, true},
        {9, 1.18f, true},     {10, 1.332f, false},   {100, 3.78f, false},    {830, 95.468f, false},
        {840, 96.94f, false}, {1000, 99.18f, false}, {4000, 141.18f, false}, {40000, 141.18f, false},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(coop.team->VoyageHealth(7 + c.offset), c.health, 1e-3f) << c.offset;
        EXPECT_EQ(coop.team->ExtraSpawn(7 + c.offset), c.extra) << c.offset;
    }
    // Computed in single precision, in the stated order.
    EXPECT_EQ(coop.team->VoyageHealth(17), 1.0f * 0.14f + 1.18f + 1.0f * 0.012f);
    // Without an agreed voyage, high waves get neither extra health nor extra spawns.
    Coop regular;
    EXPECT_EQ(regular.team->VoyageHealth(500), 1.0f);
    EXPECT_FALSE(regular.team->ExtraSpawn(505));
}

TEST(CoopTeam, TandemBurstNeedsTwoFullSidesAndCancelsBossCasts) {
    Coop coop;
    coop.match.At(30.0f);
    coop.a().Energy = 10;
    coop.b().Energy = 9;
    EXPECT_EQ(coop.Run(coop.a(), "tandem"), "CoopCharge");
    // Energy stops at 10, and the tally of energy given counts only the 1 point that fitted, not
    // the 5 offered.
    coop.team->Charge(&coop.b(), 5);
    EXPECT_EQ(coop.b().Energy, 10);
    EXPECT_EQ(coop.b().EnergyGiven, 1);
    EXPECT_EQ(coop.Run(coop.a(), "hold"), "CoopNoVote");
    EXPECT_EQ(coop.Run(coop.a(), "tandem"), "");
    EXPECT_EQ(coop.Run(coop.a(), "tandem"), "CoopWait");
    // The partner's "hold" drops the open vote, so the burst below needs two new ones.
    EXPECT_EQ(coop.Run(coop.b(), "hold"), "");
    EXPECT_EQ(coop.team->LiftLeft(coop.a()), 0.0f);

    Battle::EnemyRuntime& casting = coop.Spawn(coop.first, Boss());
    Battle::EnemyRuntime& idle = coop.Spawn(coop.second, Boss());
    Battle::EnemyRuntime& dead = coop.Spawn(coop.second, Boss());
    // The clock stands at 30, so 33 is a cast still to come, while 0 means none is planned. Only
    // the living boss with a cast ahead may be counted as interrupted; the dead one keeps its
    // value.
    casting.BossCastAtSeconds = 33.0f;
    idle.BossCastAtSeconds = 0.0f;
    dead.BossCastAtSeconds = 33.0f;
    dead.Dead = true;
    EXPECT_EQ(coop.Run(coop.b(), "tandem"), "");
    EXPECT_EQ(coop.Run(coop.a(), "tandem"), "");
    EXPECT_EQ(coop.team->Bursts(), 1);
    // A burst costs both sides their full energy.
    EXPECT_EQ(coop.a().Energy + coop.b().Energy, 0);
    EXPECT_EQ(coop.team->BurstLeft(), 6.0f);
    EXPECT_EQ(coop.team->Slow(), 0.42f);
    EXPECT_EQ(coop.team->SharedSlow(), 0.42f);
    EXPECT_EQ(casting.BossCastAtSeconds, 0.0f);
    EXPECT_EQ(dead.BossCastAtSeconds, 33.0f);
    EXPECT_EQ(coop.team->Interrupted(), 1);
    EXPECT_EQ(coop.a().Disruptions, 1);
    EXPECT_EQ(coop.b().Disruptions, 0);
    // The burst started at 30 and lasts 6 seconds, so at exactly 36 it and its slow are over.
    coop.match.At(36.0f);
    EXPECT_EQ(coop.team->BurstLeft(), 0.0f);
    EXPECT_EQ(coop.team->Slow(), 0.0f);
}

TEST(CoopTeam, AMessageEveryThreeSecondsPerSide) {
    Coop coop;
    EXPECT_EQ(coop.Run(coop.a(), "help"), "");
    EXPECT_EQ(coop.a().Signal, "help");
    EXPECT_EQ(coop.team->SignalDelay(coop.a()), 3.0f);
    // The delay is kept per side, so the first player's message does not hold up the second.
    EXPECT_EQ(coop.Run(coop.b(), "joy"), "");
    coop.match.At(2.9f);
    EXPECT_EQ(coop.Run(coop.a(), "thanks"), "CoopWait");
    coop.match.At(3.0f);
    EXPECT_EQ(coop.Run(coop.a(), "thanks"), "");
    EXPECT_EQ(coop.a().Signals, 2);
    // The second message went out at 3.0 and is shown for another 3 seconds.
    EXPECT_EQ(coop.a().SignalUntil, 6.0f);
    // An open selection blocks messages as well, whichever side sends them.
    coop.match.pending = true;
    EXPECT_EQ(coop.Run(coop.b(), "joy"), "OverclockSelectionPending");
    coop.match.pending = false;
    // Only the first lane loses its lives, yet the second player is refused too.
    Combat::CombatRuntimeTestAccess::SetLives(*coop.first.combat, 0);
    EXPECT_EQ(coop.Run(coop.b(), "joy"), "LaneFinished");
}

TEST(CoopTeam, GuardWardAbsorbsOneBreachAndAssistAidsTheLane) {
    Coop coop;
    coop.match.At(12.0f);
    // A ward cannot be raised without danger, so an enemy has to be put on the path first.
    EXPECT_EQ(coop.Run(coop.a(), "guard"), "CoopSafe");
    // An enemy at this corner of one lane is a danger to the team as a whole, though it is not
    // close for the other side.
    coop.Spawn(coop.second, Mob(), Maps::BattleLaneRoutes::CoopCorner());
    EXPECT_TRUE(coop.team->Danger());
    EXPECT_FALSE(coop.team->Close(coop.a()));
    // One below full, so that the point earned by the save is visible and ends exactly at the cap.
    coop.a().Energy = 9;
    EXPECT_EQ(coop.Run(coop.a(), "guard"), "");
    EXPECT_EQ(coop.team->ShieldOwner(), &coop.a());
    EXPECT_EQ(coop.team->WardLeft(), 6.0f);
    EXPECT_EQ(coop.Run(coop.b(), "guard"), "CoopWardActive");
    // Guard and assist draw on the same charge, which the ward has just used.
    EXPECT_EQ(coop.Run(coop.a(), "assist"), "CoopDepleted");
    EXPECT_TRUE(coop.team->Block());
    EXPECT_FALSE(coop.team->Block());
    EXPECT_EQ(coop.a().Saves, 1);
    EXPECT_EQ(coop.a().Energy, 10);
    EXPECT_EQ(coop.a().EnergyGiven, 1);
    EXPECT_EQ(coop.team->ShieldOwner(), nullptr);

    // A ward that ran out absorbs nothing.
    coop.team->Refill();
    EXPECT_EQ(coop.Run(coop.b(), "guard"), "");
    // Raised at 12 for 6 seconds, the ward has ended at exactly 18.
    coop.match.At(18.0f);
    EXPECT_FALSE(coop.team->Block());

    EXPECT_EQ(coop.Run(coop.a(), "assist"), "");
    EXPECT_EQ(coop.a().Assists, 1);
    // Aid given at 18 runs for 8 seconds, and the same deadline must reach the combat runtime.
    EXPECT_EQ(coop.a().AidUntil, 26.0f);
    EXPECT_EQ(Combat::CombatRuntimeTestAccess::AidUntil(*coop.first.combat), 26.0f);
    coop.team->Refill();
    // The charge is back, but the earlier aid still runs, so the refusal is a wait and not a lack
    // of charge.
    EXPECT_EQ(coop.Run(coop.a(), "assist"), "CoopWait");
    // With no units on the board there is nothing to aid.
    Battle::TestSupport::Arrange(*coop.second.battle, {});
    EXPECT_EQ(coop.Run(coop.b(), "assist"), "CoopEmpty");
}

TEST(CoopTeam, PromotionsOnBothBoardsWithinTheWindowLink) {
    struct Case {
        float gap;
        Units::UnitRole second;
        int32_t links;
        float slow;
    };
    // A promotion at 10 stays open until 16. A gap of 5.9 links, while 6.0 lands on the excluded
    // end. A Control hero as the second one raises the slow from 0.15 to 0.25.
    const Case cases[] = {
        {5.9f, Units::UnitRole::Attack, 1, 0.15f},
        {5.9f, Units::UnitRole::Control, 1, 0.25f},
        {6.0f, Units::UnitRole::Attack, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // A new team for each case, so links and energy from one do not leak into the next.
        Coop coop;
        auto attacker = Hero("attacker");
        attacker->ConfigurePresentation(Units::UnitRole::Attack, "");
        auto other = Hero("other");
        other->ConfigurePresentation(c.second, "");
        // Two units of star 1 become one of star 2 in the given slot, which is the rise a
        // promotion needs.
        const auto merge = [](const UnitPtr& hero, int32_t slot) {
            return Battle::MergeResolution(0, slot, slot, std::make_shared<Battle::BoardUnit>(1, hero, 1),
                                           std::make_shared<Battle::BoardUnit>(2, hero, 1),
                                           std::make_shared<Battle::BoardUnit>(3, hero, 2),
                                           Units::UnitMergeKind::Standard);
        };
        Battle::EnemyRuntime& boss = coop.Spawn(coop.first, Boss());
        boss.BossCastAtSeconds = 40.0f;
        coop.match.At(10.0f);
        coop.team->Promote(coop.a(), merge(attacker, 4));
        EXPECT_EQ(coop.a().HeroId, "attacker");
        EXPECT_EQ(coop.a().HeroSlot, 4);
        EXPECT_EQ(coop.a().PromotionUntil(), 16.0f);
        coop.match.At(10.0f + c.gap);
        coop.team->Promote(coop.b(), merge(other, 7));
        EXPECT_EQ(coop.team->Links(), c.links) << c.gap;
        EXPECT_FLOAT_EQ(coop.team->Slow(), c.slow) << c.gap;
        // One point for the promotion itself and two more for a link: 3 when linked, otherwise 1.
        EXPECT_EQ(coop.b().Energy, 1 + 2 * c.links) << c.gap;
        EXPECT_EQ(coop.a().Linked, c.links) << c.gap;
        // The cancelled cast is credited to the side that completed the link, although the boss is
        // on the other lane.
        EXPECT_EQ(coop.b().Disruptions, c.links) << c.gap;
        EXPECT_FLOAT_EQ(coop.team->BondLeft(), c.links == 1 ? 6.0f : 0.0f) << c.gap;
    }
}

TEST(CoopTeam, OnlyAMergeThatRaisesTheStarRankPromotes) {
    Coop coop;
    Battle::TestSupport::Arrange(*coop.first.battle, {{0, 1, "hero", 1}, {1, 2, "hero", 1}});
    // Goes through the battle session itself, with no direct call to Promote, to show that the
    // team hears of real merges.
    ASSERT_EQ(coop.first.battle->TryMerge(0, 1), Battle::MergeFailure::None);
    EXPECT_EQ(coop.a().Promotions, 1);
    EXPECT_EQ(coop.a().Energy, 1);
    EXPECT_EQ(coop.a().HeroId, "hero");

    auto hero = Hero("hero");
    const auto unit = [&](int32_t star) { return std::make_shared<Battle::BoardUnit>(1, hero, star); };
    // Units of star 3 that yield star 3 bring no rise, and the default resolution below describes
    // no merge; neither may count.
    coop.team->Promote(coop.a(),
                       Battle::MergeResolution(0, 1, 1, unit(3), unit(3), unit(3), Units::UnitMergeKind::Standard));
    coop.team->Promote(coop.a(), Battle::MergeResolution());
    EXPECT_EQ(coop.a().Promotions, 1);
    // The star rises this time, but the match is already lost, so the promotion is ignored.
    coop.match.outcome = Records::MatchOutcome::Defeat;
    coop.team->Promote(coop.a(),
                       Battle::MergeResolution(0, 1, 1, unit(1), unit(1), unit(2), Units::UnitMergeKind::Standard));
    EXPECT_EQ(coop.a().Promotions, 1);
}

TEST(CoopTeam, BotHelpGuardsInDangerAndAssistsAgainstABoss) {
    Coop coop(true);
    coop.match.At(20.0f);
    // With neither danger nor a boss the bot only signals that it is ready and keeps its charge
    // for later.
    coop.team->HelpIfNeeded("p2");
    EXPECT_TRUE(coop.b().Ready);
    coop.Spawn(coop.first, Boss());
    coop.team->HelpIfNeeded("p2");
    EXPECT_EQ(coop.b().Assists, 1);
    EXPECT_FALSE(coop.b().Ready);

    Coop danger(true);
    danger.Spawn(danger.first, Mob(), Maps::BattleLaneRoutes::CoopCorner());
    danger.team->HelpIfNeeded("p2");
    EXPECT_EQ(danger.team->ShieldOwner(), &danger.b());

    Coop called(true);
    ASSERT_EQ(called.Run(called.a(), "help"), "");
    // The call went out at 0 and is shown for 3 seconds, so at 3.0 it has ended. The fake clock is
    // then set back to 2.0 to show the same call being answered.
    called.match.At(3.0f);
    called.team->HelpIfNeeded("p2");
    EXPECT_EQ(called.b().Assists, 0); // the call is no longer shown
    called.match.At(2.0f);
    called.team->HelpIfNeeded("p2");
    EXPECT_EQ(called.b().Assists, 1);
    // An unknown player id must be ignored quietly.
    called.team->HelpIfNeeded("nobody");
}

TEST(CoopTeam, SteppingAwayStartsNinetySecondsOfCover) {
    Coop coop;
    coop.match.At(30.0f);
    // The value is a set of bits, 1 for the first player and 2 for the second. With both bits set
    // nobody is marked away.
    coop.team->SetWatch(3);
    EXPECT_FALSE(coop.a().Away || coop.b().Away);
    ASSERT_EQ(coop.Run(coop.a(), "fast"), "");
    coop.team->SetWatch(1);
    EXPECT_TRUE(coop.a().Away);
    EXPECT_TRUE(coop.a().Relieving);
    EXPECT_EQ(coop.a().Watches, 1);
    // Leaving withdraws the player's own open vote.
    EXPECT_EQ(coop.team->FastLeft(coop.a()), 0.0f);
    EXPECT_EQ(coop.team->CoverLeft(coop.a()), 90.0f);
    // Repeating the same state must not count as a new absence.
    coop.team->SetWatch(1);
    EXPECT_EQ(coop.a().Watches, 1);

    // Nothing to help with: cover summons, at most three units per absence, 2.75 s apart.
    const int32_t before = coop.first.battle->FreeSummonsRemaining();
    // The second call at the same moment does nothing: after a summon at 30 the next is due at
    // 32.75.
    coop.team->AdvanceWatch();
    coop.team->AdvanceWatch();
    EXPECT_EQ(coop.a().ReliefSummons, 1);
    EXPECT_EQ(coop.a().AssistNext, 32.75f);
    // The second and third summons fall at 32.75 and 35.5; the last two steps are due as well but
    // meet the limit of three.
    for (float t : {32.75f, 35.5f, 38.25f, 41.0f}) {
        coop.match.At(t);
        coop.team->AdvanceWatch();
    }
    EXPECT_EQ(coop.a().Placed, 3);
    EXPECT_EQ(coop.a().ReliefSummons, 3);
    EXPECT_EQ(coop.a().RescueOrders, 3);
    // Cover spends the player's own free summons, one for each unit placed.
    EXPECT_EQ(coop.first.battle->FreeSummonsRemaining(), before - 3);

    // Back and away again: a new absence, but a board of five holds no more.
    coop.team->SetWatch(0);
    EXPECT_FALSE(coop.a().Relieving);
    coop.team->SetWatch(1);
    EXPECT_EQ(coop.a().Watches, 2);
    Battle::TestSupport::Arrange(
        *coop.first.battle,
        {{0, 1, "hero", 1}, {1, 2, "hero", 1}, {2, 3, "hero", 1}, {3, 4, "hero", 1}, {4, 5, "hero", 1}});
    coop.team->AdvanceWatch();
    EXPECT_EQ(coop.a().Placed, 0);

    // Cover uses the charge when the partner fights a boss, then ends after 90 s.
    coop.match.At(45.0f);
    // The second absence began at 41, the last time set above, so its cover is still running at
    // 45.
    coop.Spawn(coop.second, Boss());
    coop.team->AdvanceWatch();
    EXPECT_EQ(coop.a().ReliefSkills, 1);
    EXPECT_EQ(coop.a().Assists, 1);
    // 41 + 90 = 131, and cover ends at exactly that moment. The player stays away; only the help
    // stops.
    coop.match.At(131.0f);
    coop.team->AdvanceWatch();
    EXPECT_FALSE(coop.a().Relieving);
    EXPECT_TRUE(coop.a().Away);
    EXPECT_EQ(coop.team->CoverLeft(coop.a()), 0.0f);

    Coop bot(true);
    // A bot cannot step away, so its bit changes nothing.
    bot.team->SetWatch(2);
    EXPECT_FALSE(bot.b().Away);
    EXPECT_EQ(bot.b().Watches, 0);
}

} // namespace
} // namespace Pelloran::Core::Match

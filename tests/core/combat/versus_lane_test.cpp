/*
 * Exercises the versus-lane part of a combat runtime: walkers are placed at exact path positions,
 * ticks carry them over the goal at fixed progress 10000, and each crossing must be committed
 * before it costs lives. A tick yields candidates, a committer previews, validates and applies the
 * resulting core state or rolls the enemy back, and a completion step then removes committed
 * enemies from the lane. The frame helper runs these phases in that order across several lanes,
 * with the tests calling single phases directly to pin their refusals and edge cases. Lives,
 * shields, outcome and the enemy list live in the lane; the committer's ledger is shared by the
 * lanes of one match.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "combat_runtime_test_access.h"
#include "combat_test_support.h"
#include "core/battle/pvp_boss_catalog.h"
#include "core/combat/pvp_goal_commit.h"
#include "core/records/pvp_goal_records.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;

// At speed 10 a walker covers 10 / 60 * 100 = 16.67 fixed units in this time, rounded to 17. That
// is why starts of 9990 and 9995 cross the goal in a single frame while a start of 100 ends at
// 117.
constexpr float Frame = 1.0f / 60.0f;
// Compared as a whole string, so a changed wording in the runtime fails the tests that use it.
const std::string NotPvp = "This combat runtime is not PvP Path v2.";

// A versus lane of standing monsters (no heroes, so nothing dies) on which a test places walkers.
struct VersusLane {
    // The same evaluator is handed to the runtime, so a test can ask it for the expected segment
    // instead of hard-coding the shape of the path.
    std::shared_ptr<const Maps::BattlePathEvaluator> path = CanonicalPvpPath();
    // Shared with the runtime, which lets a test switch session rules after the lane has been
    // built.
    std::shared_ptr<Battle::BattleSession> session = Session(NormalOnlyRules());
    std::unique_ptr<CombatRuntime> runtime;

    // Path and session are initialised before this body runs, as it passes both to the runtime.
    // The slot becomes the lane's player index, which later decides commit order between lanes.
    explicit VersusLane(int32_t slot,
                        std::shared_ptr<const Battle::EnemyPool> pool = Pool({Enemy("idle", Battle::EnemyKind::Normal,
                                                                                    100.0f, 0.0f)}),
                        int32_t seed = 5) {
        runtime =
            std::make_unique<CombatRuntime>(session, std::move(pool), Battle::BattleModeId::Endless, seed, path, slot);
    }

    // A monster at the fixed progress that walks `speed` legacy progress units per second.
    Battle::EnemyRuntime& Place(int64_t progress, float speed, Battle::EnemyKind kind = Battle::EnemyKind::Normal) {
        // Spawning through the runtime gives the enemy a lane-local id and puts it at the back of
        // the list, where the next line picks it up. Ids follow spawn order, so the first enemy
        // placed on a fresh lane has id 1.
        runtime->SpawnEnemy(1.0f, true, nullptr, 0, Enemy(kind == Battle::EnemyKind::Boss ? "titan" : "walker", kind));
        Battle::EnemyRuntime& enemy = *runtime->Enemies().back();
        // Position is applied as a resolved path sample rather than by writing the progress field
        // alone, so progress and segment describe the same point.
        CombatRuntimeTestAccess::ApplyPvpPathSample(enemy, path->ResolveFixed(progress));
        // Set after the spawn so that this speed replaces whatever the spawn chose.
        enemy.BaseMoveSpeed = speed;
        return enemy;
    }
};

// An error of another type is not caught here and reaches the test framework, which reports it as
// a failure. The message must match exactly, not just in part.
template <class Error>
void ExpectError(const std::function<void()>& run, const std::string& message) {
    try {
        run();
        // This records a failure without throwing, so the handler below does not see it.
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

// The goal commit reduced to what a lane sees: preview, validate, record the transition, apply;
// on any failure the candidate goes back and the error propagates. Appends can be made to fail.
class LedgerCommitter final : public IPvpGoalCommitter {
public:
    // Grows by one entry and one tombstone for each successful commit, and stays untouched when a
    // commit fails.
    Records::PvpGoalTransitionSnapshot ledger;
    // Number of upcoming commits to refuse. Each refusal uses one up, so a value of 1 fails the
    // first commit and lets a retry through.
    int32_t failingAppends = 0;

    // Returns true once the applied state ends the match, which tells the caller to stop
    // committing. Preview and validation come before any change to the lane, so a failure up to
    // that point needs nothing more than putting the enemy back.
    bool Commit(CombatRuntime& lane, const PvpGoalCandidate& candidate) override {
        try {
            if (!lane.UsesCanonicalPvpPath()) throw Platform::InvalidOperationError("no canonical path");
            Battle::EnemyRuntime* enemy = candidate.Enemy;
            // Computed from the lane's lives at this moment, so candidates of one lane must be
            // previewed one after another. Two monsters crossing together take 40 to 39 and then
            // 39 to 38; previewing both up front would give 39 twice.
            const PvpGoalCoreState next = lane.PreviewPvpGoalCoreState(enemy->CoreDamageFixed);
            lane.ValidatePvpGoalTransition(enemy, next);
            // The refusal sits after validation but before the transition is applied, so the lane
            // still has its old lives and the enemy is still an uncommitted candidate that can be
            // rolled back.
            if (failingAppends > 0) {
                --failingAppends;
                throw Platform::InvalidOperationError("append refused");
            }
            Records::PvpGoalLedgerEntry entry;
            entry.PlayerSlotIndex = lane.PvpPlayerSlotIndex();
            entry.EnemyRuntimeId = std::to_string(enemy->RuntimeId);
            // Sequence numbers run on across lanes without gaps: a refused commit never stores its
            // number, so the next success takes it.
            entry.CommittedSequence = ledger.LastCommittedSequence + 1;
            Records::PvpReachedGoalTombstone tombstone;
            tombstone.PlayerSlotIndex = entry.PlayerSlotIndex;
            tombstone.EnemyRuntimeId = entry.EnemyRuntimeId;
            tombstone.PreviousProgressFixed = candidate.PreviousProgressFixed;
            tombstone.CoreDamageFixed = enemy->CoreDamageFixed;
            // Splits the tombstone into its before and after halves: the previous progress and
            // damage are filled in above, while the goal flags, lives and shields below must be
            // read after this call.
            lane.ApplyPreparedPvpGoalTransition(enemy, next);
            tombstone.ReachedGoal = enemy->ReachedGoal;
            tombstone.TerminalState = enemy->TerminalState;
            tombstone.LivesAfter = lane.Lives();
            tombstone.ShieldChargesAfter = lane.ShieldCharges();
            ledger.GoalTransitionLedger.emplace_back(entry);
            ledger.ReachedGoalTombstones.emplace_back(tombstone);
            ledger.LastCommittedSequence = entry.CommittedSequence;
            ledger.EventCursor = entry.CommittedSequence;
            // A lost lane reports true here, so the remaining candidates of the frame are not
            // committed.
            return next.Outcome != BattleOutcome::Playing;
        } catch (...) {
            // The rollback runs first, then the bare throw passes on the original error with its
            // type and message intact.
            lane.RollbackPvpGoalCandidate(candidate.Enemy, candidate.PreviousProgressFixed);
            throw;
        }
    }

    // (slot, lane-local id) of every committed transition, in commit order.
    std::vector<std::pair<int32_t, std::string>> Order() const {
        // Ids are kept as text, as the ledger stores them, so expected values are written as
        // strings such as "2".
        std::vector<std::pair<int32_t, std::string>> order;
        for (const auto& entry : ledger.GoalTransitionLedger)
            order.emplace_back(entry->PlayerSlotIndex, entry->EnemyRuntimeId);
        return order;
    }
};

// One match frame over the lanes in lane order: prove, tick, gather, commit in order, complete.
void RunFrame(const std::vector<CombatRuntime*>& lanes, IPvpGoalCommitter& committer, float delta) {
    // Every lane is checked before the first one moves, so a lane that cannot take this step stops
    // the frame while the others still stand where they were.
    for (CombatRuntime* lane : lanes) lane->ValidatePvpTickPreconditions(delta, 4, false);
    std::vector<PvpLaneGoalCandidate> pairs;
    for (CombatRuntime* lane : lanes) {
        // Each candidate is stored together with its lane, because ids repeat between lanes and do
        // not identify an enemy alone.
        for (const PvpGoalCandidate& candidate : lane->TickPvp(delta)) pairs.push_back({lane, candidate});
    }
    // Gathering follows the order of the lane list, so this sort is what makes the result
    // independent of it.
    OrderPvpGoalCommits(pairs);
    for (const PvpLaneGoalCandidate& pair : pairs) {
        // Candidates after the deciding commit are neither committed nor rolled back; they stay at
        // the goal, still active.
        if (committer.Commit(*pair.Lane, pair.Candidate)) break;
    }
    // Runs on all lanes even after an early stop, and only after the commits, since completion
    // drops committed enemies from the lists. An error thrown by a commit leaves the function
    // before this point.
    for (CombatRuntime* lane : lanes) lane->CompletePvpTick();
}

TEST(VersusLane, StepsRoundHalvesAwayFromZero) {
    // A step is the walked distance times 100, exact in double, so 0.5 itself cannot occur: the
    // floats on either side of 0.005 walked in one second decide, and 12.5 is a true half.
    const float justAbove = std::nextafter(0.005f, 1.0f);
    struct Case {
        const char* name;
        int64_t start;
        float speed;
        int64_t expected;
        bool candidate;
    };
    for (const Case& c : {Case{"0.5000000354 rounds up", 9999, justAbove, 10000, true},
                          Case{"0.4999999888 rounds down", 9999, 0.005f, 9999, false},
                          Case{"12.5 rounds to 13", 100, 0.125f, 113, false},
                          Case{"lands exactly on the goal", 9987, 0.125f, 10000, true},
                          Case{"passes the goal", 0, 1.0e6f, 10000, true}}) {
        // A new lane for each case keeps earlier walkers from adding their own candidates.
        VersusLane lane(0);
        Battle::EnemyRuntime& enemy = lane.Place(c.start, c.speed);
        const auto candidates = lane.runtime->TickPvp(1.0f);
        EXPECT_EQ(enemy.PathProgressFixed, c.expected) << c.name;
        // The float progress is the fixed value divided by 100, so 113 reads as 1.13.
        EXPECT_FLOAT_EQ(enemy.Progress, static_cast<float>(c.expected) / 100.0f) << c.name;
        ASSERT_EQ(candidates.size(), c.candidate ? 1u : 0u) << c.name;
        if (!c.candidate) continue;
        EXPECT_EQ(candidates[0].Enemy, &enemy) << c.name;
        EXPECT_EQ(candidates[0].PreviousProgressFixed, c.start) << c.name;
        EXPECT_EQ(candidates[0].CurrentProgressFixed, 10000) << c.name;
        // The goal resolves to the end of the last segment, with segment progress at its full
        // 10000, not to the start of a segment beyond it.
        EXPECT_EQ(enemy.SegmentIndex, lane.path->ResolveFixed(10000).SegmentIndex) << c.name;
        EXPECT_EQ(enemy.SegmentProgressFixed, 10000) << c.name;
    }
}

// Stasis cuts the step to 55 percent, from 200 to 110. When it runs out halfway through the frame,
// each half counts at its own rate: 0.5 * 110 + 0.5 * 200 = 155. The shown speed is not averaged;
// it is the speed at the end of the frame, hence 2.0 rather than 1.55 in that case.
TEST(VersusLane, StasisTakesItsShareOfTheMovingTimeInsideItsWindow) {
    struct Case {
        const char* name;
        const char* tactic;
        float elapsedBefore;
        int64_t walked;
        float shownSpeed;
    };
    // Two progress units a second from fixed 1000, one-second frames; the tactic starts at 0 s.
    for (const Case& c :
         {Case{"no tactic", "", 1.0f, 200, 2.0f}, Case{"stasis for the whole frame", "stasis", 1.0f, 110, 1.1f},
          Case{"stasis ends halfway", "stasis", 4.5f, 155, 2.0f}, Case{"another tactic", "nova", 1.0f, 200, 2.0f}}) {
        VersusLane lane(0);
        // Activated before the clock is moved, so the tactic starts at 0 s and the clock then
        // jumps to a point inside its window. Swapping the two steps would shift the window along
        // with the clock.
        if (*c.tactic != '\0') lane.runtime->ActivateDuelTactic(c.tactic);
        CombatRuntimeTestAccess::SetElapsedSeconds(*lane.runtime, c.elapsedBefore);
        Battle::EnemyRuntime& enemy = lane.Place(1000, 2.0f);
        lane.runtime->TickPvp(1.0f);
        EXPECT_EQ(enemy.PathProgressFixed, 1000 + c.walked) << c.name;
        EXPECT_FLOAT_EQ(enemy.CurrentMoveSpeed, c.shownSpeed) << c.name;
    }
}

TEST(VersusLane, ACandidateWaitsForItsCommit) {
    VersusLane lane(1);
    // The steps would end at 10007 and 10012, but progress stops at 10000. Candidates come out in
    // the order the enemies were placed.
    Battle::EnemyRuntime& a = lane.Place(9990, 10.0f);
    Battle::EnemyRuntime& b = lane.Place(9995, 10.0f, Battle::EnemyKind::Boss);
    const auto candidates = lane.runtime->TickPvp(Frame);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].Enemy, &a);
    EXPECT_EQ(candidates[1].Enemy, &b);
    // No lives are taken in the lane's own tick, nor by its completion without a commit.
    lane.runtime->CompletePvpTick();
    EXPECT_EQ(lane.runtime->Lives(), 40);
    for (const Battle::EnemyRuntime* enemy : {&a, &b}) {
        EXPECT_EQ(enemy->TerminalState, Records::PvpEnemyTerminalState::Active);
        EXPECT_TRUE(enemy->IsTargetable);
        EXPECT_FALSE(enemy->Escaped);
        EXPECT_FALSE(enemy->ReachedGoal);
        // The targetable flag is still set, yet an enemy standing at the goal no longer counts as
        // a combat target. Waiting for a commit therefore shields it from combat without changing
        // its own state.
        EXPECT_FALSE(CombatRuntimeTestAccess::IsCombatTarget(*lane.runtime, enemy));
    }
    EXPECT_EQ(CombatRuntimeTestAccess::FindPvpEnemy(*lane.runtime, b.RuntimeId), &b);
    // An unknown id gives a null pointer, not an error.
    EXPECT_EQ(CombatRuntimeTestAccess::FindPvpEnemy(*lane.runtime, 999), nullptr);
    // The list handed out is a copy: the next tick empties the lane's own.
    lane.runtime->TickPvp(Frame);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[1].Enemy, &b);
}

TEST(VersusLane, MovementThatIsNoFixedProgressIsRefused) {
    // One negative step and two that are not finite numbers; none of them can become a whole,
    // forward number of fixed units.
    for (float speed : {-1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        VersusLane lane(0);
        lane.Place(10, speed);
        ExpectError<Platform::InvalidOperationError>([&] { lane.runtime->TickPvp(Frame); },
                                                     "PvP movement cannot be represented as fixed progress.");
    }
}

TEST(VersusLane, ABossInItsCastWindowStandsStill) {
    VersusLane lane(0);
    // Switched on after the lane was built, through the session that the fixture shares with the
    // runtime.
    lane.session->SetBossRework(true);
    Battle::EnemyRuntime& boss = lane.Place(5000, 10.0f, Battle::EnemyKind::Boss);
    // The frame covers 0 to about 0.017 s, so the cast at 0.2 s is still ahead. Without the hold,
    // the boss would have walked 17 units.
    boss.BossCastAtSeconds = 0.2f;
    lane.runtime->TickPvp(Frame);
    EXPECT_EQ(boss.CurrentMoveSpeed, 0.0f);
    EXPECT_EQ(boss.PathProgressFixed, 5000);
}

// Accepted damages are 1 for a monster and 30 for a boss, taking 40 lives to 39 or 10. Preview
// computes the result without storing it, so the second preview starts from 40 again.
TEST(VersusLane, PreviewAcceptsOnlyTheFrozenDamages) {
    VersusLane lane(0);
    const PvpGoalCoreState enemy = lane.runtime->PreviewPvpGoalCoreState(1);
    EXPECT_EQ(enemy.Lives, 39);
    EXPECT_EQ(enemy.Outcome, BattleOutcome::Playing);
    EXPECT_FALSE(enemy.ShieldAbsorbed);
    const PvpGoalCoreState boss = lane.runtime->PreviewPvpGoalCoreState(30);
    EXPECT_EQ(boss.Lives, 10);
    EXPECT_EQ(lane.runtime->Lives(), 40);
    // These are the direct neighbours of the two accepted values, so a check that merely tested a
    // range would be caught.
    for (int64_t damage : {0, 2, 29, 31}) {
        try {
            lane.runtime->PreviewPvpGoalCoreState(damage);
            ADD_FAILURE() << damage;
        } catch (const Platform::ArgumentOutOfRangeError& e) {
            // The parameter name is checked here instead of the message, which is why the shared
            // error helper is not used.
            EXPECT_EQ(e.ParamName(), "coreDamageFixed") << damage;
        }
    }
}

TEST(VersusLane, OperationsThatNeedThePathRefuseAPlainLane) {
    // Built without a path or slot, which is what makes the lane a plain one.
    CombatRuntime plain(Session(NormalOnlyRules()), Pool({Enemy("idle", Battle::EnemyKind::Normal)}),
                        Battle::BattleModeId::Endless, 1);
    EXPECT_FALSE(plain.UsesCanonicalPvpPath());
    ExpectError<Platform::InvalidOperationError>([&] { plain.TickPvp(Frame); }, NotPvp);
    ExpectError<Platform::InvalidOperationError>([&] { plain.PreviewPvpGoalCoreState(1); }, NotPvp);
    ExpectError<Platform::InvalidOperationError>([&] { plain.CompletePvpTick(); }, NotPvp);
    ExpectError<Platform::InvalidOperationError>([&] { CombatRuntimeTestAccess::FindPvpEnemy(plain, 1); }, NotPvp);
    Battle::EnemyRuntime stray;
    // Standing at the goal rules out short progress as the reason for the refusal. Validation
    // answers with its own precondition message, not the one the other operations share.
    stray.PathProgressFixed = 10000;
    ExpectError<Platform::InvalidOperationError>(
        [&] { plain.ValidatePvpGoalTransition(&stray, PvpGoalCoreState(39, 0, BattleOutcome::Playing, false, 0, 0)); },
        "PvP goal transition precondition failed.");
}

TEST(VersusLane, ValidationNeedsAnActiveEnemyOfThisLaneAtTheGoal) {
    const PvpGoalCoreState next(39, 0, BattleOutcome::Playing, false, 0.0f, 0.0f);
    struct Case {
        const char* name;
        std::function<void(Battle::EnemyRuntime&)> spoil;
    };
    // Each entry breaks a single condition on an enemy that is otherwise acceptable, so no check
    // can hide behind another.
    const std::vector<Case> cases{
        {"dead", [](Battle::EnemyRuntime& e) { e.Dead = true; }},
        {"escaped", [](Battle::EnemyRuntime& e) { e.Escaped = true; }},
        {"reached", [](Battle::EnemyRuntime& e) { e.ReachedGoal = true; }},
        {"terminal", [](Battle::EnemyRuntime& e) { e.TerminalState = Records::PvpEnemyTerminalState::ReachedGoal; }},
        {"short of the goal", [](Battle::EnemyRuntime& e) { e.PathProgressFixed = 9999; }},
        {"thawed damage", [](Battle::EnemyRuntime& e) { e.CoreDamageFixed = 2; }},
    };
    for (const Case& c : cases) {
        VersusLane lane(0);
        Battle::EnemyRuntime& enemy = lane.Place(10000, 0.0f);
        // Shows that the enemy passes before it is spoiled; otherwise the refusal below could have
        // some other cause.
        EXPECT_NO_THROW(lane.runtime->ValidatePvpGoalTransition(&enemy, next)) << c.name;
        c.spoil(enemy);
        ExpectError<Platform::InvalidOperationError>([&] { lane.runtime->ValidatePvpGoalTransition(&enemy, next); },
                                                     "PvP goal transition precondition failed.");
    }
    VersusLane lane(0);
    VersusLane other(1);
    // Both enemies are the first on their lanes and so carry the same lane-local id. Matching ids
    // are not enough to pass: the enemy has to belong to the lane that validates it.
    Battle::EnemyRuntime& foreign = other.Place(10000, 0.0f);
    Battle::EnemyRuntime& own = lane.Place(10000, 0.0f);
    const Battle::EnemyRuntime* strangers[] = {nullptr, &foreign};
    for (const Battle::EnemyRuntime* enemy : strangers) {
        ExpectError<Platform::InvalidOperationError>([&] { lane.runtime->ValidatePvpGoalTransition(enemy, next); },
                                                     "PvP goal transition precondition failed.");
    }
    // The enemy is valid here, so the refusal comes from the negative lives or shield count and
    // carries a different message.
    for (const PvpGoalCoreState& bad : {PvpGoalCoreState(-1, 0, BattleOutcome::Lost, false, 0, 0),
                                        PvpGoalCoreState(39, -1, BattleOutcome::Playing, false, 0, 0)}) {
        ExpectError<Platform::InvalidOperationError>([&] { lane.runtime->ValidatePvpGoalTransition(&own, bad); },
                                                     "PvP goal core state is invalid.");
    }
}

// Applying takes the prepared numbers as they are and does not work them out again from the
// enemy's damage. The last-stand case shows it: a monster worth 1 life moves the lane from 40
// straight to 1.
TEST(VersusLane, ACommitTakesOverTheCoreStateAndNamesTheBreach) {
    struct Case {
        const char* name;
        Battle::EnemyKind kind;
        PvpGoalCoreState next;
        std::string line;
    };
    // The event text depends on more than the kind of enemy. An absorbed breach gets the shield
    // line even for a boss, and a last stand replaces the ordinary monster line, while losing the
    // last life keeps it.
    const std::vector<Case> cases{
        {"monster", Battle::EnemyKind::Normal, PvpGoalCoreState(39, 0, BattleOutcome::Playing, false, 0, 0),
         "怪物突破防線"},
        {"boss", Battle::EnemyKind::Boss, PvpGoalCoreState(10, 0, BattleOutcome::Playing, false, 0, 0),
         "Boss 突破防線，失去 30 點生命"},
        {"shield", Battle::EnemyKind::Boss, PvpGoalCoreState(40, 1, BattleOutcome::Playing, true, 0, 0),
         "星核護盾抵擋了一次突破"},
        {"last stand", Battle::EnemyKind::Normal, PvpGoalCoreState(1, 0, BattleOutcome::Playing, false, 3.0f, 0.2f),
         "絕境反擊觸發，核心無敵並提升攻擊力"},
        {"last life", Battle::EnemyKind::Normal, PvpGoalCoreState(0, 0, BattleOutcome::Lost, false, 0, 0),
         "怪物突破防線"},
    };
    for (const Case& c : cases) {
        VersusLane lane(0);
        Battle::EnemyRuntime& enemy = lane.Place(10000, 5.0f, c.kind);
        // Given a non-zero value so that the zero checked after the commit must come from the
        // commit itself.
        enemy.CurrentMoveSpeed = 5.0f;
        lane.runtime->ApplyPreparedPvpGoalTransition(&enemy, c.next);
        EXPECT_EQ(CombatRuntimeTestAccess::LastEvent(*lane.runtime), c.line) << c.name;
        EXPECT_EQ(lane.runtime->Lives(), c.next.Lives) << c.name;
        EXPECT_EQ(lane.runtime->ShieldCharges(), c.next.ShieldCharges) << c.name;
        EXPECT_EQ(lane.runtime->Outcome(), c.next.Outcome) << c.name;
        EXPECT_FALSE(enemy.IsTargetable) << c.name;
        EXPECT_TRUE(enemy.ReachedGoal && enemy.Escaped) << c.name;
        EXPECT_EQ(enemy.TerminalState, Records::PvpEnemyTerminalState::ReachedGoal) << c.name;
        EXPECT_EQ(enemy.CurrentMoveSpeed, 0.0f) << c.name;
        // It stays listed until the completion cleans up.
        const int32_t id = enemy.RuntimeId;
        EXPECT_NE(CombatRuntimeTestAccess::FindPvpEnemy(*lane.runtime, id), nullptr) << c.name;
        lane.runtime->CompletePvpTick();
        EXPECT_EQ(CombatRuntimeTestAccess::FindPvpEnemy(*lane.runtime, id), nullptr) << c.name;
        // Completion agrees with the committed outcome: zero lives stay lost, and one life is
        // enough to keep playing.
        EXPECT_EQ(lane.runtime->Outcome(), c.next.Lives < 1 ? BattleOutcome::Lost : BattleOutcome::Playing) << c.name;
    }
    VersusLane lane(0);
    EXPECT_THROW(lane.runtime->ApplyPreparedPvpGoalTransition(nullptr, PvpGoalCoreState()),
                 Platform::ArgumentNullError);
}

TEST(VersusLane, RollbackRestoresOnlyAnUncommittedCandidate) {
    VersusLane lane(0);
    Battle::EnemyRuntime& enemy = lane.Place(10000, 0.0f);
    // Cleared so that the rollback has a visible flag to restore, besides the position.
    enemy.IsTargetable = false;
    // Neither value is a position before the goal, so the call leaves the enemy alone without
    // raising an error. A null enemy is ignored in the same way below.
    for (int64_t previous : {-1, 10000}) {
        lane.runtime->RollbackPvpGoalCandidate(&enemy, previous);
        EXPECT_EQ(enemy.PathProgressFixed, 10000) << previous;
    }
    lane.runtime->RollbackPvpGoalCandidate(nullptr, 5);
    lane.runtime->RollbackPvpGoalCandidate(&enemy, 9876);
    EXPECT_EQ(enemy.PathProgressFixed, 9876);
    // Fixed and float progress and the segment go back together: 9876 becomes 98.76.
    EXPECT_FLOAT_EQ(enemy.Progress, 98.76f);
    EXPECT_EQ(enemy.SegmentIndex, lane.path->ResolveFixed(9876).SegmentIndex);
    EXPECT_TRUE(enemy.IsTargetable);

    Battle::EnemyRuntime& committed = lane.Place(10000, 0.0f);
    // A committed enemy has reached its terminal state, and its lives are already taken. Moving it
    // back would let it cross and charge the core a second time, so the rollback must have no
    // effect.
    lane.runtime->ApplyPreparedPvpGoalTransition(&committed, lane.runtime->PreviewPvpGoalCoreState(1));
    lane.runtime->RollbackPvpGoalCandidate(&committed, 9000);
    EXPECT_EQ(committed.PathProgressFixed, 10000);
    EXPECT_FALSE(committed.IsTargetable);
}

TEST(VersusLane, TwoLanesCommitBySlotThenId) {
    VersusLane slot0(0);
    VersusLane slot1(1);
    // Ids 1..4 on each lane; the even ones cross on slot 0, the odd ones on slot 1.
    for (int32_t id = 1; id <= 4; ++id) {
        slot0.Place(id % 2 == 0 ? 9995 : 100, 10.0f);
        slot1.Place(id % 2 == 1 ? 9995 : 100, 10.0f);
    }
    LedgerCommitter committer;
    // Lane order puts slot 1 first; the commits still go slot by slot.
    RunFrame({slot1.runtime.get(), slot0.runtime.get()}, committer, Frame);
    // Slot comes first and id second, so both enemies of slot 0 precede id 1 of slot 1.
    const std::vector<std::pair<int32_t, std::string>> golden{{0, "2"}, {0, "4"}, {1, "1"}, {1, "3"}};
    EXPECT_EQ(committer.Order(), golden);
    EXPECT_EQ(committer.ledger.LastCommittedSequence, 4);
    EXPECT_EQ(slot0.runtime->Lives(), 38);
    EXPECT_EQ(slot1.runtime->Lives(), 38);
    // Index 1 is the second commit, id 4 on slot 0. Its lives read 38 because its preview already
    // saw the 39 left by id 2.
    EXPECT_EQ(committer.ledger.ReachedGoalTombstones[1]->LivesAfter, 38);
    EXPECT_EQ(committer.ledger.ReachedGoalTombstones[1]->PreviousProgressFixed, 9995);
    // Committed enemies left the lists at completion; the others walk on.
    EXPECT_EQ(CombatRuntimeTestAccess::FindPvpEnemy(*slot0.runtime, 2), nullptr);
    EXPECT_EQ(CombatRuntimeTestAccess::FindPvpEnemy(*slot1.runtime, 1), nullptr);
    ASSERT_NE(CombatRuntimeTestAccess::FindPvpEnemy(*slot0.runtime, 1), nullptr);
    // An uncommitted walker keeps its step of 17 units, from 100 to 117.
    EXPECT_EQ(CombatRuntimeTestAccess::FindPvpEnemy(*slot0.runtime, 1)->PathProgressFixed, 117);
}

TEST(VersusLane, AFailingCommitRollsTheEnemyBack) {
    VersusLane slot0(0);
    VersusLane slot1(1);
    Battle::EnemyRuntime& enemy = slot0.Place(9995, 10.0f);
    const std::string id = std::to_string(enemy.RuntimeId);
    LedgerCommitter committer;
    committer.failingAppends = 1;
    const std::vector<CombatRuntime*> lanes{slot0.runtime.get(), slot1.runtime.get()};
    // The frame moves the enemy to 10000, the append is refused, and the error leaves the frame
    // helper after the rollback, before the completion step.
    ExpectError<Platform::InvalidOperationError>([&] { RunFrame(lanes, committer, Frame); }, "append refused");
    EXPECT_EQ(enemy.PathProgressFixed, 9995);
    EXPECT_TRUE(enemy.IsTargetable);
    // Back before the goal, the enemy can be fought again, unlike a candidate that is still
    // waiting.
    EXPECT_TRUE(CombatRuntimeTestAccess::IsCombatTarget(*slot0.runtime, &enemy));
    EXPECT_EQ(slot0.runtime->Lives(), 40);
    EXPECT_TRUE(committer.ledger.GoalTransitionLedger.empty());
    // It walks on from where it was and crosses again.
    RunFrame(lanes, committer, Frame);
    // A single entry proves that the refused attempt left no trace in the ledger and that the
    // crossing was charged once, leaving 39 lives.
    const std::vector<std::pair<int32_t, std::string>> golden{{0, id}};
    EXPECT_EQ(committer.Order(), golden);
    EXPECT_EQ(committer.ledger.ReachedGoalTombstones[0]->PreviousProgressFixed, 9995);
    EXPECT_EQ(slot0.runtime->Lives(), 39);
}

TEST(VersusLane, CommitsStopWhenTheMatchEnds) {
    VersusLane slot0(0);
    VersusLane slot1(1);
    // With one life left, the first monster to commit takes the lane to 0 and ends the match.
    CombatRuntimeTestAccess::SetLives(*slot0.runtime, 1);
    // Just the id is kept, since this enemy is committed and removed from the lane within the
    // frame.
    const std::string first = std::to_string(slot0.Place(9995, 10.0f).RuntimeId);
    Battle::EnemyRuntime& second = slot0.Place(9995, 10.0f);
    Battle::EnemyRuntime& other = slot1.Place(9995, 10.0f);
    LedgerCommitter committer;
    RunFrame({slot0.runtime.get(), slot1.runtime.get()}, committer, Frame);
    const std::vector<std::pair<int32_t, std::string>> golden{{0, first}};
    EXPECT_EQ(committer.Order(), golden);
    EXPECT_EQ(slot0.runtime->Outcome(), BattleOutcome::Lost);
    EXPECT_EQ(slot0.runtime->Lives(), 0);
    EXPECT_EQ(slot1.runtime->Lives(), 40);
    for (const Battle::EnemyRuntime* waiting : {&second, &other}) {
        EXPECT_EQ(waiting->TerminalState, Records::PvpEnemyTerminalState::Active);
        // Stopping early does not roll anyone back: both enemies keep the position their tick gave
        // them, and slot 1 keeps its 40 lives.
        EXPECT_EQ(waiting->PathProgressFixed, 10000);
    }
}

std::shared_ptr<const Battle::EnemyPool> BossPool() {
    Battle::EnemyPool pool{Enemy("idle", Battle::EnemyKind::Normal, 100.0f, 0.0f)};
    // Catalog numbers start at 1 and include the count itself, so the pool holds one definition
    // for each round boss.
    for (int32_t k = 1; k <= Battle::PvpBossCatalog::Count; ++k)
        pool.push_back(Enemy(Battle::PvpBossCatalog::IdFor(k), Battle::EnemyKind::Boss));
    return std::make_shared<const Battle::EnemyPool>(pool);
}

TEST(VersusLane, ARoundEndBringsItsBoss) {
    VersusLane lane(0, BossPool(), 11);
    ASSERT_TRUE(lane.runtime->HasRoundBosses());
    // The step of 0.02 s carries the clock from 89.99 over 90, where the first round ends and the
    // wave becomes 2.
    CombatRuntimeTestAccess::SetElapsedSeconds(*lane.runtime, 89.99f);
    lane.runtime->TickPvp(0.02f);
    // Fatal on failure, because without the round change the last enemy in the list would not be
    // the boss examined below.
    ASSERT_EQ(lane.runtime->Wave(), 2);
    const Battle::EnemyRuntime& boss = *lane.runtime->Enemies().back();
    EXPECT_EQ(boss.Definition->Id(), lane.runtime->RoundBossId(1));
    EXPECT_FALSE(boss.GeneratesPressure);
    // Five seconds after the round boundary at 90, not after the end of the frame at about 90.01,
    // so the cast time does not depend on how long the frame was.
    EXPECT_EQ(boss.BossCastAtSeconds, 95.0f);
    EXPECT_EQ(boss.CoreDamageFixed, 30);
}

TEST(VersusLane, ThePreconditionProofCoversTheTick) {
    VersusLane lane(0, BossPool());
    // Nothing to prove for no time or a finished lane.
    for (float delta : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_NO_THROW(lane.runtime->ValidatePvpTickPreconditions(delta, 1000, true)) << delta;
    }
    EXPECT_NO_THROW(lane.runtime->ValidatePvpTickPreconditions(Frame, 1000, true));
    // A step long enough for more round bosses than ids are left.
    ExpectError<Platform::InvalidOperationError>([&] { lane.runtime->ValidatePvpTickPreconditions(3.0e11f, 0, false); },
                                                 "Lane-local enemy runtime id is exhausted.");
    const int32_t before = lane.runtime->Wave();
    // The tick refuses the same step with the same message and does so before changing anything:
    // wave and tick counter keep their values.
    ExpectError<Platform::InvalidOperationError>([&] { lane.runtime->TickPvp(3.0e11f); },
                                                 "Lane-local enemy runtime id is exhausted.");
    EXPECT_EQ(lane.runtime->Wave(), before);
    EXPECT_EQ(CombatRuntimeTestAccess::SimulationTick(*lane.runtime), 0);
    // An infinite step is reported as an overflow, a different error type from running out of ids.
    EXPECT_THROW(lane.runtime->ValidatePvpTickPreconditions(std::numeric_limits<float>::infinity(), 0, false),
                 Platform::OverflowError);
    // Surrender finishes the lane, so the very step that was refused above now passes.
    lane.runtime->Surrender();
    EXPECT_NO_THROW(lane.runtime->ValidatePvpTickPreconditions(3.0e11f, 0, false));
}

TEST(VersusLane, CandidateNeedsAnEnemy) {
    try {
        // The constructor itself rejects null, so code that receives a candidate can use its enemy
        // pointer without a null check of its own.
        [[maybe_unused]] const PvpGoalCandidate candidate(nullptr, 0, 10000);
        ADD_FAILURE() << "no error";
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "enemy");
    }
}

} // namespace
} // namespace Pelloran::Core::Combat

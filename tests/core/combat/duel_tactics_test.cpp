/*
 * Checks duel tactics on a running lane: activation, the window that follows, restoring from a
 * snapshot, and the effect of pulse on shots and of stasis on monsters. The lane stores the
 * tactic's id and start time, and what is left is worked out from the lane clock. The tests
 * therefore move time by setting that clock through CombatRuntimeTestAccess instead of ticking,
 * which keeps movement and firing out of the results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../battle/battle_session_test_support.h"
#include "combat_runtime_test_access.h"
#include "combat_test_support.h"
#include "core/combat/duel_tactic_rules.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;

// A solo lane with one hero on slot 0 and a single kind of monster. Wave and spawn interval are
// 1000 seconds, so monsters arrive only when a test spawns them.
struct TacticLane {
    UnitPtr hero = Hero("duelist");
    std::shared_ptr<Battle::BattleSession> session;
    std::unique_ptr<CombatRuntime> runtime;

    TacticLane() {
        session = Session(NormalOnlyRules(), {hero});
        // The hero is placed before the runtime is built, and tests reach it later as the first
        // entry of the session's board.
        Battle::TestSupport::Arrange(*session, {{0, 1, hero->Id(), 1}});
        runtime =
            std::make_unique<CombatRuntime>(session, Pool({Enemy("idle", Battle::EnemyKind::Normal, 100.0f, 0.5f)}),
                                            Battle::BattleModeId::Endless, 3, nullptr, -1, nullptr, nullptr, nullptr,
                                            nullptr, SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1000.0f));
    }

    void Activate(const std::string& id, float at) {
        // The clock has to be set first, because activation takes the current lane time as the
        // start of the window.
        CombatRuntimeTestAccess::SetElapsedSeconds(*runtime, at);
        runtime->ActivateDuelTactic(id);
    }
};

TEST(DuelTactics, ActivationStartsTheWindowAtTheLaneClock) {
    TacticLane lane;
    EXPECT_EQ(lane.runtime->DuelTacticId(), "");
    EXPECT_EQ(lane.runtime->DuelTacticRemaining(), 0.0f);
    lane.Activate("nova", 12.5f);
    EXPECT_EQ(lane.runtime->DuelTacticId(), "nova");
    EXPECT_EQ(lane.runtime->DuelTacticStartedAt(), 12.5f);
    // Nova lasts 6 seconds from 12.5 and so ends at 18.5: 4 seconds are left at 14.5 and none at
    // 20.
    EXPECT_FLOAT_EQ(lane.runtime->DuelTacticRemaining(), 6.0f);
    CombatRuntimeTestAccess::SetElapsedSeconds(*lane.runtime, 14.5f);
    EXPECT_FLOAT_EQ(lane.runtime->DuelTacticRemaining(), 4.0f);
    // After the window the id stays and the tactic is over.
    CombatRuntimeTestAccess::SetElapsedSeconds(*lane.runtime, 20.0f);
    EXPECT_EQ(lane.runtime->DuelTacticId(), "nova");
    EXPECT_EQ(lane.runtime->DuelTacticRemaining(), 0.0f);
    EXPECT_FALSE(lane.runtime->DuelTacticActive("nova"));
}

TEST(DuelTactics, ActiveOnlyForItsIdWhileMoreThanTwoMillisecondsAreLeft) {
    struct Case {
        const char* used;
        const char* asked;
        float now;
        bool active;
    };
    // Stasis lasts 5 seconds. At 4.997 three milliseconds are left and it still counts as active;
    // at 4.998 only two are left and it does not. The other rows ask for a different id, a
    // different spelling, or a tactic that is not known.
    const Case cases[] = {
        {"stasis", "stasis", 0.0f, true},    {"stasis", "stasis", 4.997f, true},
        {"stasis", "stasis", 4.998f, false}, {"stasis", "stasis", 5.0f, false},
        {"stasis", "nova", 1.0f, false},     {"stasis", "Stasis", 1.0f, false},
        {"aegis", "aegis", 5.99f, true},     {"", "", 0.0f, false},
        {"unknown", "unknown", 0.0f, false},
    };
    for (const Case& c : cases) {
        // Each row gets its own lane, so an earlier activation cannot influence the next one.
        TacticLane lane;
        lane.Activate(c.used, 0.0f);
        CombatRuntimeTestAccess::SetElapsedSeconds(*lane.runtime, c.now);
        EXPECT_EQ(lane.runtime->DuelTacticActive(c.asked), c.active) << c.used << " " << c.asked << " " << c.now;
    }
}

TEST(DuelTactics, TacticSecondsIsThePartOfTheStepInsideTheWindow) {
    struct Case {
        const char* used;
        const char* asked;
        float now; // after a step of 0.1 s; the tactic started at 10
        float expected;
    };
    // The step ends at now and began 0.1 earlier. For 15.06 it began at 14.96 and stasis ends at
    // 15, which leaves 0.04 inside the window. Nova ends at 16, so a step from 15.95 to 16.05 has
    // 0.05 inside.
    const Case cases[] = {
        {"stasis", "stasis", 12.0f, 0.1f},
        // The window had 0.04 s left when the step began.
        {"stasis", "stasis", 15.06f, 0.04f},
        {"stasis", "stasis", 15.5f, 0.0f},
        {"nova", "stasis", 12.0f, 0.0f},
        {"nova", "nova", 16.05f, 0.05f},
        {"", "stasis", 12.0f, 0.0f},
    };
    for (const Case& c : cases) {
        TacticLane lane;
        lane.Activate(c.used, 10.0f);
        CombatRuntimeTestAccess::SetElapsedSeconds(*lane.runtime, c.now);
        // The clock values are floats around 10 to 16, so their differences carry rounding and a
        // small tolerance is needed.
        EXPECT_NEAR(CombatRuntimeTestAccess::TacticSeconds(*lane.runtime, c.asked, 0.1f), c.expected, 1e-5f)
            << c.used << " " << c.asked << " " << c.now;
    }
}

TEST(DuelTactics, RestoreTakesTheSnapshotsTactic) {
    TacticLane lane;
    // The lane begins with another tactic, which shows that restoring replaces what was there.
    lane.Activate("pulse", 3.0f);
    Records::LaneSnapshot state;
    state.DuelTacticId = "aegis";
    // DuelTacticRemaining is left unset in this snapshot. The 4 seconds expected below come from
    // the start and the clock: 7.25 + 6 - 9.25.
    state.DuelTacticStartedAt = 7.25f;
    CombatRuntimeTestAccess::SetElapsedSeconds(*lane.runtime, 9.25f);
    lane.runtime->RestoreDuelTactic(state);
    EXPECT_EQ(lane.runtime->DuelTacticId(), "aegis");
    EXPECT_EQ(lane.runtime->DuelTacticStartedAt(), 7.25f);
    EXPECT_FLOAT_EQ(lane.runtime->DuelTacticRemaining(), 4.0f);
    EXPECT_TRUE(lane.runtime->DuelTacticActive("aegis"));

    // A default snapshot has no tactic, so restoring it clears both the id and the start.
    lane.runtime->RestoreDuelTactic(Records::LaneSnapshot{});
    EXPECT_EQ(lane.runtime->DuelTacticId(), "");
    EXPECT_EQ(lane.runtime->DuelTacticStartedAt(), 0.0f);
    EXPECT_FALSE(lane.runtime->DuelTacticActive("aegis"));
}

TEST(DuelTactics, PulseRaisesTheSkillMultiplierOfShotsQueuedInItsWindow) {
    TacticLane lane;
    ASSERT_TRUE(lane.runtime->SpawnEnemy(1.0f, true, nullptr, 0, nullptr));
    const Battle::EnemyRuntime& target = *lane.runtime->Enemies().back();
    const Battle::BoardUnit& unit = *lane.session->Board()[0];
    // Queues one more shot with unchanged arguments and returns the skill multiplier it was given.
    // Differences between the calls can then come only from the tactic and the clock.
    const auto queue = [&] {
        CombatRuntimeTestAccess::QueueProjectile(*lane.runtime, unit, 0, &target, 100.0f);
        return CombatRuntimeTestAccess::Projectiles(*lane.runtime).back().SkillMultiplier;
    };
    EXPECT_EQ(queue(), 1.0f);
    lane.Activate("pulse", 1.0f);
    EXPECT_EQ(queue(), Combat::DuelTacticRules::PulseMultiplier);
    EXPECT_EQ(Combat::DuelTacticRules::PulseMultiplier, 1.5f);
    // Pulse began at 1 and lasts 5 seconds, so at 6 the window is closed and a new shot is back to
    // the plain multiplier.
    CombatRuntimeTestAccess::SetElapsedSeconds(*lane.runtime, 6.0f);
    EXPECT_EQ(queue(), 1.0f);
}

TEST(DuelTactics, StasisSlowsMonstersSpawnedInItsWindow) {
    TacticLane lane;
    ASSERT_TRUE(lane.runtime->SpawnEnemy(1.0f, true, nullptr, 0, nullptr));
    const Battle::EnemyRuntime& plain = *lane.runtime->Enemies().back();
    // The speed is copied before stasis begins, so the comparison still holds the unslowed value
    // even if the first monster changes later.
    const float speed = plain.CurrentMoveSpeed;
    ASSERT_GT(speed, 0.0f);
    lane.Activate("stasis", 1.0f);
    ASSERT_TRUE(lane.runtime->SpawnEnemy(1.0f, true, nullptr, 0, nullptr));
    // A monster that arrives during stasis starts out slowed, at 0.55 of the plain speed.
    EXPECT_FLOAT_EQ(lane.runtime->Enemies().back()->CurrentMoveSpeed, speed * 0.55f);
}

} // namespace
} // namespace Pelloran::Core::Combat

// Whole matches of each mode, driven from a seed through the local authority by a scripted player.

#include <gtest/gtest.h>

#include <algorithm>

#include "match_test_support.h"
#include "merge_pair.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Match {
namespace {

using namespace Testing;

constexpr float Step = 0.1f;

// Summons each second, merges the first matching pair every third second and upgrades the first
// hero on the board every fifth.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(LocalBattleAuthority& authority) : authority_(authority) {}

    void Act(const MatchSession& session, int32_t step) {
        if (step % 10 == 0) Send(Records::MatchCommandType::Summon);
        if (step % 30 == 15) {
            if (auto merge = Testing::FirstMerge(session, "me")) {
                authority_.Submit(&*merge);
                return;
            }
        }
        if (step % 50 == 25) {
            for (const auto& unit : session.GetLane("me")->Battle->Board()) {
                if (unit == nullptr) continue;
                Send(Records::MatchCommandType::BattleUpgrade, unit->Definition->Id());
                break;
            }
        }
    }

private:
    void Send(Records::MatchCommandType type, std::string unit = "") {
        Records::MatchCommand command;
        command.Type = type;
        command.UnitId = std::move(unit);
        authority_.Submit(&command);
    }

    LocalBattleAuthority& authority_;
};

struct MatchRecord {
    Records::MatchOutcome outcome = Records::MatchOutcome::Playing;
    Records::MatchEndReason reason = Records::MatchEndReason::None;
    std::string winner;
    float seconds = 0.0f;
    int32_t accepted[10] = {};
    // A capture every 20 s of match time, as JSON text.
    std::vector<std::string> frames;
    std::vector<FakeCommitter::Entry> commits;
};

Records::MatchCommandType Type(const std::string& name) {
    for (int32_t t = 0; t < 10; ++t) {
        if (name == ToString(static_cast<Records::MatchCommandType>(t)))
            return static_cast<Records::MatchCommandType>(t);
    }
    return static_cast<Records::MatchCommandType>(3);
}

MatchRecord Play(Records::MatchMode mode, int32_t seed, float limitSeconds) {
    const auto committer = std::make_shared<FakeCommitter>();
    MatchSessionSetup setup = TestSetup(mode, seed);
    if (mode == Records::MatchMode::Versus) setup.GoalCommitter = committer;
    const auto session = MakeSession(setup);
    committer->clock = [raw = session.get()] { return raw->TickCount(); };
    LocalBattleAuthority authority("me", session);
    ScriptedPlayer player(authority);
    MatchRecord run;
    for (int32_t step = 0; session->Outcome() == Records::MatchOutcome::Playing && step * Step < limitSeconds; ++step) {
        player.Act(*session, step);
        authority.Tick(Step);
        for (auto e = session->Events().rbegin(); e != session->Events().rend() && e->Tick == session->TickCount();
             ++e) {
            if (e->Message == "accepted" && e->PlayerId == "me") ++run.accepted[static_cast<int32_t>(Type(e->EventId))];
        }
        if (step % 200 == 0) run.frames.push_back(ToJson(authority.GetSnapshot()).dump());
    }
    run.frames.push_back(ToJson(authority.GetSnapshot()).dump());
    run.outcome = session->Outcome();
    run.reason = session->EndReason();
    run.winner = session->WinnerPlayerId();
    run.seconds = session->ElapsedSeconds();
    run.commits = committer->commits;
    return run;
}

TEST(MatchRun, EachModePlaysToItsOutcome) {
    struct Case {
        Records::MatchMode mode;
        float limit;
        Records::MatchOutcome outcome;
        Records::MatchEndReason reason;
        std::string winner;
        // Co-op kills pay too little for an upgrade beside a summon a second.
        bool upgrades;
    };
    // Written down from a checked run of seed 20260101: the first challenge floor is cleared, the
    // endless board overflows, the shared co-op core runs dry and the bot rival's core falls first.
    const Case cases[] = {
        {Records::MatchMode::Challenge, 4000.0f, Records::MatchOutcome::Victory, Records::MatchEndReason::RoundResult,
         "me", true},
        {Records::MatchMode::Endless, 4000.0f, Records::MatchOutcome::Defeat,
         Records::MatchEndReason::PopulationLimitExceeded, "", true},
        {Records::MatchMode::Coop, 9000.0f, Records::MatchOutcome::Defeat,
         Records::MatchEndReason::CoreIntegrityDepleted, "", false},
        {Records::MatchMode::Versus, 4000.0f, Records::MatchOutcome::Victory,
         Records::MatchEndReason::CoreIntegrityDepleted, "me", true},
    };
    for (const Case& c : cases) {
        const MatchRecord run = Play(c.mode, 20260101, c.limit);
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(run.outcome, c.outcome);
        EXPECT_EQ(run.reason, c.reason);
        EXPECT_EQ(run.winner, c.winner);
        EXPECT_GT(run.accepted[static_cast<int>(Records::MatchCommandType::Summon)], 0);
        EXPECT_GT(run.accepted[static_cast<int>(Records::MatchCommandType::Merge)], 0);
        EXPECT_EQ(run.accepted[static_cast<int>(Records::MatchCommandType::BattleUpgrade)] > 0, c.upgrades);
        if (c.mode != Records::MatchMode::Versus) continue;
        // Goals reached in one tick are committed slot 0 first, then by the enemy's lane-local id.
        ASSERT_FALSE(run.commits.empty());
        EXPECT_TRUE(std::is_sorted(run.commits.begin(), run.commits.end()));
    }
}

TEST(MatchRun, TheSameSeedAndCommandsGiveTheSameFrames) {
    for (Records::MatchMode mode : {Records::MatchMode::Challenge, Records::MatchMode::Versus}) {
        const MatchRecord first = Play(mode, 7, 240.0f);
        const MatchRecord second = Play(mode, 7, 240.0f);
        ASSERT_EQ(first.frames.size(), second.frames.size());
        for (size_t i = 0; i < first.frames.size(); ++i) EXPECT_EQ(first.frames[i], second.frames[i]) << i;
        const MatchRecord other = Play(mode, 8, 240.0f);
        EXPECT_NE(first.frames.back(), other.frames.back());
    }
}

} // namespace
} // namespace Pelloran::Core::Match

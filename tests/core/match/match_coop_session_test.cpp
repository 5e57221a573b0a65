// A co-op session with its team: the team's commands, break, speed, sign-off, energy and the
// snapshot's team fields, and the weekly boss of the week stamp.

#include <gtest/gtest.h>

#include "core/match/coop_week.h"
#include "match_session_test_access.h"
#include "match_test_support.h"
#include "tests/core/combat/combat_runtime_test_access.h"

namespace Pelloran::Core::Match {
namespace {

using namespace Testing;

// Seconds for each tick. Ten steps make a second, which is why the loops summon on step % 10 == 0.
constexpr float Step = 0.1f;

// A co-op match for "me" with "partner-bot" on the other lane. The authority shares the session,
// so a test sends commands and time through the authority and reads the result straight from the
// session.
struct Coop {
    explicit Coop(bool sharedSpeed = false) {
        MatchSessionSetup setup = TestSetup(Records::MatchMode::Coop, 20260105);
        setup.SharedSpeedAvailable = sharedSpeed;
        session = MakeSession(setup);
        authority = std::make_unique<LocalBattleAuthority>("me", session);
    }

    bool Send(Records::MatchCommandType type, std::string unit = "") {
        Records::MatchCommand command;
        command.Type = type;
        command.UnitId = std::move(unit);
        return authority->Submit(&command);
    }

    // The newest event of the player's commands after one tick of no time.
    const Records::MatchEvent& Answer(Records::MatchCommandType type, std::string unit = "") {
        // Send only queues the command; the tick of zero seconds answers it without moving the
        // clock. The result refers to the session's own event list, so read it before sending
        // anything else.
        Send(type, std::move(unit));
        authority->Tick(0.0f);
        return session->Events().back();
    }

    // Summons each second until the team may vote to return or break.
    void PlayUntilReturnIsOpen() {
        // 3000 steps bound the wait to 300 seconds of play. ASSERT macros return from this void
        // function only, so after a failure here the calling test still goes on.
        for (int32_t step = 0; !session->Team()->CanReturn(); ++step) {
            ASSERT_EQ(session->Outcome(), Records::MatchOutcome::Playing);
            ASSERT_LT(step, 3000);
            if (step % 10 == 0) Send(Records::MatchCommandType::Summon);
            authority->Tick(Step);
        }
    }

    std::shared_ptr<MatchSession> session;
    std::unique_ptr<LocalBattleAuthority> authority;
};

TEST(MatchCoopSession, TheTeamBindsBothLanes) {
    Coop coop;
    const CoopTeam* team = coop.session->Team();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->A().Lane.PlayerId, "me");
    EXPECT_EQ(team->B().Lane.PlayerId, "partner-bot");
    EXPECT_TRUE(team->B().Lane.IsBot);
    for (const PlayerLaneRuntime* lane : coop.session->Lanes()) EXPECT_EQ(lane->Combat->Team(), team);
    EXPECT_FALSE(team->CanAccelerate());
    // The temporary lives until the end of the full expression, so its team is still there when
    // CanAccelerate reads it.
    EXPECT_TRUE(Coop(true).session->Team()->CanAccelerate());
    // Outside co-op there is none.
    EXPECT_EQ(MakeSession()->Team(), nullptr);
}

TEST(MatchCoopSession, CoopActionsGoThroughTheTeam) {
    struct Case {
        const char* name;
        std::string id;
        // Empty for an accepted action; otherwise the failure code expected.
        const char* code;
    };
    const Case cases[] = {
        {"a message", "thanks", ""},
        {"a face", "joy", ""},
        {"unknown id", "relay", "CoopUnavailable"},
        {"no id", "", "CoopUnavailable"},
        {"the team's refusal", "return", "CoopMilestone"},
        {"speed not offered", "fast", "CoopSpeedUnavailable"},
    };
    for (const Case& c : cases) {
        Coop coop;
        // The opening overclock selection and preparation are run out first, so the action is
        // answered after both.
        coop.authority->Tick(MatchSessionTestAccess::OverclockSelectionDuration +
                             MatchSessionTestAccess::OverclockPreparationDuration);
        const Records::MatchEvent& event = coop.Answer(Records::MatchCommandType::CoopAction, c.id);
        EXPECT_EQ(event.EventId, "CoopAction") << c.name;
        EXPECT_EQ(event.FailureCode, c.code) << c.name;
        EXPECT_EQ(event.Message, *c.code == '\0' ? "accepted" : "rejected") << c.name;
    }
}

TEST(MatchCoopSession, AnAgreedSpeedUpAdvancesTheLanesTwice) {
    Coop coop(true);
    coop.authority->Tick(MatchSessionTestAccess::OverclockSelectionDuration +
                         MatchSessionTestAccess::OverclockPreparationDuration);
    // One command is enough for an agreement here: the other side is a bot, and the team is
    // already accelerated after the tick.
    ASSERT_EQ(coop.Answer(Records::MatchCommandType::CoopAction, "fast").Message, "accepted");
    ASSERT_TRUE(coop.session->Team()->Accelerated());
    const float before = coop.session->ElapsedSeconds();
    coop.authority->Tick(0.5f);
    // A tick of half a second counts double: 2 * 0.5 = 1.0. After "normal" the same tick adds 0.5.
    EXPECT_FLOAT_EQ(coop.session->ElapsedSeconds() - before, 1.0f);
    ASSERT_EQ(coop.Answer(Records::MatchCommandType::CoopAction, "normal").Message, "accepted");
    const float normal = coop.session->ElapsedSeconds();
    coop.authority->Tick(0.5f);
    EXPECT_FLOAT_EQ(coop.session->ElapsedSeconds() - normal, 0.5f);
}

TEST(MatchCoopSession, ABreakHoldsTheMatchAndRefusesOtherCommands) {
    Coop coop;
    coop.PlayUntilReturnIsOpen();
    ASSERT_EQ(coop.Answer(Records::MatchCommandType::CoopAction, "rest").Message, "accepted");
    ASSERT_GT(coop.session->Team()->BreakLeft(), 0.0f);
    const float held = coop.session->ElapsedSeconds();
    coop.authority->Tick(10.0f);
    EXPECT_FLOAT_EQ(coop.session->ElapsedSeconds(), held);
    // The ten seconds run off the break and not the match: 80 left means it began with 90.
    EXPECT_FLOAT_EQ(coop.session->Team()->BreakLeft(), 80.0f);
    EXPECT_EQ(coop.Answer(Records::MatchCommandType::Summon).FailureCode, "CoopResting");
    EXPECT_EQ(coop.Answer(Records::MatchCommandType::CoopAction, "continue").Message, "accepted");
    coop.authority->Tick(1.0f);
    EXPECT_GT(coop.session->ElapsedSeconds(), held);
    // Only the break's refusal is ruled out; the summon may still fail on other grounds.
    EXPECT_NE(coop.Answer(Records::MatchCommandType::Summon).FailureCode, "CoopResting");
}

TEST(MatchCoopSession, AnAgreedReturnEndsInAJointReturnDraw) {
    Coop coop;
    coop.PlayUntilReturnIsOpen();
    coop.Send(Records::MatchCommandType::CoopAction, "return");
    // Both commands are sent before the tick, so they are answered in one go and in the order
    // sent: the return comes second to last in the events and the summon last.
    coop.Send(Records::MatchCommandType::Summon);
    coop.authority->Tick(Step);
    const auto& events = coop.session->Events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].Message, "accepted");
    // The summon queued behind the agreed return is refused while the team has signed off.
    EXPECT_EQ(events.back().FailureCode, "CoopResting");
    EXPECT_TRUE(coop.session->Team()->SignedOff());
    EXPECT_EQ(coop.session->Outcome(), Records::MatchOutcome::Draw);
    EXPECT_EQ(coop.session->EndReason(), Records::MatchEndReason::JointReturn);
    EXPECT_EQ(coop.session->Phase(), Records::MatchPhase::Finished);
}

TEST(MatchCoopSession, KillsChargeTheSidesAndTheSnapshotCarriesTheTeam) {
    Coop coop;
    coop.PlayUntilReturnIsOpen();
    const CoopTeam& team = *coop.session->Team();
    int32_t kills = 0;
    for (const PlayerLaneRuntime* lane : coop.session->Lanes()) kills += lane->ReportedKills;
    ASSERT_GT(kills, 0);
    // The sides are added up because either lane may have made the kills.
    EXPECT_GT(team.A().EnergyGiven + team.B().EnergyGiven, 0);
    // Each side's energy is capped at a full bar.
    EXPECT_LE(team.A().Energy, CoopTeam::Full);

    const Records::MatchSnapshot snapshot = coop.authority->GetSnapshot();
    EXPECT_EQ(snapshot.SharedBursts, team.Bursts());
    EXPECT_EQ(snapshot.SharedBreaks, team.Interrupted());
    EXPECT_EQ(snapshot.JointLinks, team.Links());
    EXPECT_EQ(snapshot.InVoyage, team.Endless());
    EXPECT_EQ(snapshot.VoyageSector, team.VoyageSector());
    ASSERT_EQ(snapshot.Lanes.size(), 2u);
    for (const Records::LaneSnapshot& lane : snapshot.Lanes) {
        // For finds the side by player id, so the comparison does not depend on the lane order.
        // Several fields have other names on the two ends: a lane's Charge is the side's Energy,
        // its Relays the side's RescueOrders.
        const CoopTeam::Side& side = *team.For(lane.PlayerId);
        EXPECT_EQ(lane.Charge, side.Energy) << lane.PlayerId;
        EXPECT_EQ(lane.Contributed, side.EnergyGiven) << lane.PlayerId;
        EXPECT_EQ(lane.Relays, side.RescueOrders) << lane.PlayerId;
        EXPECT_EQ(lane.ControlHits, side.ControlHits()) << lane.PlayerId;
        EXPECT_EQ(lane.Rescues, side.Saves) << lane.PlayerId;
        EXPECT_EQ(lane.Interrupts, side.Disruptions) << lane.PlayerId;
        EXPECT_EQ(lane.ReliefActive, side.Relieving) << lane.PlayerId;
        EXPECT_EQ(lane.AssistedDamage, side.TeamDamage()) << lane.PlayerId;
    }
}

TEST(MatchCoopSession, TheWeekStampChoosesTheFeaturedBoss) {
    struct Case {
        const char* week;
        int32_t boss;
    };
    // Week 0 of the rotation is the Monday 2026-01-05; the rotation has seven bosses.
    const Case cases[] = {{"", 0}, {"2026-01-05", 1}, {"2026-01-12", 2}, {"2026-02-16", 7}, {"2026-02-23", 1}};
    // The boss is the week's number modulo 7, plus 1. The fourth stamp is 42 days after the first
    // Monday, week 6, and gives 6 + 1 = 7; a week later 7 % 7 = 0 starts again at 1. An empty
    // stamp gives 0.
    for (const Case& c : cases) {
        MatchSessionSetup setup = TestSetup(Records::MatchMode::Coop);
        setup.CoopWeek = c.week;
        const auto session = MakeSession(setup);
        for (const PlayerLaneRuntime* lane : session->Lanes())
            EXPECT_EQ(Combat::CombatRuntimeTestAccess::FeaturedSkill(*lane->Combat), c.boss) << c.week;
    }
    // A Tuesday, a date without leading zeros and a word that is no date: a stamp must be a Monday
    // written with two-digit month and day.
    for (const char* bad : {"2026-01-06", "2026-1-5", "week"}) {
        MatchSessionSetup setup = TestSetup(Records::MatchMode::Coop);
        setup.CoopWeek = bad;
        ExpectError<Platform::ArgumentError>([&] { MakeSession(setup); }, "Invalid cooperation week.");
    }
}

TEST(MatchCoopSession, ACoopMatchWithItsTeamPlaysToItsOutcome) {
    Coop coop;
    // 90000 steps are 9000 seconds, a bound that makes a match without an end fail instead of
    // hanging the run.
    for (int32_t step = 0; coop.session->Outcome() == Records::MatchOutcome::Playing && step < 90000; ++step) {
        if (step % 10 == 0) coop.Send(Records::MatchCommandType::Summon);
        // Guard goes out at steps 300, 900, 1500 and so on: once a minute, first after 30 seconds.
        if (step % 600 == 300) coop.Send(Records::MatchCommandType::CoopAction, "guard");
        coop.authority->Tick(Step);
    }
    EXPECT_NE(coop.session->Outcome(), Records::MatchOutcome::Playing);
    EXPECT_EQ(coop.session->Phase(), Records::MatchPhase::Finished);
    const Records::MatchSnapshot last = coop.authority->GetSnapshot();
    EXPECT_EQ(last.Outcome, coop.session->Outcome());
    EXPECT_GT(last.Lanes[0].Contributed + last.Lanes[1].Contributed, 0);
}

} // namespace
} // namespace Pelloran::Core::Match

/*
 * Checks how the end of a match is turned into a field report for one player. Finished and Lane
 * build a snapshot with known values, Capture passes it on with a fixed time, stage and periodic
 * flag, and the tests compare the report field by field. Solo reports draw on the player's lane,
 * while co-op reports also use the round, both lanes' kills and the team.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/bridges/field_report_capture.h"
#include "core/match/coop_team.h"
#include "core/match/running_match.h"
#include "core/records/match_snapshot.h"
#include "tests/core/combat/combat_test_support.h"

namespace Pelloran::Core::Bridges {
namespace {

using Records::BoardUnitSnapshot;
using Records::HeroDamageSnapshot;
using Records::LaneSnapshot;
using Records::MatchMode;
using Records::MatchOutcome;
using Records::MatchPhase;
using Records::MatchSnapshot;

const auto At = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));

// Kills and ReportedKills differ on purpose (41 and 40), so a report that reads the wrong one
// fails. Wave 0 is the odd case: a challenge report must show it as 1.
LaneSnapshot Lane(std::string playerId) {
    LaneSnapshot lane;
    lane.PlayerId = std::move(playerId);
    lane.Wave = 0;
    lane.Kills = 41;
    lane.Lives = 2;
    lane.StartingLives = 3;
    lane.TotalDamage = 1234.5f;
    lane.BossBreaches = 1;
    lane.ShopDispatchCount = 4;
    lane.DuelTacticId = "smoke";
    lane.ReportedKills = 40;
    return lane;
}

MatchSnapshot Finished(MatchMode mode) {
    MatchSnapshot snapshot;
    snapshot.Mode = mode;
    snapshot.Phase = MatchPhase::Finished;
    snapshot.Outcome = MatchOutcome::Defeat;
    snapshot.EndReason = Records::MatchEndReason::CoreIntegrityDepleted;
    // Whole seconds are cut, not rounded: 4.9 is reported as 4.
    snapshot.ElapsedSeconds = 4.9f;
    snapshot.RoundIndex = 12;
    snapshot.CoopResonance = 7;
    // The player's lane comes second, so a capture that simply took the first lane would not be
    // looking at p1. Tests that change a lane rely on this order: index 1 is p1.
    snapshot.Lanes = {Lane("rival"), Lane("p1")};
    return snapshot;
}

std::optional<Profile::FieldReport> Capture(const MatchSnapshot* snapshot, std::string_view player = "p1",
                                            MatchOutcome outcome = MatchOutcome::Defeat,
                                            const Match::CoopTeam* team = nullptr) {
    return CaptureFieldReport(snapshot, player, outcome, At, 3, true, team);
}

TEST(FieldReportCapture, OnlyAFinishedMatchWithThePlayersLaneReports) {
    const MatchSnapshot finished = Finished(MatchMode::Versus);
    MatchSnapshot running = finished;
    running.Phase = MatchPhase::Playing;
    MatchSnapshot empty = finished;
    empty.Lanes.clear();
    EXPECT_FALSE(Capture(nullptr));
    // The outcome passed in counts as well as the snapshot: Playing gives no report even though
    // the snapshot's phase is Finished.
    EXPECT_FALSE(Capture(&finished, "p1", MatchOutcome::Playing));
    EXPECT_FALSE(Capture(&running));
    EXPECT_FALSE(Capture(&finished, ""));
    // Player ids are matched with case, so P1 does not find the lane of p1.
    EXPECT_FALSE(Capture(&finished, "P1"));
    EXPECT_FALSE(Capture(&empty));
    EXPECT_TRUE(Capture(&finished));
}

TEST(FieldReportCapture, CopiesTheLaneAndRanksItsHeroes) {
    MatchSnapshot snapshot = Finished(MatchMode::Challenge);
    LaneSnapshot& lane = snapshot.Lanes[1];
    // Seven balls become three heroes. The two flares merge into one entry with count 2 and the
    // higher star, 4. The ball with star 0, the one with an empty id and the one with an
    // 81-character id are left out.
    lane.Board = {{0, 1, "flare", 2},
                  {1, 2, "frost", 3},
                  {2, 3, "flare", 4},
                  {3, 4, "gale", 1},
                  {4, 5, "ghost", 0},
                  {5, 6, "", 5},
                  {6, 7, std::string(81, 'x'), 2}};
    // Entries for one hero are summed: flare has 50 + 30 = 80, level with frost, so the star
    // decides their order. The 999 of ghost must not bring it into the list, as its ball was
    // dropped.
    lane.HeroDamage = {{"flare", 50.0f}, {"frost", 80.0f}, {"flare", 30.0f}, {"ghost", 999.0f}};
    // With two entries for the same hero the first one wins, so frost reports 2 and not 4.
    lane.Upgrades = {{"frost", 2, 5, 0, false, false}, {"frost", 4, 5, 0, false, false}};

    // The snapshot says Defeat; the report must follow the outcome given here.
    const auto report = Capture(&snapshot, "p1", MatchOutcome::Victory);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->AtUnix, 1767225600);
    EXPECT_EQ(report->Mode, Profile::FieldReport::ModeChallenge);
    EXPECT_EQ(report->Outcome, Profile::FieldReport::OutcomeVictory);
    EXPECT_EQ(report->Reason, 1);
    EXPECT_EQ(report->Stage, 3);
    EXPECT_TRUE(report->Periodic);
    EXPECT_EQ(report->Wave, 1);
    EXPECT_EQ(report->Seconds, 4);
    EXPECT_EQ(report->Kills, 41);
    EXPECT_EQ(report->Lives, 2);
    EXPECT_EQ(report->StartLives, 3);
    EXPECT_EQ(report->Damage, 1234.5f);
    EXPECT_EQ(report->BossLeaks, 1);
    EXPECT_TRUE(report->TacticUsed);
    EXPECT_EQ(report->Dispatches, 4);
    EXPECT_FALSE(report->Surrendered);
    // The snapshot carries a CoopResonance of 7, but a challenge report leaves the co-op fields at
    // 0, and assists at -1 to mark that there is no team side.
    EXPECT_EQ(report->Resonance, 0);
    EXPECT_EQ(report->Assists, -1);
    EXPECT_EQ(report->Combinations, 0);
    EXPECT_EQ(report->Interrupts, 0);

    // Equal damage: the higher star first; a hero without damage entries last.
    ASSERT_EQ(report->Heroes.size(), 3u);
    const Profile::FieldHero& flare = report->Heroes[0];
    const Profile::FieldHero& frost = report->Heroes[1];
    EXPECT_EQ(flare.UnitId, "flare");
    EXPECT_EQ(flare.Star, 4);
    EXPECT_EQ(flare.Count, 2);
    EXPECT_EQ(flare.Damage, 80.0f);
    EXPECT_EQ(flare.Upgrade, 0);
    EXPECT_EQ(frost.UnitId, "frost");
    EXPECT_EQ(frost.Damage, 80.0f);
    EXPECT_EQ(frost.Star, 3);
    EXPECT_EQ(frost.Upgrade, 2);
    EXPECT_EQ(report->Heroes[2].UnitId, "gale");
    EXPECT_EQ(report->Heroes[2].Damage, 0.0f);

    // A negative clock is reported as 0 seconds, and a wave above zero passes through unchanged.
    snapshot.ElapsedSeconds = -3.0f;
    lane.Wave = 9;
    EXPECT_EQ(Capture(&snapshot)->Seconds, 0);
    EXPECT_EQ(Capture(&snapshot)->Wave, 9);
}

// Stands in for the match that CoopTeam needs at construction; it has no team of its own and never
// ends.
struct RunningMatch final : Match::IRunningMatch {
    float ElapsedSeconds() const override { return 0.0f; }
    int32_t RoundIndex() const override { return 1; }
    MatchOutcome Outcome() const override { return MatchOutcome::Playing; }
    bool OverclockSelectionPending() const override { return false; }
    const Match::CoopTeam* Team() const override { return nullptr; }
};

TEST(FieldReportCapture, ACoopReportCountsTheTeam) {
    using namespace Combat::CombatTest;
    const auto lane = [](int32_t index, std::shared_ptr<Battle::BattleSession> battle) {
        return std::make_unique<Combat::CombatRuntime>(battle, Pool({Enemy("mob", Battle::EnemyKind::Normal)}),
                                                       Battle::BattleModeId::Endless, 1, nullptr, -1, nullptr, nullptr,
                                                       nullptr, nullptr, std::nullopt, std::nullopt, index);
    };
    auto firstBattle = Session(NormalOnlyRules());
    auto secondBattle = Session(NormalOnlyRules());
    auto first = lane(0, firstBattle);
    auto second = lane(1, secondBattle);
    RunningMatch match;
    // The team gets raw pointers to the battles and runtimes, so these are declared first and
    // outlive it.
    Match::CoopTeam team(match, {"p1", false, firstBattle.get(), first.get()},
                         {"partner-bot", true, secondBattle.get(), second.get()}, false);
    team.A().Assists = 2;
    const auto hero = Hero("flare");
    const auto unit = [&](int32_t star) { return std::make_shared<Battle::BoardUnit>(1, hero, star); };
    const Battle::MergeResolution promotion(0, 1, 1, unit(1), unit(1), unit(2), Units::UnitMergeKind::Standard);
    // Each side promotes once, yet the report must show one combination, not two.
    team.Promote(team.A(), promotion);
    team.Promote(team.B(), promotion);

    MatchSnapshot snapshot = Finished(MatchMode::Coop);
    snapshot.Lanes[0].ReportedKills = 60;
    const auto report = Capture(&snapshot, "p1", MatchOutcome::Defeat, &team);
    ASSERT_TRUE(report);
    // In co-op the wave is the snapshot's RoundIndex, 12, not the lane's own wave, which is still
    // 0 here.
    EXPECT_EQ(report->Wave, 12);
    // Both lanes' ReportedKills count, less the resonance already in the snapshot: (60 + 40 - 7) /
    // 25 = 93 / 25, which is 3 in whole numbers.
    EXPECT_EQ(report->Resonance, (60 + 40 - 7) / 25);
    EXPECT_EQ(report->Assists, 2);
    EXPECT_EQ(report->Combinations, 1);
    EXPECT_EQ(report->Interrupts, 0);

    // The rival lane has no side in this team.
    EXPECT_EQ(Capture(&snapshot, "rival", MatchOutcome::Defeat, &team)->Assists, -1);
    // 500 exceeds the 100 reported kills; the same sum would give -400 / 25 = -16, but the report
    // must show 0.
    snapshot.CoopResonance = 500;
    EXPECT_EQ(Capture(&snapshot)->Resonance, 0);
}

} // namespace
} // namespace Pelloran::Core::Bridges

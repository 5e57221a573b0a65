// The finished matches the server keeps: trophies moved once per match and the month's cup.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "core/records/match_enums.h"
#include "server/matches/match_host.h"
#include "server/store/database.h"

namespace {

using namespace Pelloran::Server;

// 2026-12-15 12:00 UTC.
constexpr int64_t Noon = 1797336000;

// Builds a ranked versus settlement with the winner in slot 0 and the loser in slot 1. Kills,
// waves and the end reason keep their defaults, so a test that needs them sets them by the same
// slot order.
Matches::MatchSettlement Win(const std::string& id, const std::string& winner, const std::string& loser) {
    Matches::MatchSettlement settled;
    settled.MatchId = id;
    settled.Mode = "versus";
    settled.WinnerPlayerId = winner;
    settled.PlayerIds = {winner, loser};
    settled.PlayerNames = {winner + "-name", loser + "-name"};
    settled.Ranked = true;
    settled.Descriptor = nlohmann::json::object();
    settled.Commands = nlohmann::json::array();
    return settled;
}

class MatchRecordsTest : public ::testing::Test {
protected:
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pelloran-records-" + std::to_string(::getpid()) + ".db");
    // Each test's database is a local and is closed by now. The path is the same for all tests of
    // one process, so a file left behind would carry its matches into the next test.
    void TearDown() override {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }
};

TEST_F(MatchRecordsTest, TheCupCountsThreeWinsADayOverOneOpponent) {
    Store::Database database(path);
    Matches::MatchRecords records(database);
    // All four wins move trophies, though only the first three count for the cup.
    for (int i = 0; i < 4; ++i) records.Record(Win("m" + std::to_string(i), "pa", "pb"), Noon + i);
    records.Record(Win("m4", "pa", "pc"), Noon + 10);
    // The next day (of UTC+8) counts again; a loss ends the streak.
    records.Record(Win("m5", "pa", "pb"), Noon + 86400);
    records.Record(Win("m6", "pb", "pa"), Noon + 86401);
    // The same match id again with a later time: the first record stands.
    records.Record(Win("m6", "pb", "pa"), Noon + 86402);

    // Wins m0 to m5 give 6 * 30 and the loss of m6 takes 20, so pa ends at 1160. The repeat of m6
    // would have made it 1140.
    EXPECT_EQ(records.TrophiesOf("pa"), 1000 + 6 * 30 - 20) << "a match recorded twice moves nothing twice";
    EXPECT_EQ(records.TrophiesOf("pb"), 1000 - 5 * 20 + 30);
    const auto cup = records.League("pa", Noon + 86500);
    EXPECT_EQ(cup["Season"], "2026-12");
    // Three players took part, but pc only lost and is not counted.
    EXPECT_EQ(cup["Count"], 2);
    const auto& me = cup["Me"];
    // The five are m0, m1, m2, m4 and m5; m3 is the one left out. At three points each they make
    // the 15 below.
    EXPECT_EQ(me["Wins"], 5) << "the fourth win over pb that day is not counted";
    EXPECT_EQ(me["Points"], 15);
    EXPECT_EQ(me["Place"], 1);
    EXPECT_EQ(me["Streak"], 0);
    // The streak runs over m0 to m5, so the win the cup leaves out still extends it, and m6 then
    // sets the current streak to 0.
    EXPECT_EQ(me["Best"], 6);
    // The first day's counted wins: m0, m1, m2 and m4.
    EXPECT_EQ(me["PeakWins"], 4);
    EXPECT_EQ(me["Seal"], 1);
    EXPECT_EQ(cup["Earned"], 1);
    EXPECT_EQ(cup["Top"][1]["Name"], "pb-name");
    EXPECT_EQ(cup["Top"][1]["Place"], 2);
    // Thirty-one days on falls in the middle of the next month.
    EXPECT_EQ(records.League("pa", Noon + 31 * 86400)["Top"].size(), 0u) << "a new month starts empty";
}

} // namespace

TEST_F(MatchRecordsTest, PlayedOutMatchesLeaveOutTheSurrenderedOnes) {
    using Reason = Pelloran::Core::Records::MatchEndReason;
    Store::Database database(path);
    Matches::MatchRecords records(database);
    const Reason reasons[] = {Reason::CoreIntegrityDepleted, Reason::Surrender, Reason::RoundResult,
                              Reason::DisconnectTimeout, Reason::Surrender};
    for (size_t i = 0; i < std::size(reasons); ++i) {
        // Even matches are lost by pc and odd ones by pb, so pc has m0, m2 and m4, and pb has m1
        // and m3.
        auto settled = Win("m" + std::to_string(i), "pa", i % 2 ? "pb" : "pc");
        settled.EndReason = static_cast<int32_t>(reasons[i]);
        records.Record(settled, Noon + static_cast<int64_t>(i));
    }
    // Matches 1 and 4 were surrendered, which leaves m0, m2 and m3 for pa. The disconnect of m3
    // counts as played out, and the loser's count rises as the winner's does.
    EXPECT_EQ(records.PlayedOutCount("pa"), 3);
    EXPECT_EQ(records.PlayedOutCount("pb"), 1);
    EXPECT_EQ(records.PlayedOutCount("pc"), 2);
    EXPECT_EQ(records.PlayedOutCount("nobody"), 0);
}

// Each player's row keeps the kills and wave of their own slot and the match's ranked flag, whether
// or not trophies moved.
TEST_F(MatchRecordsTest, EachPlayerKeepsTheirKillsWaveAndTheRankedFlag) {
    Store::Database database(path);
    Matches::MatchRecords records(database);
    auto ranked = Win("r1", "pa", "pb");
    ranked.Kills = {31, 12};
    ranked.Waves = {7, 5};
    records.Record(ranked, Noon);
    // pb at no trophies loses a ranked match: nothing moves, and it is still ranked.
    for (int i = 0; i < 60; ++i) records.Record(Win("d" + std::to_string(i), "pc", "pb"), Noon + 1 + i);
    // After r1 pb has 980, which 49 losses of 20 bring to 0; the other 11 find nothing to take.
    // The r2 row below relies on this floor.
    ASSERT_EQ(records.TrophiesOf("pb"), 0);
    auto floor = Win("r2", "pc", "pb");
    // One value for two slots, and no waves: the slots without a value are stored as 0.
    floor.Kills = {4};
    records.Record(floor, Noon + 100);
    auto friendly = Win("f1", "pb", "pa");
    friendly.Ranked = false;
    // Here pb won and holds slot 0, so the 9 is theirs; pa's negative count is stored as 0.
    friendly.Kills = {9, -3};
    friendly.Waves = {2, 2};
    records.Record(friendly, Noon + 200);

    struct Row {
        const char* match;
        const char* player;
        int64_t kills;
        int64_t wave;
        int64_t ranked;
        bool movedTrophies;
    };
    const Row rows[] = {
        {"r1", "pa", 31, 7, 1, true}, {"r1", "pb", 12, 5, 1, true}, {"r2", "pc", 4, 0, 1, true},
        {"r2", "pb", 0, 0, 1, false}, {"f1", "pb", 9, 2, 0, false}, {"f1", "pa", 0, 2, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.match) + " " + row.player);
        // Reads the stored columns directly. The comparison gives 1 when the match changed the
        // player's trophies and 0 when it did not.
        auto read = database.Prepare("SELECT kills, wave, ranked, trophies_before <> trophies_after FROM match_players "
                                     "WHERE match_id = ?1 AND player_id = ?2");
        read.Bind(1, std::string(row.match)).Bind(2, std::string(row.player));
        ASSERT_TRUE(read.Step());
        EXPECT_EQ(read.Int(0), row.kills);
        EXPECT_EQ(read.Int(1), row.wave);
        EXPECT_EQ(read.Int(2), row.ranked);
        EXPECT_EQ(read.Int(3) != 0, row.movedTrophies);
    }
}

// A file from before the kills were kept: its rows come through the upgrade as no kills, wave 0
// and no ranked flag, and new matches are kept in full beside them.
TEST_F(MatchRecordsTest, RowsRecordedBeforeTheKillsWereKeptReadAsNone) {
    {
        // The inner scope closes the database, so that the one below opens the file anew and
        // upgrades it.
        Store::Database database(path);
        Matches::MatchRecords(database).Record(Win("old", "pa", "pb"), Noon);
        auto lock = database.Lock();
        database.Prepare("ALTER TABLE match_players DROP COLUMN kills").Run();
        database.Prepare("ALTER TABLE match_players DROP COLUMN wave").Run();
        database.Prepare("ALTER TABLE match_players DROP COLUMN ranked").Run();
        // And what came after the kills: the file as version 12 left it.
        database.Prepare("ALTER TABLE match_players DROP COLUMN boss_kills").Run();
        // The stored version has to match the cut-down table: it is what marks the file as an old
        // one when it is next opened.
        database.Prepare("UPDATE schema_version SET version = 12").Run();
    }
    Store::Database database(path);
    // Fatal, because the reads below need the columns the upgrade puts back.
    ASSERT_EQ(database.SchemaVersion(), Store::Database::LatestSchemaVersion());
    auto fresh = Win("new", "pa", "pb");
    fresh.Kills = {5, 6};
    fresh.Waves = {3, 2};
    Matches::MatchRecords(database).Record(fresh, Noon + 1);
    // Sorted by id, "new" comes before "old" although it was recorded later. The null test is
    // needed because a null read as an integer would look like 0, an unranked match.
    auto read = database.Prepare("SELECT match_id, kills, wave, ranked IS NULL, trophies_after FROM match_players "
                                 "WHERE player_id = 'pa' ORDER BY match_id");
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.Text(0), "new");
    EXPECT_EQ(read.Int(1), 5);
    EXPECT_EQ(read.Int(2), 3);
    EXPECT_EQ(read.Int(3), 0);
    // The 30 won before the upgrade is still there to build on: 1030 after the old match, 1060
    // after this one.
    EXPECT_EQ(read.Int(4), 1000 + 2 * 30);
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.Text(0), "old");
    EXPECT_EQ(read.Int(1), 0);
    EXPECT_EQ(read.Int(2), 0);
    EXPECT_EQ(read.Int(3), 1) << "no ranked flag";
    EXPECT_EQ(read.Int(4), 1000 + 30);
}

// The community's lookups of one player on a directory of many: each answer comes from indexes (no
// statement steps through a whole table), and a place counts only the players with more trophies.

#include "server/community/community_store.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace {

using namespace Pelloran::Server;

TEST(CommunityStore, OnePlayersCardAndPlaceAreFoundWithoutReadingEveryPlayer) {
    Pelloran::Testing::TempFolder folder;
    Store::Database database(folder.Path() / "server.db");
    Community::CommunityStore store(database);
    {
        // 300 players signed in with an identity; every third has settled trophies (3 each above 900).
        Store::Transaction transaction(database);
        for (int i = 0; i < 300; ++i) {
            const std::string id = "p" + std::to_string(i);
            database.Prepare("INSERT INTO identities VALUES ('test', ?1, ?1, ?2, '2026-01-01')")
                .Bind(1, id)
                .Bind(2, "Name " + std::to_string(i))
                .Run();
            if (i % 3 == 0)
                database.Prepare("INSERT INTO trophies VALUES (?1, ?2)").Bind(1, id).Bind(2, int64_t{900 + i}).Run();
        }
        // Trophies of someone the directory does not list do not count.
        database.Prepare("INSERT INTO trophies VALUES ('ghost', 5000)").Run();
        transaction.Commit();
    }
    const int64_t scansBefore = database.FullScanSteps();
    const struct {
        int64_t trophies;
        int64_t above;
    } places[] = {
        {1197, 0},  // p297 holds the most
        {1194, 1},  // p294: only p297
        {1000, 66}, // at the start: p102..p297 step 3 hold more
        {999, 266}, // p99: also the 200 who never settled hold the starting 1000
        {899, 300},
    };
    for (const auto& place : places) EXPECT_EQ(store.PlayersAbove(place.trophies), place.above) << place.trophies;
    EXPECT_TRUE(store.Known("p7"));
    EXPECT_FALSE(store.Known("ghost"));
    EXPECT_EQ(store.NameOf("p7"), "Name 7");
    EXPECT_EQ(store.StandingOf("p9").Trophies, 909);
    EXPECT_EQ(store.StandingOf("p7").Trophies, Matches::MatchRecords::StartingTrophies);
    EXPECT_EQ(store.NamingOf("p7").Count, 0);
    EXPECT_EQ(database.FullScanSteps(), scansBefore);
}

} // namespace

// The community's lookups on a directory of many players: each answer comes from indexes (no
// statement steps through a whole table), and a place counts only the players with more trophies.

#include "server/community/community_store.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

TEST(CommunityStore, TheRankingIsReadInOrderFromTheIndexWithTheNamesTheDirectoryShows) {
    Pelloran::Testing::TempFolder folder;
    Store::Database database(folder.Path() / "server.db");
    Community::CommunityStore store(database);
    const auto run = [&database](const std::string& sql) { database.Prepare(sql).Run(); };
    {
        Store::Transaction transaction(database);
        // An account's name stands before its identity's; the earliest identity before a later one.
        run("INSERT INTO accounts (player_id, account_key, account_name, display_name, email, password_salt, "
            "password_hash, password_iterations, created_utc) VALUES ('a', 'a', 'a', 'Zed', 'a@x', '', '', 1, '')");
        run("INSERT INTO identities VALUES ('test', 'a', 'a', 'Other', '2026-01-01')");
        run("INSERT INTO identities VALUES ('test', 'b2', 'b', 'Late', '2026-02-01')");
        run("INSERT INTO identities VALUES ('other', 'b1', 'b', 'Bee', '2026-01-01')");
        run("INSERT INTO identities VALUES ('test', 'c', 'c', 'Bee', '2026-01-01')");
        run("INSERT INTO identities VALUES ('test', 'd', 'd', 'Dee', '2026-01-01')");
        run("INSERT INTO trophies VALUES ('d', 1100)");
        transaction.Commit();
    }
    // A rename through the account moves the name the ranking sorts by.
    run("UPDATE accounts SET display_name = 'Ace' WHERE player_id = 'a'");

    // The most trophies first, then by name, then by id; a page steps through the index only up to
    // its own last place.
    const auto stepsOf = [&database](const auto& read) {
        const int64_t before = database.FullScanSteps();
        read();
        return database.FullScanSteps() - before;
    };
    EXPECT_EQ(store.RankingPage(0, 10), (std::vector<std::string>{"d", "a", "b", "c"}));
    EXPECT_LE(stepsOf([&] { EXPECT_EQ(store.RankingPage(1, 2), (std::vector<std::string>{"a", "b"})); }), 3);
    EXPECT_LE(stepsOf([&] { EXPECT_EQ(store.RankingPage(0, 1), (std::vector<std::string>{"d"})); }), 1);
    EXPECT_TRUE(store.RankingPage(4, 2).empty());
    EXPECT_EQ(store.DirectorySize(), 4);
    EXPECT_EQ(stepsOf([&] {
                  EXPECT_EQ(store.NameOf("a"), "Ace");
                  EXPECT_EQ(store.NameOf("b"), "Bee");
              }),
              0);

    const auto ranked = store.RankedNames();
    ASSERT_EQ(ranked.size(), 4u);
    EXPECT_EQ(ranked[1], (std::pair<std::string, std::string>{"a", "Ace"}));
    EXPECT_EQ(store.Directory().at("b"), "Bee") << "the same name as the directory gives";
}

} // namespace

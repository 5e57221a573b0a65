/*
 * Checks how the server's start of a match becomes the descriptor a battle is built from. Mode
 * turns the server's words into match modes and throws on a word it does not know. Descriptor
 * carries over the ids, flags and teams, puts the players in slot order and decides whether duel
 * tactics apply. Start makes the snapshot the tests alter and hand over.
 */
#include <gtest/gtest.h>

#include "core/online/hosted/battle_worker.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Online {
namespace {

using Records::MatchMode;

TEST(BattleWorker, ModeWords) {
    const std::pair<const char*, MatchMode> cases[] = {{"versus", MatchMode::Versus},
                                                       {"draft", MatchMode::Versus},
                                                       {"coop", MatchMode::Coop},
                                                       {"trial", MatchMode::Challenge},
                                                       {"endless", MatchMode::Endless}};
    for (const auto& [word, mode] : cases) EXPECT_EQ(BattleWorker::Mode(word), mode) << word;
    // Words are matched exactly: a capital letter or an empty word is unknown too.
    for (const char* word : {"Versus", "", "pvp"}) {
        try {
            BattleWorker::Mode(word);
            ADD_FAILURE() << word;
        } catch (const Platform::InvalidDataError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Unknown battle mode: ") + word);
        }
    }
    EXPECT_FALSE(BattleWorker::RunIfRequested());
}

// The player of slot 1 is listed before the player of slot 0, so a descriptor that kept the order
// of arrival would fail. ArenaShop alone is false, so a flag copied from the wrong field shows.
OnlineMatchSnapshot Start(std::string mode) {
    OnlineMatchSnapshot start;
    start.MatchId = "m-1";
    start.Mode = std::move(mode);
    start.Seed = 1234;
    start.PvpRevision = PvpRevision;
    start.OpeningManuals = true;
    start.ArenaShop = false;
    start.SevenLevelUpgrades = true;
    start.BossRework = true;
    OnlineMatchPlayer second;
    second.PlayerId = "p-2";
    second.PlayerSlotIndex = 1;
    second.DisplayName = "Second";
    second.Rank = 4;
    second.TeamUnitIds = {"frost"};
    second.TeamUnitLevels = {3};
    second.TeamUnitConstellations = {1};
    OnlineMatchPlayer first;
    first.PlayerId = "p-1";
    first.PlayerSlotIndex = 0;
    first.TeamUnitIds = {"flare", "arc"};
    start.Players = {second, first};
    return start;
}

TEST(BattleWorker, TheDescriptorIsTheStartsMatchWithItsPlayersInSlotOrder) {
    const auto d = BattleWorker::Descriptor(Start("versus"));
    EXPECT_EQ(d.MatchId, "m-1");
    EXPECT_EQ(d.Seed, 1234);
    EXPECT_EQ(d.ModeId, "pvp");
    EXPECT_TRUE(d.DuelTactics);
    EXPECT_TRUE(d.OpeningManuals);
    EXPECT_FALSE(d.ArenaShop);
    EXPECT_TRUE(d.SevenLevelUpgrades);
    EXPECT_TRUE(d.BossRework);
    ASSERT_EQ(d.Players.size(), 2u);
    EXPECT_EQ(d.Players[0].PlayerId, "p-1");
    EXPECT_EQ(d.Players[0].TeamUnitIds, (std::vector<std::string>{"flare", "arc"}));
    EXPECT_EQ(d.Players[1].PlayerId, "p-2");
    EXPECT_EQ(d.Players[1].PlayerSlotIndex, 1);
    EXPECT_EQ(d.Players[1].DisplayName, "Second");
    EXPECT_EQ(d.Players[1].Rank, 4);
    EXPECT_EQ(d.Players[1].TeamUnitLevels, std::vector<int32_t>{3});
    EXPECT_EQ(d.Players[1].TeamUnitConstellations, std::vector<int32_t>{1});
}

TEST(BattleWorker, DuelTacticsOnlyForVersusOfTheseRules) {
    const struct {
        const char* mode;
        const char* revision;
        // Draft maps to the same match mode as versus and still gets no tactics, so the decision
        // has to rest on the word, not the mode. Another revision turns them off as well.
        bool tactics;
    } cases[] = {{"versus", PvpRevision, true},
                 {"draft", PvpRevision, false},
                 {"versus", "skyport-4", false},
                 {"coop", PvpRevision, false}};
    for (const auto& c : cases) {
        auto start = Start(c.mode);
        start.PvpRevision = c.revision;
        EXPECT_EQ(BattleWorker::Descriptor(start).DuelTactics, c.tactics) << c.mode << " " << c.revision;
    }
    auto start = Start("versus");
    // 1 << 40 does not fit into 32 bits and its low half is 0. It has to be refused, since cutting
    // it down would quietly play a different seed.
    start.Seed = int64_t{1} << 40;
    EXPECT_THROW(BattleWorker::Descriptor(start), Platform::InvalidDataError);
}

} // namespace
} // namespace Pelloran::Core::Online

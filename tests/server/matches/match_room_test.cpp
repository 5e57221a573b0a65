// A server room on its own: who must come before it ticks, and what a channel that stops reading gets.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_database.h"
#include "server/matches/match_room.h"

namespace {

using namespace Pelloran::Server::Matches;
using Json = nlohmann::json;

std::shared_ptr<const MatchContent> Content() {
    static const auto content = MatchContent::Load(Pelloran::Platform::AssetDatabase::Default());
    return content;
}

Matchmaker::Match Versus() {
    Matchmaker::Match match;
    match.MatchId = "room-1";
    match.Mode = "versus";
    match.PvpRevision = "skyport-5";
    match.Seed = 77;
    for (const char* id : {"pa", "pb"}) {
        match.PlayerIds.push_back(id);
        match.Players.push_back({{"PlayerId", id}, {"TeamUnitIds", {"flare", "frost", "arc"}}});
    }
    return match;
}

TEST(MatchRoom, APlayerWhoDoesNotComeForfeitsAndAMatchNobodyCameToEndsUnsettled) {
    {
        MatchRoom room(Versus(), Content());
        auto outbox = std::make_shared<ChannelOutbox>();
        room.Attach("pa", 0, outbox);
        EXPECT_FALSE(room.Advance(MatchRoom::NoShowSeconds - 1));
        EXPECT_EQ(room.Tick(), 0) << "no tick before every player came";
        std::optional<MatchSettlement> settled;
        for (int i = 0; i < 5 && !settled; ++i) settled = room.Advance(MatchRoom::NoShowSeconds);
        ASSERT_TRUE(settled);
        EXPECT_EQ(settled->WinnerPlayerId, "pa");
        EXPECT_TRUE(settled->Ranked);
        ASSERT_EQ(Json::parse(**outbox->Pop())["Type"], "start");
        Json last = Json::object();
        while (!last.value("Terminal", false)) last = Json::parse(**outbox->Pop());
        EXPECT_EQ(last["WinnerPlayerId"], "pa");
    }
    MatchRoom empty(Versus(), Content());
    EXPECT_FALSE(empty.Advance(1.0));
    const auto settled = empty.Advance(MatchRoom::NoShowSeconds);
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->WinnerPlayerId, "");
    EXPECT_FALSE(settled->Ranked) << "nobody's trophies move";
    EXPECT_TRUE(empty.Finished());
}

TEST(MatchRoom, AChannelThatFallsTooFarBehindIsClosed) {
    ChannelOutbox outbox;
    const auto message = std::make_shared<const std::string>("frame");
    for (size_t i = 0; i < ChannelOutbox::MostQueued; ++i) outbox.Push(message);
    EXPECT_TRUE(outbox.Pop());
    outbox.Push(message);
    outbox.Push(message);
    EXPECT_FALSE(outbox.Pop()) << "closed and emptied: its writer ends and the client catches up anew";
}

TEST(MatchRoom, RefusesModesItDoesNotRunAndTeamsOfNoKnownHero) {
    auto coop = Versus();
    coop.Mode = "coop";
    EXPECT_THROW(MatchRoom(coop, Content()), std::invalid_argument);
    auto unknown = Versus();
    unknown.Players[1]["TeamUnitIds"] = {"nobody"};
    EXPECT_THROW(MatchRoom(unknown, Content()), std::invalid_argument);
}

} // namespace

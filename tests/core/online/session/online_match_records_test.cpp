/*
 * Pins the conversions between mode words, match modes and the JSON records of online matches.
 * Words are first read into modes, then a request is turned into its word and its ticket body, and
 * last a snapshot goes out to JSON text and back, followed by a ticket reply read from literal
 * JSON. No server takes part, and each test builds its own values and shares no state with the
 * others.
 */
#include "core/online/session/online_match_records.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/errors.h"

using namespace Pelloran::Core::Online;
using Pelloran::Core::Records::MatchMode;
using Pelloran::Platform::InvalidDataError;

TEST(OnlineMatchRecords, ModeWordsMapToMatchModes) {
    struct Case {
        std::string word;
        MatchMode mode;
    };
    // The mapping is not one to one: "versus" and "draft" both give Versus, so the word cannot be
    // recovered from the MatchMode alone.
    const std::vector<Case> cases = {{"versus", MatchMode::Versus},
                                     {"draft", MatchMode::Versus},
                                     {"coop", MatchMode::Coop},
                                     {"trial", MatchMode::Challenge},
                                     {"endless", MatchMode::Endless}};
    for (const auto& c : cases) {
        EXPECT_EQ(ModeOfWord(c.word), c.mode) << c.word;
        EXPECT_TRUE(IsModeWord(c.word)) << c.word;
    }
    // Words match exactly. The capital in "Versus" and the trailing space in "versus " make both
    // unknown, and for such words IsModeWord answers false where ModeOfWord throws.
    for (const std::string word : {"", "Versus", "versus ", "pvp"}) {
        EXPECT_FALSE(IsModeWord(word)) << word;
        try {
            ModeOfWord(word);
            // Reached only if ModeOfWord returns. The failure is recorded without leaving the
            // loop, so the remaining words are still tried.
            ADD_FAILURE() << word;
        } catch (const InvalidDataError& error) {
            EXPECT_EQ(std::string(error.what()), "Unknown battle mode: " + word);
        }
    }
}

TEST(OnlineMatchRecords, ARequestAsksForTheWordOfItsModeAndRun) {
    struct Case {
        OnlineMatchMode mode;
        std::string runMode;
        std::string word;
    };
    // A run mode changes the word for Versus but not for Trial: Versus with "endless" asks for
    // "endless", while Trial with "endless" still asks for "trial".
    const std::vector<Case> cases = {
        {OnlineMatchMode::Versus, "", "versus"},         {OnlineMatchMode::Versus, "draft", "draft"},
        {OnlineMatchMode::Versus, "endless", "endless"}, {OnlineMatchMode::Coop, "", "coop"},
        {OnlineMatchMode::Trial, "", "trial"},           {OnlineMatchMode::Trial, "endless", "trial"}};
    for (const auto& c : cases) {
        OnlineMatchRequest request;
        request.Mode = c.mode;
        request.RunMode = c.runMode;
        EXPECT_EQ(ModeWordOf(request), c.word) << c.runMode;
    }

    // Mode is not set here, so the "versus" expected in the body also pins the default mode of a
    // new request.
    OnlineMatchRequest request;
    request.Player.DisplayName = "Ada";
    request.Player.TeamUnitIds = {"u1", "u2"};
    request.Player.TeamUnitLevels = {3, 1};
    request.FriendId = "friend-1";
    request.AcceptInvite = "invite-7";
    request.Reunion = "match-3";
    const auto body = TicketBody(request);
    EXPECT_EQ(body["Mode"], "versus");
    EXPECT_EQ(body["FriendId"], "friend-1");
    EXPECT_EQ(body["AcceptInvite"], "invite-7") << "the invitation's id, not a flag";
    EXPECT_EQ(body["Reunion"], "match-3") << "the match played again, not a flag";
    EXPECT_EQ(body["PvpRevision"], "skyport-5");
    EXPECT_EQ(body["Stage"], 1);
    EXPECT_EQ(body["Player"]["TeamUnitIds"], nlohmann::ordered_json::array({"u1", "u2"}));
}

TEST(OnlineMatchRecords, AStartAndATicketReplyReadBackWhole) {
    OnlineMatchSnapshot start;
    start.MatchId = "m-1";
    start.ServerTick = 1;
    start.Mode = "versus";
    start.Seed = 42;
    // The optional state must be filled before its members are written, since dereferencing an
    // empty optional is undefined.
    start.State.emplace();
    start.State->ServerTick = 1;
    start.State->Mode = MatchMode::Versus;
    OnlineMatchPlayer player;
    player.PlayerId = "p1";
    player.TeamUnitIds = {"u1"};
    start.Players = {player};
    start.Commands = {{4, {}}};
    start.Commands[0].Command.PlayerId = "p1";
    start.Check = "00ff00ff00ff00ff";

    OnlineMatchSnapshot read;
    // Going through dumped text, not just the JSON object in memory, makes the check cover what
    // would really be sent.
    FromJson(nlohmann::json::parse(ToJson(start).dump()), read);
    EXPECT_EQ(read.MatchId, "m-1");
    EXPECT_EQ(read.Seed, 42);
    ASSERT_TRUE(read.State.has_value());
    EXPECT_EQ(read.State->Mode, MatchMode::Versus);
    ASSERT_EQ(read.Players.size(), 1u);
    EXPECT_EQ(read.Players[0].TeamUnitIds, std::vector<std::string>{"u1"});
    ASSERT_EQ(read.Commands.size(), 1u);
    EXPECT_EQ(read.Commands[0].Tick, 4);
    EXPECT_EQ(read.Commands[0].Command.PlayerId, "p1");
    EXPECT_EQ(read.Check, "00ff00ff00ff00ff");

    OnlineTicketReply reply;
    FromJson(nlohmann::json::parse(R"({"Success":true,"State":"matched","MatchId":"m-1","MatchToken":"t",
        "Ticket":{"TicketId":"k","WaitedSeconds":1.5,"Targeted":true,"InviteId":"i-1"}})"),
             reply);
    EXPECT_EQ(reply.State, "matched");
    ASSERT_TRUE(reply.Ticket.has_value());
    EXPECT_DOUBLE_EQ(reply.Ticket->WaitedSeconds, 1.5);
    EXPECT_TRUE(reply.Ticket->Targeted);
    EXPECT_EQ(reply.Ticket->InviteId, "i-1");
}
